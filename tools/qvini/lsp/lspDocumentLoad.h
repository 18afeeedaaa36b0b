// A load of an open document's bytes, the ones the editor holds rather
// than the file on disk: the analysis' own load of bytes, with its one
// settings type (tools/qvini/analysis/documentLoad.h).
#pragma once
#include "tools/qvini/analysis/documentLoad.h"
#include "tools/qvini/analysis/tLoadSettings.h"

namespace nQVIni {
namespace nLsp {

using tDocumentSettings = tLoadSettings;
using tLoadedBytes = tLoadedDocument;
using nQVIni::loadBytes;

}  // namespace nLsp
}  // namespace nQVIni
