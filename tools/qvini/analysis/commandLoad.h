// How the commands load their files: the loads themselves are the
// analysis' (tools/qvini/analysis/fileLoad.h); here what the commands add.
#pragma once
#include <cstdint>
#include <string>

#include "tools/qvini/analysis/fileLoad.h"
#include "tools/qvini/qviniExit.h"

namespace nQVIni {

// Whether a failed load is the file's own outcome, one every chassis
// records: the loader refused what stands at `path` (standard input too), a
// file that exists, for its encoding, its rights or a read that failed. A
// shortage, a path that names nothing and a folder are not.
bool isRefusedFile(const std::string& path, int32_t result);

}  // namespace nQVIni
