// The file's reading and replacing on Windows (and under Wine, where the
// rename is the POSIX one). Windows has attributes rather than a mode:
// those that describe the file stay, and a read-only file is refused.
#include "tools/qvini/fix/fixedFile.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "common/inputFile.h"
#include "tools/qvini/fix/fixedFileParts.h"

namespace nQVIni {
namespace nFix {

namespace {

// The attributes a replacement takes over from the file.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
// The unique part of a made file's name: eight hex digits.
constexpr size_t kUniqueLength = 8;
// Where a made file is locked while it lives, to tell a later run that it
// is no leftover: far past any byte it holds, as Windows' locks keep
// others from reading and writing what they cover.
constexpr DWORD kLockOffsetHigh = 0x40000000;
// Share all: the file is renamed and may be removed while a handle holds it.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// Names tried before the folder is taken to refuse new files.
constexpr unsigned kUniqueTries = 100;
// The most one WriteFile call is given: its count is 32 bits wide.
constexpr size_t kWriteChunk = size_t{1} << 30;
// Room for a system error's text.
constexpr size_t kSystemTextSize = 256;
// What GetFinalPathNameByHandle puts before a drive's path and a share's.
constexpr char kLongPrefix[] = "\\\\?\\";
constexpr char kLongSharePrefix[] = "\\\\?\\UNC\\";

std::string systemText(DWORD error) {
  char text[kSystemTextSize] = {};
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, error, 0, text, sizeof text, nullptr);
  std::string result(text, length);
  while (!result.empty() && (result.back() == '\n' || result.back() == '\r' ||
                             result.back() == ' ' || result.back() == '.'))
    result.pop_back();
  if (result.empty()) result = "system error " + std::to_string(error);
  return result;
}

class tHandle {
 public:
  explicit tHandle(HANDLE handle) : _handle(handle) {}
  ~tHandle() {
    if (_handle != INVALID_HANDLE_VALUE) CloseHandle(_handle);
  }
  tHandle(const tHandle&) = delete;
  tHandle& operator=(const tHandle&) = delete;
  HANDLE get() const { return _handle; }
  bool valid() const { return _handle != INVALID_HANDLE_VALUE; }
  void reset(HANDLE handle) {
    if (valid()) CloseHandle(_handle);
    _handle = handle;
  }
  bool release() {
    const bool closed = CloseHandle(_handle) != 0;
    _handle = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE _handle;
};

// Holds or tries the lock that tells a living run's file from a leftover.
bool lockMadeFile(HANDLE file) {
  OVERLAPPED at = {};
  at.OffsetHigh = kLockOffsetHigh;
  return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0;
}

// A file the work made, removed unless it was renamed into place; locked
// while it lives.
class tMadeFile {
 public:
  tMadeFile() = default;
  ~tMadeFile() {
    if (_name.empty()) return;
    DeleteFileA(_name.c_str());
    renamed();
  }
  tMadeFile(const tMadeFile&) = delete;
  tMadeFile& operator=(const tMadeFile&) = delete;
  void take(std::string name, HANDLE lock) {
    _name = std::move(name);
    _lock = lock;
  }
  const char* name() const { return _name.c_str(); }
  void renamed() {
    if (_lock != INVALID_HANDLE_VALUE) CloseHandle(_lock);
    _lock = INVALID_HANDLE_VALUE;
    _name.clear();
  }

