// What a chassis sends: the address text of each chassis that sends one
// (chassis), and what is wrong with it: another chassis sends it too
// (same-address), white space at an end (address-space), bytes this loader
// reads otherwise than a person (address-chars), none at all
// (empty-address), or plainly no address (not-an-address). The outcomes
// they refer to are the shared context's; the bring-up repairs take the
// white space before a comment, or the quotes, off the address.
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "systemFile/systemFileRule.h"
#include "tools/qvini/check/addressChars.h"
#include "tools/qvini/check/notAnAddress.h"
#include "tools/qvini/check/rules/identityParts.h"
#include "tools/qvini/check/rules/payload.h"
#include "tools/qvini/check/rules/quotedAddress.h"
#include "tools/qvini/check/rules/rule.h"
#include "tools/qvini/check/shownText.h"

namespace nQVIni {

namespace {

using tId = tFindingId;
using nQVSystemFile::kAddressCut;

struct tSent {
  uint32_t sent;   // in the outcomes: what the chassis sends
  uint32_t first;  // of a same-address: the outcome of the first chassis that sends it
};

bool hasSpaceAtAnEnd(std::string_view text) {
  return !text.empty() && (iniIsSpace(static_cast<unsigned char>(text.front())) ||
                           iniIsSpace(static_cast<unsigned char>(text.back())));
}

std::string_view addressOf(const tChassisOutcome& outcome) {
  return {outcome.item->value, outcome.addressLength};
}

class tChassisAddressRule final : public iRule {
 public:
  bool reports(tFindingId kind) const override {
    switch (kind) {
      case tId::kChassis:
      case tId::kSameAddress:
      case tId::kAddressSpace:
      case tId::kAddressChars:
      case tId::kEmptyAddress:
      case tId::kNotAnAddress:
        return true;
      default:
        return false;
    }
  }

  void finish(tRuleContext& shared, const tIniDocument&) override {
    const std::vector<tChassisOutcome>& outcomes = shared.outcomes;
    // Each address text, by the first chassis (in line order) that sends it.
    std::unordered_map<std::string_view, uint32_t> firstSender;
    for (uint32_t i = 0; i < outcomes.size(); ++i) {
      const std::string_view address = addressOf(outcomes[i]);
      if (address.empty()) continue;
      const auto placed = firstSender.emplace(address, i);
      if (!placed.second && outcomes[i].item->line < outcomes[placed.first->second].item->line)
        placed.first->second = i;
    }
    for (uint32_t i = 0; i < outcomes.size(); ++i) {
      const tChassisOutcome& one = outcomes[i];
      const auto first = firstSender.find(addressOf(one));
      if (first != firstSender.end() && first->second != i)
        shared.add(findingWith(one.item->line, tId::kSameAddress, tSent{i, first->second},
                               one.section, one.item));
      reportAddress(shared, i);
    }
  }

  std::string message(const tRuleContext& shared, const tFinding& finding,
                      const nFix::tLineTable& lines) const override {
    const tSent sent = payloadOf<tSent>(finding);
    const tChassisOutcome& one = shared.outcomes[sent.sent];
    switch (finding.kind) {
      case tId::kSameAddress: {
        const tChassisOutcome& first = shared.outcomes[sent.first];
        return sendsText(one) + ", the address that chassis " + std::to_string(first.chassis) +
               " sends too (line " + shared.lineText(lines, first.item->line) + ")";
      }
      case tId::kEmptyAddress:
        return (one.item->value[0] == '\0'
                    ? "the value of " + shownText(one.item->tag) + " is empty"
                    : "the value " + shownText(one.item->value) +
                          " has nothing before its first '" + kAddressCut + "'") +
               ": initializing chassis " + std::to_string(one.chassis) + " sends \"\"" +
               inRequestText() + " and records no error";
      case tId::kAddressSpace:
        return sendsText(one) +
               ", with white space at an end: the hook keeps all that stands before the first '" +
               kAddressCut + "' and trims nothing";
      case tId::kAddressChars:
        return sendsText(one) + ", which " +
               addressCharsText({one.item->value, one.addressLength},
                                one.item->value[one.addressLength] == '\0');
      case tId::kNotAnAddress:
        return sendsText(one) + ", which " + notAnAddressText({one.item->value, one.addressLength});
      default:
        return sendsText(one);
    }
  }

