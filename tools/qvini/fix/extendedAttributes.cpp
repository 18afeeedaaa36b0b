#include "tools/qvini/fix/extendedAttributes.h"

#include <sys/xattr.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "tools/qvini/fix/fixedFileParts.h"

namespace nQVIni {
namespace nFix {

namespace {

// A list or a value that grows between asking its size and reading it is
// asked for again, this often.
constexpr int kReadTries = 4;

tFixStatus attributeFault(const std::string& what, int error) {
  return fileFault(tFault::kWriteFailed, what + ": " + std::strerror(error) + "; nothing written");
}

// Reads what `read` gives (a size for an empty buffer, as the xattr calls
// do) into `bytes`; the error of the call, or 0.
template <class tRead>
int readSized(std::vector<char>& bytes, tRead read) {
  for (int tries = 0; tries < kReadTries; ++tries) {
    const ssize_t size = read(nullptr, 0);
    if (size < 0) return errno;
    bytes.resize(static_cast<size_t>(size));
    if (size == 0) return 0;
    const ssize_t got = read(bytes.data(), bytes.size());
    if (got >= 0) {
      bytes.resize(static_cast<size_t>(got));
      return 0;
    }
    if (errno != ERANGE) return errno;
  }
  return ERANGE;
}

}  // namespace

tFixStatus copyExtendedAttributes(const std::string& from, int descriptor) {
  std::vector<char> names;
  int error = readSized(
      names, [&](char* buffer, size_t size) { return llistxattr(from.c_str(), buffer, size); });
  // A file system without them has none to keep.
  if (error == ENOTSUP) return tFixStatus();
  if (error != 0) return attributeFault("cannot read the file's extended attributes", error);
  std::vector<char> value;
  std::vector<char> held;
  for (size_t at = 0; at < names.size();) {
    const char* name = names.data() + at;
    at += std::strlen(name) + 1;
    error = readSized(value, [&](char* buffer, size_t size) {
      return lgetxattr(from.c_str(), name, buffer, size);
    });
    // Gone since the list was read.
    if (error == ENODATA) continue;
    if (error != 0)
      return attributeFault("cannot read the file's extended attribute " + std::string(name),
                            error);
    if (fsetxattr(descriptor, name, value.data(), value.size(), 0) == 0) continue;
    error = errno;
    if (readSized(held, [&](char* buffer,
                            size_t size) { return fgetxattr(descriptor, name, buffer, size); }) ==
            0 &&
        held == value)
      continue;
    return attributeFault(
        "cannot give the new file the file's extended attribute " + std::string(name), error);
  }
  return tFixStatus();
}

}  // namespace nFix
}  // namespace nQVIni
