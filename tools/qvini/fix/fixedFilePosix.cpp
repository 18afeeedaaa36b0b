// The file's reading and replacing on a POSIX system.
#include "tools/qvini/fix/fixedFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "common/inputFile.h"
#include "tools/qvini/fix/extendedAttributes.h"
#include "tools/qvini/fix/fixedFileParts.h"
#include "tools/qvini/fix/signalCleanup.h"

namespace nQVIni {
namespace nFix {

namespace {

// mkstemp's pattern at the end of the name of a file the work makes.
constexpr char kUniquePattern[] = "XXXXXX";
constexpr size_t kUniqueLength = sizeof kUniquePattern - 1;
// The permission bits that a mode keeps (set-id and sticky bits too).
constexpr mode_t kPermissionBits = 07777;
// Any write permission: without one the file is read-only for everyone.
constexpr mode_t kWriteBits = 0222;
// A modification time is kept in nanoseconds.
constexpr uint64_t kNanoseconds = 1000000000u;

std::string systemText(int error) { return std::strerror(error); }

void describe(const struct stat& info, tFileVersion& version) {
  version.size = static_cast<uint64_t>(info.st_size);
  version.modified = static_cast<uint64_t>(info.st_mtim.tv_sec) * kNanoseconds +
                     static_cast<uint64_t>(info.st_mtim.tv_nsec);
  version.volume = static_cast<uint64_t>(info.st_dev);
  version.identity = static_cast<uint64_t>(info.st_ino);
  version.mode = static_cast<uint32_t>(info.st_mode & kPermissionBits);
  version.owner = static_cast<uint32_t>(info.st_uid);
  version.group = static_cast<uint32_t>(info.st_gid);
  version.links = static_cast<uint32_t>(info.st_nlink);
}

// The path with its links followed.
bool resolve(const std::string& path, std::string& target, int& error) {
  char* resolved = realpath(path.c_str(), nullptr);
  if (!resolved) {
    error = errno;
    return false;
  }
  try {
    target = resolved;
  } catch (...) {
    std::free(resolved);
    throw;
  }
  std::free(resolved);
  return true;
}

class tDescriptor {
 public:
  explicit tDescriptor(int descriptor) : _descriptor(descriptor) {}
  ~tDescriptor() {
    if (_descriptor >= 0) close(_descriptor);
  }
  tDescriptor(const tDescriptor&) = delete;
  tDescriptor& operator=(const tDescriptor&) = delete;
  int get() const { return _descriptor; }
  // Closes now, for the error that close reports.
  int release() {
    const int result = close(_descriptor);
    _descriptor = -1;
    return result;
  }

 private:
  int _descriptor;
};

// A file the work made, removed unless it was renamed into place, by its
// end or by a signal. While it lives it holds a lock on the file, which
// tells a later run that the file is no leftover.
class tMadeFile {
 public:
  tMadeFile() = default;
  ~tMadeFile() {
    if (_name.empty()) return;
    unlink(_name.c_str());
    forget();
  }
  tMadeFile(const tMadeFile&) = delete;
  tMadeFile& operator=(const tMadeFile&) = delete;
  // False when a signal could not remove it: the file is removed already.
  bool take(std::string name, int lock) {
    _name = std::move(name);
    _lock = lock;
    _note = noteMadeFile(_name.c_str());
    if (_note >= 0) return true;
    unlink(_name.c_str());
    forget();
    return false;
  }
  const char* name() const { return _name.c_str(); }
  void renamed() { forget(); }

 private:
  void forget() {
    forgetMadeFile(_note);
    _note = -1;
    if (_lock >= 0) close(_lock);
    _lock = -1;
    _name.clear();
  }

