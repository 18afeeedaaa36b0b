// What a finding is, apart from where it stands, for the SARIF log's
// fingerprints: code scanning takes a result whose fingerprint it knows for
// the same result, so the identity must not move with unrelated lines (a
// position in one of the account's stores does), and it is bounded, so
// that many findings in a section of a long name cost little each.
#include <string>

#include "tools/qvini/check/account.h"

namespace nQVIni {

namespace {

using tId = tFindingId;

// The first bytes of a text and its length: two texts that differ only
// past the first bytes are told apart by the occurrence count instead.
void addText(std::string& identity, const tTextField& field) {
  identity += '\0';
  if (!field.text) return;
  identity.append(field.text, excerptLength(field.text, field.shown));
  identity += '\0';
  identity += std::to_string(field.length);
}

void addNumber(std::string& identity, uint32_t number) {
  identity += '\0';
  identity += std::to_string(number);
}

}  // namespace

std::string tCheckAccount::identity(const tFinding& finding) const {
  std::string identity = findingKind(finding.kind).name;
  addText(identity, sectionOf(finding));
  addText(identity, tagOf(finding));
  switch (finding.kind) {
    case tId::kBadLine:
      addText(identity, fieldOf(_excerpts[finding.detail]));
      addNumber(identity, finding.more);  // why the line is bad
      break;
    case tId::kNulByte:
    case tId::kMergedSection:
      addText(identity, fieldOf(_excerpts[finding.detail]));
      break;
    case tId::kNoAddress:
    case tId::kMissingSlot1:
    case tId::kNearMissTag:
    case tId::kBrokenRun:
      addNumber(identity, finding.detail);  // the chassis, or none
      break;
    case tId::kSameAddress:
      addNumber(identity, _outcomes[finding.more].chassis);
      addNumber(identity, _outcomes[finding.detail].chassis);
      break;
    case tId::kAddressSpace:
    case tId::kAddressChars:
    case tId::kEmptyAddress:
    case tId::kChassis:
      addNumber(identity, _outcomes[finding.detail].chassis);
      break;
    case tId::kStrayBom: {
      const tStrayBom& bom = _strayBoms[finding.detail];
      if (bom.name != kNoDetail) addText(identity, fieldOf(_excerpts[bom.name]));
      addNumber(identity, static_cast<uint32_t>(bom.lineClass));
      break;
    }
    default:
      // The kind, section and tag say it all; the rest of what the finding
      // holds are counts and positions that follow the file's lines.
      break;
  }
  return identity;
}

}  // namespace nQVIni
