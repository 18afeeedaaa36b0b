// What the server tells an editor about a document: qvini check's findings,
// taken through these functions so that the server knows nothing of how
// check finds them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/qvini/analysis/documentLoad.h"

namespace nQVIni {

class tCheckAccount;
namespace nFix {
class tLineTable;
}
namespace nSelection {
class tFileSelection;
}

namespace nLsp {

// The protocol's own severity numbers: check's notes are information.
enum class tDiagnosisSeverity { kError = 1, kWarning = 2, kInformation = 3 };

struct tDiagnosis {
  int32_t line;    // from 1; 0 for the document as a whole
  int32_t column;  // byte column, from 1
  tDiagnosisSeverity severity;
  std::string code;  // check's kind
  std::string message;
  // The index of its finding in the account, or none (a failed load, an
  // unused suppression comment).
  size_t finding = static_cast<size_t>(-1);
};

// The findings of a finished account that `selection` reports, in check's
// order, with its unused suppression comments among them, at the lines and
// columns of the editor's `lines`.
std::vector<tDiagnosis> diagnosesOf(const tCheckAccount& account, const nFix::tLineTable& lines,
                                    nSelection::tFileSelection& selection);
// The one diagnosis of a load that gave `result`.
tDiagnosis loadFailure(int32_t result);

// The findings of check on `bytes`, the document named `name`, in check's
// order, from a load of their own.
std::vector<tDiagnosis> diagnose(std::string_view bytes, const std::string& name,
                                 const tLoadSettings& settings);

}  // namespace nLsp
}  // namespace nQVIni
