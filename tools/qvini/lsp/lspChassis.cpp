#include "tools/qvini/lsp/lspChassis.h"

#include "systemFile/systemFileRule.h"
#include "tools/qvini/check/account.h"
#include "tools/qvini/check/names.h"
#include "tools/qvini/check/nearMiss.h"
#include "tools/qvini/check/shownText.h"
#include "tools/qvini/lsp/lspHeaderWatch.h"

namespace nQVIni {
namespace nLsp {

namespace {

using tId = tFindingId;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The kinds that say what initialization makes of a chassis.
bool isChassisKind(tId kind) {
  switch (kind) {
    case tId::kNoAddress:
    case tId::kNearMissSection:
    case tId::kNearMissTag:
    case tId::kSameAddress:
    case tId::kAddressSpace:
    case tId::kEmptyAddress:
    case tId::kNotAnAddress:
    case tId::kChassis:
      return true;
    default:
      return false;
  }
}

// The section of an address item on line `line` that the loader did not
// store, as a finding there says; null when there is none.
const tIniSection* unstoredAddressAt(const tCheckAccount& account, int32_t line,
                                     int32_t caseSensitive) {
  const tNameEqual equal{caseSensitive};
  for (const tFinding& finding : account.findings()) {
    if (finding.line != line || !finding.section) continue;
    const tTextField tag = account.tagOf(finding);
    if (tag.text && tag.shown == tag.length &&
        equal(tNameKey{tag.text}, tNameKey{nQVSystemFile::kAddressKey}))
      return finding.section;
  }
  return nullptr;
}

// What the cursor's line is to a chassis's section: its header, and the
// section whose address item stands there without a value to send.
struct tLineRoles {
  const tIniSection* header;
  const tIniSection* unstoredAddress;
};

// A finding about a chassis's section speaks for its header, its own line,
// and (when the address has no value) the address item's line too.
bool speaksFor(const tFinding& finding, int32_t line, const tLineRoles& roles,
               int32_t caseSensitive) {
  if (finding.line == line) return true;
  const tIniSection* section = finding.section;
  if (!section) return false;
  if (section == roles.header) return true;
  if (finding.kind != tId::kNoAddress) return false;
  if (section == roles.unstoredAddress) return true;
  const tIniItem* item = iniFindItem(section, caseSensitive, nQVSystemFile::kAddressKey);
  return item && item->line == line;
}

// The chassis number of a header "Chassis<N>" or "Chassis<N>Slot<M>", in
// any case: the words of the slot-1 section's name around its number.
bool headerChassis(const std::string& name, uint32_t& number) {
  using namespace nQVSystemFile;
  const std::string format = kSectionFormat;
  const std::string prefix = format.substr(0, kSectionPrefixLength);
  std::string slot = format.substr(kSectionPrefixLength + 2);  // past the "%u"
  while (!slot.empty() && isDigit(slot.back())) slot.pop_back();
  const auto sameWord = [&name](size_t at, const std::string& word) {
    if (name.size() < at + word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
      if (iniToUpper(static_cast<unsigned char>(name[at + i])) !=
          iniToUpper(static_cast<unsigned char>(word[i])))
        return false;
    return true;
  };
  if (!sameWord(0, prefix)) return false;
  size_t at = prefix.size();
  uint64_t value = 0;
  size_t digits = 0;
  for (; at < name.size() && isDigit(name[at]) && digits <= kChassisNumberDigits; ++at, ++digits)
    value = value * 10 + static_cast<uint64_t>(name[at] - '0');
  if (digits == 0 || digits > kChassisNumberDigits || value > UINT32_MAX) return false;
  number = static_cast<uint32_t>(value);
  if (at == name.size()) return true;
  if (!sameWord(at, slot)) return false;
  at += slot.size();
  if (at == name.size()) return false;
  while (at < name.size() && isDigit(name[at])) ++at;
  return at == name.size();
}

// The chassis a finding names, where it names one.
bool findingChassis(const tCheckAccount& account, const tFinding& finding, int32_t caseSensitive,
                    uint32_t& number) {
  switch (finding.kind) {
    case tId::kNoAddress:
    case tId::kNearMissTag:
      number = finding.detail;
      return true;
    case tId::kCommentedHeader:
    case tId::kJoinedHeader:
    case tId::kConflictMarker:
    case tId::kRunOrder:
      number = finding.detail;
      return finding.detail != kNoDetail;
    case tId::kNearMissSection: {
      const tNearMissSection miss = nearMissSection(finding.section->name, caseSensitive != 0);
      number = miss.number;
      return miss.kind == tNearMissKind::kNumbered;
    }
    case tId::kSameAddress:
      number = account.sentOutcome(finding.more).chassis;
      return true;
    case tId::kAddressSpace:
    case tId::kEmptyAddress:
    case tId::kNotAnAddress:
    case tId::kChassis:
      number = account.sentOutcome(finding.detail).chassis;
      return true;
    default:
      return false;
  }
}

void addParagraph(std::string& text, const std::string& paragraph) {
  if (!text.empty()) text += "\n\n";
  text += paragraph;
}

}  // namespace

std::string chassisHover(std::string_view bytes, const tDocumentSettings& settings,
                         size_t lineStart) {
  const int32_t caseSensitive = settings.caseSensitive ? 1 : 0;
  tCheckAccount account(settings.flags, caseSensitive);
  const tHeaderWatch watch(account.observer(), lineStart);
  const tLoadedBytes loaded = loadBytes(bytes, settings, watch.observer());
  if (loaded.result != 0) return std::string();
  account.finish(*loaded.document);
  const int32_t line = watch.loaderLine();
  if (line == 0) return std::string();
  std::string text;
  const nFix::tLineTable lines(bytes);  // the messages' lines are an editor's
  // A slot-1 header that its chassis does not read: another section of its
  // name came first.
  const tIniSection* header = watch.section();
  uint32_t chassis = 0;
  if (header && chassisNumberOf(header->name, chassis)) {
    const tChassisOutcome outcome = tChassisLookup(*loaded.document).outcomeOf(chassis);
    if (outcome.section && outcome.section != header)
      addParagraph(text,
                   "initializing chassis " + std::to_string(chassis) + " reads the section " +
                       shownText(outcome.section->name) + " on line " +
                       std::to_string(editorPosition(account, lines, outcome.section->line).line) +
                       ", not this one");
  }
  const tLineRoles roles = {header, unstoredAddressAt(account, line, caseSensitive)};
  for (const tFinding& finding : account.findings())
    if (isChassisKind(finding.kind) && speaksFor(finding, line, roles, caseSensitive))
      addParagraph(text, account.message(finding, lines));
  return text;
}

bool chassisDefinition(std::string_view bytes, const tDocumentSettings& settings, size_t lineStart,
                       size_t& header) {
  const int32_t caseSensitive = settings.caseSensitive ? 1 : 0;
  tCheckAccount account(settings.flags, caseSensitive);
  const tHeaderWatch watch(account.observer(), lineStart);
  const tLoadedBytes loaded = loadBytes(bytes, settings, watch.observer());
  if (loaded.result != 0) return false;
  account.finish(*loaded.document);
  const int32_t line = watch.loaderLine();
  if (line == 0) return false;
  uint32_t chassis = 0;
  bool found = watch.section() && headerChassis(watch.name(), chassis);
  // On a line of findings: the first chassis one names, unless a same
  // address names the other chassis that sends it, the one worth going to.
  bool settled = found;
  for (const tFinding& finding : account.findings()) {
    uint32_t named = 0;
    if (settled) break;
    if (finding.line != line || !findingChassis(account, finding, caseSensitive, named)) continue;
    if (!found || finding.kind == tId::kSameAddress) chassis = named;
    found = true;
    settled = finding.kind == tId::kSameAddress;
  }
  const tIniSection* section = tChassisLookup(*loaded.document).sectionOf(chassis);
  if (!found || !section) return false;
  const int64_t offset = account.offsetOfLine(section->line);
  if (offset < 0) return false;
  header = static_cast<size_t>(offset);
  return true;
}

}  // namespace nLsp
}  // namespace nQVIni
