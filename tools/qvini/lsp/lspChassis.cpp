#include "tools/qvini/lsp/lspChassis.h"

#include "systemFile/systemFileRule.h"
#include "tools/qvini/check/account.h"
#include "tools/qvini/check/names.h"
#include "tools/qvini/check/shownText.h"
#include "tools/qvini/lsp/lspHeaderWatch.h"

namespace nQVIni {
namespace nLsp {

namespace {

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
    case tId::kChassis:
      return true;
    default:
      return false;
  }
}

// Whether line `line` holds an address item of `section`: the one the
// lookup finds, or one that a finding there says the loader did not store.
bool isAddressLine(const tCheckAccount& account, const tIniSection* section, int32_t line,
                   int32_t caseSensitive) {
  const tIniItem* item = iniFindItem(section, caseSensitive, nQVSystemFile::kAddressKey);
  if (item && item->line == line) return true;
  const tNameEqual equal{caseSensitive};
  for (const tFinding& finding : account.findings()) {
    if (finding.line != line || finding.section != section) continue;
    const tTextField tag = account.tagOf(finding);
    if (tag.text && tag.shown == tag.length &&
        equal(tNameKey{tag.text}, tNameKey{nQVSystemFile::kAddressKey}))
      return true;
  }
  return false;
}

// A finding about a chassis's section speaks for its header, its own line,
// and (when the address has no value) the address item's line too.
bool speaksFor(const tCheckAccount& account, const tFinding& finding, int32_t line,
               const tIniSection* header, int32_t caseSensitive) {
  if (finding.line == line) return true;
  const tIniSection* section = finding.section;
  if (!section) return false;
  if (section == header) return true;
  return finding.kind == tId::kNoAddress && isAddressLine(account, section, line, caseSensitive);
}

void addParagraph(std::string& text, const std::string& paragraph) {
  if (!text.empty()) text += "\n\n";
  text += paragraph;
}

}  // namespace

std::string chassisHover(std::string_view bytes, const tDocumentSettings& settings, int32_t line) {
  const int32_t caseSensitive = settings.caseSensitive ? 1 : 0;
  tCheckAccount account(settings.flags, caseSensitive);
  const tHeaderWatch watch(account.observer(), line);
  const tLoadedBytes loaded = loadBytes(bytes, settings, watch.observer());
  if (loaded.result != 0) return std::string();
  account.finish(*loaded.document);
  std::string text;
  // A slot-1 header that its chassis does not read: another section of its
  // name came first.
  const tIniSection* header = watch.section();
  uint32_t chassis = 0;
  if (header && chassisNumberOf(header->name, chassis)) {
    const tChassisOutcome outcome = tChassisLookup(*loaded.document).outcomeOf(chassis);
    if (outcome.section && outcome.section != header)
      addParagraph(text, "initializing chassis " + std::to_string(chassis) +
                             " reads the section " + shownText(outcome.section->name) +
                             " on line " + std::to_string(outcome.section->line) +
                             ", not this one");
  }
  for (const tFinding& finding : account.findings())
    if (isChassisKind(finding.kind) && speaksFor(account, finding, line, header, caseSensitive))
      addParagraph(text, account.message(finding));
  return text;
}

}  // namespace nLsp
}  // namespace nQVIni
