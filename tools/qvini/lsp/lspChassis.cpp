#include "tools/qvini/lsp/lspChassis.h"

#include "systemFile/chassisSectionName.h"
#include "systemFile/systemFileRule.h"
#include "tools/qvini/check/account.h"
#include "tools/qvini/check/names.h"
#include "tools/qvini/check/shownText.h"
#include "tools/qvini/lsp/lspHeaderWatch.h"

namespace nQVIni {
namespace nLsp {

namespace {

using nQVSystemFile::chassisSectionOf;
using nQVSystemFile::tChassisSectionName;
using tId = tFindingId;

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

void addParagraph(std::string& text, const std::string& paragraph) {
  if (!text.empty()) text += "\n\n";
  text += paragraph;
}

}  // namespace

std::string chassisHover(const tVersionState& state, const tLoadSettings& settings,
                         size_t lineStart) {
  const int32_t caseSensitive = settings.caseSensitive ? 1 : 0;
  if (!state.document()) return std::string();
  const tCheckAccount& account = state.account();
  const int32_t line = state.loaderLineAt(lineStart);
  if (line == 0) return std::string();
  std::string text;
  const nFix::tLineTable& lines = state.lines();  // the messages' lines are an editor's
  // A slot-1 header that its chassis does not read: another section of its
  // name came first.
  const tHeaderLine* const headerLine = state.headerOn(line);
  const tIniSection* header = headerLine ? headerLine->section : nullptr;
  const tChassisSectionName name = chassisSectionOf(header ? header->name : "", caseSensitive);
  if (name.isSlot1()) {
    const uint32_t chassis = name.chassis;
    const tChassisOutcome outcome = state.chassisLookup().outcomeOf(chassis);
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

bool chassisDefinition(const tVersionState& state, const tLoadSettings& settings, size_t lineStart,
                       size_t& header) {
  const int32_t caseSensitive = settings.caseSensitive ? 1 : 0;
  if (!state.document()) return false;
  const tCheckAccount& account = state.account();
  const int32_t line = state.loaderLineAt(lineStart);
  if (line == 0) return false;
  const tHeaderLine* const headerLine = state.headerOn(line);
  const tChassisSectionName name =
      chassisSectionOf(headerLine ? headerLine->name.c_str() : "", caseSensitive);
  uint32_t chassis = name.chassis;
  bool found = headerLine && headerLine->section && name.namesAChassis();
  // On a line of findings: the first chassis one names, unless a same
  // address names the other chassis that sends it, the one worth going to.
  bool settled = found;
  for (const tFinding& finding : account.findings()) {
    uint32_t named = 0;
    if (settled) break;
    if (finding.line != line || !account.namedChassis(finding, named)) continue;
    if (!found || finding.kind == tId::kSameAddress) chassis = named;
    found = true;
    settled = finding.kind == tId::kSameAddress;
  }
  const tIniSection* section = state.chassisLookup().sectionOf(chassis);
  if (!found || !section) return false;
  const int64_t offset = account.offsetOfLine(section->line);
  if (offset < 0) return false;
  header = static_cast<size_t>(offset);
  return true;
}

}  // namespace nLsp
}  // namespace nQVIni
