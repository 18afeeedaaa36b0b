// What the server tells an editor about a document: qvini check's findings,
// taken through this one function so that the server knows nothing of how
// check finds them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/qvini/lsp/lspDocumentLoad.h"

namespace nQVIni {
namespace nLsp {

// The protocol's own severity numbers: check's notes are information.
enum class tDiagnosisSeverity { kError = 1, kWarning = 2, kInformation = 3 };

struct tDiagnosis {
  int32_t line;    // from 1; 0 for the document as a whole
  int32_t column;  // byte column, from 1
  tDiagnosisSeverity severity;
  std::string code;  // check's kind
  std::string message;
};

// The findings of check on `bytes`, the document named `name`, in check's order.
std::vector<tDiagnosis> diagnose(std::string_view bytes, const std::string& name,
                                 const tDocumentSettings& settings);

}  // namespace nLsp
}  // namespace nQVIni