  std::string _name;  // empty when there is none to remove
  int _lock = -1;
  int _note = -1;  // its place in the notes of signalCleanup.h
};

// What a run that was killed left beside the file: this user's files of
// the work for this file, which no living run holds locked, go.
void removeLeftovers(const std::string& target) {
  const std::string folder(folderOf(target).empty() ? "." : folderOf(target));
  const std::string prefix = workFilePrefix(target);
  DIR* const listing = opendir(folder.c_str());
  if (!listing) return;
  const std::unique_ptr<DIR, int (*)(DIR*)> closing(listing, closedir);
  const int at = dirfd(listing);
  const uid_t user = geteuid();
  while (const struct dirent* entry = readdir(listing)) {
    if (!isWorkFile(entry->d_name, prefix, kUniqueLength)) continue;
    tDescriptor file(openat(at, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info;
    if (file.get() < 0 || fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != user || info.st_nlink != 1 || flock(file.get(), LOCK_EX | LOCK_NB) != 0)
      continue;
    // Still the file that was locked.
    struct stat named;
    if (fstatat(at, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == info.st_dev && named.st_ino == info.st_ino)
      unlinkat(at, entry->d_name, 0);
  }
}

bool writeAll(int descriptor, const std::string& bytes) {
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = write(descriptor, bytes.data() + written, bytes.size() - written);
    if (count < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<size_t>(count);
  }
  return true;
}

// Makes a file of the work beside `target`, only for this user until its
// mode is set, and locked while it lives.
tFixStatus makeBeside(const std::string& target, const char* role, tMadeFile& made,
                      int& descriptor) {
  std::string name = std::string(folderOf(target)) + workFilePrefix(target) + kUniquePattern;
  // A signal waits until the file is noted for removal.
  const tHeldSignals held;
  descriptor = mkostemp(&name[0], O_CLOEXEC);
  if (descriptor < 0) {
    const int error = errno;
    const std::string folder(folderOf(target).empty() ? "." : folderOf(target));
    if (error == EACCES || error == EPERM || error == EROFS)
      return fileFault(tFault::kFolderNotWritable, "cannot make the " + std::string(role) + " in " +
                                                       folder + ": " + systemText(error) +
                                                       "; nothing written");
    return fileFault(tFault::kWriteFailed, "cannot make the " + std::string(role) + " in " +
                                               folder + ": " + systemText(error) +
                                               "; nothing written");
  }
  // The lock is the open file's, and stays with a second descriptor of it
  // once the first is closed; a file system without locks leaves the file
  // to be taken for a leftover only once this run has ended.
  flock(descriptor, LOCK_EX | LOCK_NB);
  const int lock = fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
  if (!made.take(std::move(name), lock)) {
    close(descriptor);
    return fileFault(tFault::kWriteFailed, "the path of the " + std::string(role) +
                                               " is too long to be removed on a signal; "
                                               "nothing written");
  }
  return tFixStatus();
}

tFixStatus writeFailed(const char* what, int error) {
  return fileFault(tFault::kWriteFailed,
                   std::string(what) + ": " + systemText(error) + "; nothing written");
}

// Writes `bytes` to a new file beside `target` with the version's mode and
// owner, flushed to disk.
tFixStatus writeBeside(const tFileVersion& version, const char* role, const std::string& bytes,
                       bool keepsTime, tMadeFile& made) {
  int descriptor = -1;
  tFixStatus status = makeBeside(version.target, role, made, descriptor);
  if (status.failed()) return status;
  tDescriptor file(descriptor);
  if (!writeAll(file.get(), bytes)) return writeFailed("cannot write the new file", errno);
  struct stat info;
  if (fstat(file.get(), &info) != 0) return writeFailed("cannot read the new file's owner", errno);
  if ((info.st_uid != version.owner || info.st_gid != version.group) &&
      fchown(file.get(), version.owner, version.group) != 0)
    return writeFailed("cannot give the new file the file's owner", errno);
  // Before the mode, which could take away this user's right to set them.
  status = copyExtendedAttributes(version.target, file.get());
  if (status.failed()) return status;
  // After the owner, which may clear the set-id bits.
  if (fchmod(file.get(), static_cast<mode_t>(version.mode)) != 0)
    return writeFailed("cannot give the new file the file's mode", errno);
  if (keepsTime) {
    const struct timespec times[2] = {{0, UTIME_OMIT},
                                      {static_cast<time_t>(version.modified / kNanoseconds),
                                       static_cast<long>(version.modified % kNanoseconds)}};
    if (futimens(file.get(), times) != 0)
      return writeFailed("cannot give the backup the file's time", errno);
  }
  if (fsync(file.get()) != 0) return writeFailed("cannot flush the new file to disk", errno);
  if (file.release() != 0) return writeFailed("cannot close the new file", errno);
  return tFixStatus();
}

// The file as it is now against the version read: the same file, written
// by nobody since, still one that may be replaced.
tFixStatus checkUnchanged(const tFileVersion& version) {
  tFileVersion now;
  now.path = version.path;
  int error = 0;
  if (!resolve(version.path, now.target, error))
    return fileFault(error == ENOENT ? tFault::kChanged : tFault::kReadFailed,
                     "cannot find the file again: " + systemText(error) + "; nothing written");
  struct stat info;
  if (stat(now.target.c_str(), &info) != 0)
    return fileFault(tFault::kChanged,
                     "cannot find the file again: " + systemText(errno) + "; nothing written");
  if (!S_ISREG(info.st_mode))
    return fileFault(tFault::kNotRegular, "the file is no regular file now; nothing written");
  describe(info, now);
  tFixStatus status = compareVersions(version, now);
  if (status.failed()) return status;
  if ((info.st_mode & kWriteBits) == 0 ||
      faccessat(AT_FDCWD, now.target.c_str(), W_OK, AT_EACCESS) != 0)
    return fileFault(tFault::kReadOnly, "the file is read-only; nothing written");
  if (info.st_nlink > 1)
    return fileFault(tFault::kHardLinks,
                     "the file has " + std::to_string(info.st_nlink) +
                         " names (hard links), which a new file would part; nothing written");
  return tFixStatus();
}

// The file's bytes read again are the ones read first.
tFixStatus checkSameBytes(const tFileVersion& version, const std::string& original) {
  const std::unique_ptr<char[]> chunk(new char[kCompareChunk]);
  tDescriptor file(open(version.target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW));
  if (file.get() < 0)
    return fileFault(tFault::kChanged,
                     "cannot open the file again: " + systemText(errno) + "; nothing written");
  size_t compared = 0;
  for (;;) {
    const ssize_t count = read(file.get(), chunk.get(), kCompareChunk);
    if (count < 0) {
      if (errno == EINTR) continue;
      return fileFault(tFault::kReadFailed,
                       "cannot read the file again: " + systemText(errno) + "; nothing written");
    }
    if (count == 0) break;
    const size_t length = static_cast<size_t>(count);
    if (length > original.size() - compared ||
        std::memcmp(chunk.get(), original.data() + compared, length) != 0)
      return fileFault(tFault::kChanged,
                       "the file's bytes changed since it was read; nothing written");
    compared += length;
  }
  if (compared != original.size())
    return fileFault(tFault::kChanged,
                     "the file's bytes changed since it was read; nothing written");
  return tFixStatus();
}

}  // namespace

tFixStatus readFileHere(const std::string& path, std::string& bytes, tFileVersion& version) {
  const std::string kind = nQVCommon::specialFileKind(path);
  if (!kind.empty()) return fileFault(tFault::kNotRegular, "not a regular file but " + kind);
  tDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) {
    const int error = errno;
    if (error == ENOENT) return fileFault(tFault::kNotFound, "no such file");
    return fileFault(tFault::kReadFailed, "cannot open the file: " + systemText(error));
  }
  struct stat info;
  if (fstat(file.get(), &info) != 0)
    return fileFault(tFault::kReadFailed, "cannot read the file's state: " + systemText(errno));
  if (S_ISDIR(info.st_mode)) return fileFault(tFault::kNotRegular, "not a file but a folder");
  if (!S_ISREG(info.st_mode)) return fileFault(tFault::kNotRegular, "not a regular file");
  tFileVersion read;
  read.path = path;
  describe(info, read);
  std::string content;
  content.reserve(static_cast<size_t>(info.st_size));
  char chunk[kReadChunk];
  for (;;) {
    const ssize_t count = ::read(file.get(), chunk, sizeof chunk);
    if (count < 0) {
      if (errno == EINTR) continue;
      return fileFault(tFault::kReadFailed, "reading the file failed: " + systemText(errno));
    }
    if (count == 0) break;
    content.append(chunk, static_cast<size_t>(count));
  }
  int error = 0;
  if (!resolve(path, read.target, error))
    return fileFault(tFault::kReadFailed, "cannot follow the path: " + systemText(error));
  struct stat target;
  if (stat(read.target.c_str(), &target) != 0 || target.st_dev != info.st_dev ||
      target.st_ino != info.st_ino)
    return fileFault(tFault::kChanged, "the file was replaced while it was read");
  bytes = std::move(content);
  version = std::move(read);
  return tFixStatus();
}

tFixStatus writeFileHere(const tFileVersion& version, const std::string& original,
                         const std::string& bytes, const tWriteSettings& settings) {
  tFixStatus status = checkBackupName(version, settings);
  if (status.failed()) return status;
  status = checkUnchanged(version);
  if (status.failed()) return status;
  // Before the files are made: they go when a signal ends the program.
  const tSignalCleanup cleanup;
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
  std::string folder(folderOf(version.target));
  if (folder.empty()) folder = ".";
  // Last before the renames, so that a write by someone else in the
  // meantime is seen.
  status = checkUnchanged(version);
  if (status.failed()) return status;
  status = checkSameBytes(version, original);
  if (status.failed()) return status;
  // The backup first: should the file's own rename fail, the file is as
  // it was and the backup holds the same bytes.
  if (settings.keepsBackup) {
    if (rename(backup.name(), backupPath.c_str()) != 0)
      return writeFailed("cannot put the backup in place", errno);
    backup.renamed();
  }
  if (rename(replacement.name(), version.target.c_str()) != 0)
    return writeFailed("cannot put the new file in place", errno);
  replacement.renamed();
  // The rename itself to disk; a folder that cannot be flushed (some file
  // systems refuse) leaves it to the system.
  tDescriptor directory(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() >= 0) fsync(directory.get());
  return tFixStatus();
}

}  // namespace nFix
}  // namespace nQVIni
