// A user's file read for fixing and written back soundly: the new bytes go
// to a file of their own beside it, flushed to disk, which then takes the
// file's place in one rename, with the file's mode; a symlink stays and its
// target is replaced. Nothing is written when the file is not the one that
// was read any more, is no regular file, may not be written, has other
// names (hard links) that a rename would part from it, or when no file can
// be made beside it; on every error, memory refused included, the file is
// as it was and no file of the work is left.
#pragma once
#include <cstdint>
#include <string>

#include "tools/qvini/fix/fixStatus.h"

namespace nQVIni {
namespace nFix {

// What tells the version of a file that was read from any later one.
struct tFileVersion {
  std::string path;    // as the user named it
  std::string target;  // the file itself, links followed: the one replaced
  uint64_t size = 0;
  uint64_t modified = 0;  // the last write, in the system's own unit
  uint64_t volume = 0;    // the device or volume, and the file's number on it
  uint64_t identity = 0;
  uint32_t mode = 0;   // permission bits natively, attributes on win32
  uint32_t owner = 0;  // natively only
  uint32_t group = 0;
  uint32_t links = 0;  // names of the file
};

// Reads the whole file at `path` into `bytes`.
tFixStatus readFileToFix(const std::string& path, std::string& bytes, tFileVersion& version);

struct tWriteSettings {
  // --backup: the file as it was stays beside it under its name and this suffix.
  bool keepsBackup = false;
  std::string backupSuffix;
};

// Replaces the file read as `version`, whose bytes were `original`, with
// `bytes`, after checking that it is still that file with those bytes.
tFixStatus writeFixedFile(const tFileVersion& version, const std::string& original,
                          const std::string& bytes, const tWriteSettings& settings);

}  // namespace nFix
}  // namespace nQVIni