  void addIdentity(const tRuleContext& shared, const tFinding& finding,
                   std::string& identity) const override {
    const tSent sent = payloadOf<tSent>(finding);
    switch (finding.kind) {
      case tId::kSameAddress:
        addIdentityNumber(identity, shared.outcomes[sent.first].chassis);
        addIdentityNumber(identity, shared.outcomes[sent.sent].chassis);
        break;
      case tId::kNotAnAddress:
        break;  // its kind, section and tag say it
      default:
        addIdentityNumber(identity, shared.outcomes[sent.sent].chassis);
        break;
    }
  }

  // A same-address finding names the chassis that sends its address
  // first: its own chassis has the chassis finding of the same line.
  bool namedChassis(const tRuleContext& shared, const tFinding& finding,
                    uint32_t& chassis) const override {
    const tSent sent = payloadOf<tSent>(finding);
    chassis = shared.outcomes[finding.kind == tId::kSameAddress ? sent.first : sent.sent].chassis;
    return true;
  }

  void offerFixes(const tFixContext& context, const tFinding& finding, nFix::tFixTier tier,
                  std::vector<nFix::tDocumentFix>& fixes) const override {
    if (tier != nFix::tFixTier::kBringUp || !finding.item) return;
    if (finding.kind == tId::kAddressSpace) addressSpaceFix(context, finding, fixes);
    if (finding.kind == tId::kAddressChars) quotedAddressFix(context, finding, fixes);
  }

 private:
  static void reportAddress(tRuleContext& shared, uint32_t sent) {
    const tChassisOutcome& one = shared.outcomes[sent];
    const std::string_view address = addressOf(one);
    const auto add = [&](tId kind) {
      shared.add(findingWith(one.item->line, kind, tSent{sent, kNoDetail}, one.section, one.item));
    };
    // An address of spaces or quotes alone is told as none, not for its ends.
    const tNotAnAddress plainlyNot = notAnAddressOf(address);
    if (address.empty())
      add(tId::kEmptyAddress);
    else if (hasSpaceAtAnEnd(address) && plainlyNot != tNotAnAddress::kOnlySpaces)
      add(tId::kAddressSpace);
    if (plainlyNot != tNotAnAddress::kNone) add(tId::kNotAnAddress);
    if (addressCharsOf(address) != 0 && plainlyNot != tNotAnAddress::kOnlyQuotes)
      add(tId::kAddressChars);
    add(tId::kChassis);
  }

  // The white space before the ';' kept out of the address; the comment
  // after it stays.
  static void addressSpaceFix(const tFixContext& context, const tFinding& finding,
                              std::vector<nFix::tDocumentFix>& fixes) {
    const tIniItem* item = finding.item;
    if (!item->value || item->quote != 0) return;
    const size_t value = context.find(finding.line, item->value);
    const char* cut = std::strchr(item->value, ';');
    if (value == std::string::npos || !cut) return;
    const size_t end = value + static_cast<size_t>(cut - item->value);
    size_t from = end;
    while (from > value && iniIsSpace(static_cast<unsigned char>(context.bytes[from - 1]))) --from;
    if (from == end) return;
    nFix::tEditSet edits;
    edits.add({from, end - from, ""});
    const uint32_t chassis = tFixContext::chassisOf(finding.section);
    fixes.push_back({tId::kAddressSpace, std::move(edits),
                     "removed the white space before the ';' of the address: chassis " +
                         std::to_string(chassis) +
                         " now sends the address alone, and the comment stays",
                     chassis, from});
  }

  // An address sent in quotes: the one inside them is the one meant.
  static void quotedAddressFix(const tFixContext& context, const tFinding& finding,
                               std::vector<nFix::tDocumentFix>& fixes) {
    nFix::tEditSet edits;
    std::string unquoted;
    if (!unquoteAddress(context, finding.line, finding.item, edits, unquoted)) return;
    const uint32_t chassis = tFixContext::chassisOf(finding.section);
    const size_t at = edits.firstByte();
    fixes.push_back({tId::kAddressChars, std::move(edits),
                     "took the quotes from around the address: chassis " + std::to_string(chassis) +
                         " now sends " + shownText(unquoted),
                     chassis, at});
  }
};

}  // namespace

std::unique_ptr<iRule> makeChassisAddressRule() { return std::make_unique<tChassisAddressRule>(); }

}  // namespace nQVIni
