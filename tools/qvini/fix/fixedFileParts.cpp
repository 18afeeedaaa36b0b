/*
 * Splits paths, names the work files and tells whether a file is still the version read, for both
 * systems. The two public calls hand their arguments to readFileHere or writeFileHere inside
 * withMemory. The writing comes back here for its checks: checkBackupName before any file is made,
 * then compareVersions, once before the new files are written and once more before the renames. No
 * state is kept here; a refusal travels back as a tFixStatus.
 */
#include "tools/qvini/fix/fixedFileParts.h"

#include <utility>

#include "common/textHash.h"

namespace nQVIni {
namespace nFix {

namespace {
// Index just past the last separator: 5 for "/etc/a.ini", and 0 without one, which leaves folderOf
// empty.
size_t afterSeparator(std::string_view path) {
#if defined(_WIN32)
  // The colon splits a drive-relative path too: "C:a.ini" gives "C:" and "a.ini".
  const size_t last = path.find_last_of("\\/:");
#else
  const size_t last = path.find_last_of('/');
#endif
  return last == std::string_view::npos ? 0 : last + 1;
}
}  // namespace

std::string_view folderOf(std::string_view path) { return path.substr(0, afterSeparator(path)); }

std::string_view nameOf(std::string_view path) { return path.substr(afterSeparator(path)); }

tFixStatus fileFault(tFault fault, std::string message) {
  tFixStatus status;
  status.fault = fault;
  status.message = std::move(message);
  return status;
}

std::string workFilePrefix(std::string_view target) {
  return ".qvini-" + nQVCommon::textHashHex(nameOf(target)) + "-";
}

// The unique part is judged by its length alone, not its characters.
bool isWorkFile(std::string_view name, std::string_view prefix, size_t uniqueLength) {
  return name.size() == prefix.size() + uniqueLength && name.compare(0, prefix.size(), prefix) == 0;
}

tFixStatus checkBackupName(const tFileVersion& version, const tWriteSettings& settings) {
  if (!settings.keepsBackup) return tFixStatus();
  if (settings.backupSuffix.empty())
    return fileFault(tFault::kBadBackup, "the backup needs a suffix to its name; nothing written");
  // Without the folder: a name of 250 bytes takes a suffix of 5, not of 6.
  const size_t length = nameOf(version.target).size() + settings.backupSuffix.size();
  if (length > kLongestName)
    return fileFault(tFault::kBadBackup, "the backup's name would be " + std::to_string(length) +
                                             " bytes long, more than the " +
                                             std::to_string(kLongestName) +
                                             " that a name may have; nothing written");
  return tFixStatus();
}

// The first difference decides the message. Links are not compared; the callers refuse more than
// one themselves.
tFixStatus compareVersions(const tFileVersion& read, const tFileVersion& now) {
  if (now.target != read.target)
    return fileFault(tFault::kChanged,
                     "the path leads to another file than when it was read; "
                     "nothing written");
  if (now.volume != read.volume || now.identity != read.identity)
    return fileFault(tFault::kChanged, "the file was replaced since it was read; nothing written");
  if (now.size != read.size || now.modified != read.modified)
    return fileFault(tFault::kChanged, "the file was written since it was read; nothing written");
  if (now.mode != read.mode || now.owner != read.owner || now.group != read.group)
    return fileFault(tFault::kChanged,
                     "the file's mode or owner changed since it was read; nothing written");
  return tFixStatus();
}

// On a fault `bytes` and `version` stay as they were, as readFileHere fills them last.
tFixStatus readFileToFix(const std::string& path, std::string& bytes, tFileVersion& version) {
  return withMemory([&] { return readFileHere(path, bytes, version); });
}

tFixStatus writeFixedFile(const tFileVersion& version, const std::string& original,
                          const std::string& bytes, const tWriteSettings& settings) {
  return withMemory([&] { return writeFileHere(version, original, bytes, settings); });
}

}  // namespace nFix
}  // namespace nQVIni
