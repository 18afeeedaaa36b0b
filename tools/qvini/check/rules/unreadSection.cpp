// Sections that no chassis reads: one that plainly means a chassis's slot-1
// section (near-miss-section), whose bring-up repair renames it to the one
// that chassis looks up; and a file where no chassis reads any
// (no-chassis).
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "systemFile/driverRequests.h"
#include "systemFile/ruleText.h"
#include "tools/qvini/check/nearMiss.h"
#include "tools/qvini/check/rules/rule.h"
#include "tools/qvini/check/shownText.h"

namespace nQVIni {

namespace {

using tId = tFindingId;

// A near-miss finding carries only its section; message, namedChassis and offerFixes each work out
// the near miss again from the section's name. finish uses the document's case setting and the
// others the shared one, so the two must agree, or a later hook could class the name differently
// from finish.
class tUnreadSectionRule final : public iRule {
 public:
  bool reports(tFindingId kind) const override {
    return kind == tId::kNearMissSection || kind == tId::kNoChassis;
  }

  // Needs `unread`, `anyRead` and `lookup` filled in beforehand. Several sections that mean the
  // same absent chassis each get a finding of their own.
  void finish(tRuleContext& shared, const tIniDocument& document) override {
    for (const tIniSection* section : shared.unread) {
      if (section->line == iniNoLine) continue;  // no header: the items before the first
      const tNearMissSection miss = nearMissSection(section->name, document.caseSensitive != 0);
      if (miss.kind == tNearMissKind::kNone) continue;
      // A chassis that has its own section reads that one.
      if (miss.kind == tNearMissKind::kNumbered && shared.lookup->sectionOf(miss.number)) continue;
      shared.add({section->line, tId::kNearMissSection, kNoDetail, kNoDetail, section});
    }
    if (!shared.anyRead) shared.add({0, tId::kNoChassis});
  }

  std::string message(const tRuleContext& shared, const tFinding& finding,
                      const nFix::tLineTable&) const override {
    using namespace nQVSystemFile;
    // Answered first because this kind has no section to dereference below.
    if (finding.kind == tId::kNoChassis)
      return ruleText(
          "no section of the file is one that initialization reads (\"%SECTION%\" for chassis "
          "N): initializing any chassis records %MISSING%");
    const tIniSection* section = finding.section;
    const tNearMissSection miss = nearMissSection(section->name, shared.caseSensitive != 0);
    std::string message = "no chassis reads the section " + shownText(section->name);
    switch (miss.kind) {
      case tNearMissKind::kNumbered: {
        const std::string wanted = sectionNameOf(miss.number);
        if (!miss.why.empty()) message += ", " + miss.why;
        message += ": chassis " + std::to_string(miss.number) + " finds no section " +
                   shownText(wanted) + " and records " + std::to_string(kErrAddressMissing) +
                   "; did you mean " + shownText(wanted) + "?";
        break;
      }
      case tNearMissKind::kNoNumber:
        message += ruleText(
            ", whose name holds no chassis number: chassis N reads the section \"%SECTION%\"");
        break;
      case tNearMissKind::kPastNumbers:
        message += ": chassis numbers go up to 4294967295";
        break;
      // finish adds no finding for this kind; the case completes the switch.
      case tNearMissKind::kNone:
        break;
    }
    return message;
  }

  // `chassis` is written only when the result is true. A near miss without a usable number names
  // no chassis.
  bool namedChassis(const tRuleContext& shared, const tFinding& finding,
                    uint32_t& chassis) const override {
    if (finding.kind != tId::kNearMissSection) return false;
    const tNearMissSection miss = nearMissSection(finding.section->name, shared.caseSensitive != 0);
    if (miss.kind != tNearMissKind::kNumbered) return false;
    chassis = miss.number;
    return true;
  }

  void offerFixes(const tFixContext& context, const tFinding& finding, nFix::tFixTier tier,
                  std::vector<nFix::tDocumentFix>& fixes) const override {
    if (tier != nFix::tFixTier::kBringUp || finding.kind != tId::kNearMissSection) return;
    const tIniSection* section = finding.section;
    const tNearMissSection miss = nearMissSection(section->name, context.shared.caseSensitive != 0);
    // Without a number there is no single name to rename the section to.
    if (miss.kind != tNearMissKind::kNumbered) return;
    const size_t bracket = context.find(finding.line, "[");
    if (bracket == std::string::npos) return;
    // The search for the name starts at the bracket, so the same text earlier on the line is not
    // taken for it. The start is given relative to the line: with the line at byte 100 and the
    // bracket at 102, it is 2.
    const size_t at =
        context.find(finding.line, section->name, bracket - context.lines.start(finding.line));
    // A name not found as the loader holds it gets no fix, since there are no sure bytes to
    // replace.
    if (at == std::string::npos) return;
    const std::string name = sectionNameOf(miss.number);
    nFix::tEditSet edits;
    // Replaces just the name's bytes, so the brackets and the rest of the line stay as written.
    edits.add({at, std::strlen(section->name), name});
    fixes.push_back({tId::kNearMissSection, std::move(edits),
                     "renamed the section " + shownText(section->name) + " to " +
                         shownText(name.c_str()) + ", the one chassis " +
                         std::to_string(miss.number) + " looks up: it now comes up",
                     miss.number, at});
  }
};

}  // namespace

std::unique_ptr<iRule> makeUnreadSectionRule() { return std::make_unique<tUnreadSectionRule>(); }

}  // namespace nQVIni