 private:
  std::string _name;  // empty when there is none to remove
  HANDLE _lock = INVALID_HANDLE_VALUE;
};

// What a run that was killed left beside the file: the files of the work
// for this file that no living run holds locked go.
void removeLeftovers(const std::string& target) {
  const std::string folder(folderOf(target));
  const std::string prefix = workFilePrefix(target);
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA((folder + prefix + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (!isWorkFile(found.cFileName, prefix, kUniqueLength) ||
        (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      continue;
    const std::string path = folder + found.cFileName;
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) continue;
    const bool leftover = lockMadeFile(file);
    CloseHandle(file);
    if (leftover) DeleteFileA(path.c_str());
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

HANDLE openForReading(const char* path) {
  return CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

uint64_t joined(DWORD high, DWORD low) { return (static_cast<uint64_t>(high) << 32) | low; }

void describe(const BY_HANDLE_FILE_INFORMATION& info, tFileVersion& version) {
  version.size = joined(info.nFileSizeHigh, info.nFileSizeLow);
  version.modified =
      joined(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime);
  version.volume = info.dwVolumeSerialNumber;
  version.identity = joined(info.nFileIndexHigh, info.nFileIndexLow);
  version.mode = info.dwFileAttributes;
  version.links = info.nNumberOfLinks;
}

// The file itself, its links followed, as a path of a drive or a share.
bool finalPath(HANDLE file, std::string& target) {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetFinalPathNameByHandleA(file, &path[0], static_cast<DWORD>(path.size()),
                                                   FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) return false;
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(length + 1);
  }
  if (path.compare(0, sizeof kLongSharePrefix - 1, kLongSharePrefix) == 0)
    target = "\\\\" + path.substr(sizeof kLongSharePrefix - 1);
  else if (path.compare(0, sizeof kLongPrefix - 1, kLongPrefix) == 0)
    target = path.substr(sizeof kLongPrefix - 1);
  else
    target = path;
  return true;
}

tFixStatus writeFailed(const char* what, DWORD error) {
  return fileFault(tFault::kWriteFailed,
                   std::string(what) + ": " + systemText(error) + "; nothing written");
}

// Makes a file of the work beside `target`, locked while it lives.
tFixStatus makeBeside(const std::string& target, const char* role, tMadeFile& made, tHandle& file) {
  std::string name = std::string(folderOf(target)) + workFilePrefix(target);
  const size_t length = name.size();
  name.resize(length + kUniqueLength);
  static unsigned gMadeFiles = 0;
  DWORD error = ERROR_SUCCESS;
  for (unsigned tries = 0; tries < kUniqueTries; ++tries) {
    const unsigned unique = (GetCurrentProcessId() << 16) ^ (GetTickCount() + ++gMadeFiles);
    // The string's own end takes the NUL that snprintf writes.
    std::snprintf(&name[length], kUniqueLength + 1, "%08x", unique);
    const HANDLE handle = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll,
                                      nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      // A second handle holds the lock once the first is closed.
      HANDLE lock = CreateFileA(name.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
      if (lock != INVALID_HANDLE_VALUE && !lockMadeFile(lock)) {
        CloseHandle(lock);
        lock = INVALID_HANDLE_VALUE;
      }
      made.take(std::move(name), lock);
      file.reset(handle);
      return tFixStatus();
    }
    error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
  }
  const std::string folder(folderOf(target).empty() ? "." : folderOf(target));
  const tFault fault = error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT
                           ? tFault::kFolderNotWritable
                           : tFault::kWriteFailed;
  return fileFault(fault, "cannot make the " + std::string(role) + " in " + folder + ": " +
                              systemText(error) + "; nothing written");
}

tFixStatus writeBeside(const tFileVersion& version, const char* role, const std::string& bytes,
                       bool keepsTime, tMadeFile& made) {
  tHandle file(INVALID_HANDLE_VALUE);
  tFixStatus status = makeBeside(version.target, role, made, file);
  if (status.failed()) return status;
  size_t written = 0;
  while (written < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min(bytes.size() - written, kWriteChunk));
    DWORD count = 0;
    if (!WriteFile(file.get(), bytes.data() + written, chunk, &count, nullptr))
      return writeFailed("cannot write the new file", GetLastError());
    written += count;
  }
  if (keepsTime) {
    FILETIME time;
    time.dwLowDateTime = static_cast<DWORD>(version.modified);
    time.dwHighDateTime = static_cast<DWORD>(version.modified >> 32);
    if (!SetFileTime(file.get(), nullptr, nullptr, &time))
      return writeFailed("cannot give the backup the file's time", GetLastError());
  }
  if (!FlushFileBuffers(file.get()))
    return writeFailed("cannot flush the new file to disk", GetLastError());
  if (!file.release()) return writeFailed("cannot close the new file", GetLastError());
  const DWORD attributes = version.mode & kKeptAttributes;
  if (attributes != 0 && !SetFileAttributesA(made.name(), attributes))
    return writeFailed("cannot give the new file the file's attributes", GetLastError());
  return tFixStatus();
}

tFixStatus checkUnchanged(const tFileVersion& version, const std::string* original) {
  tHandle file(openForReading(version.path.c_str()));
  if (!file.valid()) {
    const DWORD error = GetLastError();
    return fileFault(tFault::kChanged,
                     "cannot open the file again: " + systemText(error) + "; nothing written");
  }
  tFileVersion now;
  now.path = version.path;
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileType(file.get()) != FILE_TYPE_DISK || !GetFileInformationByHandle(file.get(), &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return fileFault(tFault::kNotRegular, "the file is no regular file now; nothing written");
  if (!finalPath(file.get(), now.target))
    return fileFault(tFault::kReadFailed, "cannot follow the path again: " +
                                              systemText(GetLastError()) + "; nothing written");
  describe(info, now);
  tFixStatus status = compareVersions(version, now);
  if (status.failed()) return status;
  if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
    return fileFault(tFault::kReadOnly, "the file is read-only; nothing written");
  if (info.nNumberOfLinks > 1)
    return fileFault(tFault::kHardLinks,
                     "the file has " + std::to_string(info.nNumberOfLinks) +
                         " names (hard links), which a new file would part; nothing written");
  if (!original) return tFixStatus();
  const std::unique_ptr<char[]> chunk(new char[kCompareChunk]);
  size_t compared = 0;
  for (;;) {
    DWORD count = 0;
    if (!ReadFile(file.get(), chunk.get(), static_cast<DWORD>(kCompareChunk), &count, nullptr))
      return fileFault(tFault::kReadFailed, "cannot read the file again: " +
                                                systemText(GetLastError()) + "; nothing written");
    if (count == 0) break;
    if (count > original->size() - compared ||
        std::memcmp(chunk.get(), original->data() + compared, count) != 0)
      return fileFault(tFault::kChanged,
                       "the file's bytes changed since it was read; nothing written");
    compared += count;
  }
  if (compared != original->size())
    return fileFault(tFault::kChanged,
                     "the file's bytes changed since it was read; nothing written");
  return tFixStatus();
}

bool moveOver(const char* from, const char* to) {
  return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace

tFixStatus readFileHere(const std::string& path, std::string& bytes, tFileVersion& version) {
  const std::string kind = nQVCommon::specialFileKind(path);
  if (!kind.empty()) return fileFault(tFault::kNotRegular, "not a regular file but " + kind);
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return fileFault(tFault::kNotRegular, "not a file but a folder");
  tHandle file(openForReading(path.c_str()));
  if (!file.valid()) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
      return fileFault(tFault::kNotFound, "no such file");
    return fileFault(tFault::kReadFailed, "cannot open the file: " + systemText(error));
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileType(file.get()) != FILE_TYPE_DISK)
    return fileFault(tFault::kNotRegular, "not a regular file");
  if (!GetFileInformationByHandle(file.get(), &info))
    return fileFault(tFault::kReadFailed,
                     "cannot read the file's state: " + systemText(GetLastError()));
  tFileVersion read;
  read.path = path;
  describe(info, read);
  if (!finalPath(file.get(), read.target))
    return fileFault(tFault::kReadFailed, "cannot follow the path: " + systemText(GetLastError()));
  std::string content;
  content.reserve(static_cast<size_t>(read.size));
  char chunk[kReadChunk];
  for (;;) {
    DWORD count = 0;
    if (!ReadFile(file.get(), chunk, sizeof chunk, &count, nullptr))
      return fileFault(tFault::kReadFailed,
                       "reading the file failed: " + systemText(GetLastError()));
    if (count == 0) break;
    content.append(chunk, count);
  }
  bytes = std::move(content);
  version = std::move(read);
  return tFixStatus();
}

tFixStatus writeFileHere(const tFileVersion& version, const std::string& original,
                         const std::string& bytes, const tWriteSettings& settings) {
  tFixStatus status = checkBackupName(version, settings);
  if (status.failed()) return status;
  status = checkUnchanged(version, nullptr);
  if (status.failed()) return status;
  removeLeftovers(version.target);
  tMadeFile replacement;
  status = writeBeside(version, "new file", bytes, false, replacement);
  if (status.failed()) return status;
  tMadeFile backup;
  if (settings.keepsBackup) {
    status = writeBeside(version, "backup", original, true, backup);
    if (status.failed()) return status;
  }
  // Nothing asks for memory once the first rename is made.
  const std::string backupPath = settings.keepsBackup ? version.target + settings.backupSuffix : "";
  // Last before the renames, so that a write by someone else in the
  // meantime is seen; the file is closed again before it is replaced.
  status = checkUnchanged(version, &original);
  if (status.failed()) return status;
  // The backup first: should the file's own rename fail, the file is as
  // it was and the backup holds the same bytes.
  if (settings.keepsBackup) {
    if (!moveOver(backup.name(), backupPath.c_str()))
      return writeFailed("cannot put the backup in place", GetLastError());
    backup.renamed();
  }
  if (!moveOver(replacement.name(), version.target.c_str()))
    return writeFailed("cannot put the new file in place", GetLastError());
  replacement.renamed();
  return tFixStatus();
}

}  // namespace nFix
}  // namespace nQVIni
