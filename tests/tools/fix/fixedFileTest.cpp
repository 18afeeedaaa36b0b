// The sound writing of a fixed file: every fault that stops the write
// leaves the file as it was and no other file beside it; a write keeps the
// file's mode, its link and, when asked, a backup.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

#include "common/textHash.h"
#include "tests/tools/fix/fixTestFiles.h"
#include "tools/qvini/fix/fixedFile.h"

namespace nQVIni {
namespace nFix {
namespace {

using nQVTest::folderNames;
using nQVTest::freshFolder;
using nQVTest::readBytes;
using nQVTest::tReachableFolder;
using nQVTest::writeBytes;

// The bytes are chosen to be easy to damage: a byte order mark, CR LF line ends, a lone 0xE9 that
// is not valid UTF-8, and a last line without an end. The length is 3 + 15 + 2 + 30 + 2 + 1 = 53.
const std::string kOriginal("\xEF\xBB\xBF[Chassis1Slot1]\r\nAddressInfo = PCI::4::0::0 ; \xE9\r\nx",
                            53);
// One byte shorter than the original: the space before the ';' is gone and the rest is the same.
const std::string kFixed("\xEF\xBB\xBF[Chassis1Slot1]\r\nAddressInfo = PCI::4::0::0; \xE9\r\nx",
                         52);
const std::string kOther = "[Other]\r\n";

// What the system keeps of a file besides its bytes, read the way the
// test's flavour does.
#if defined(_WIN32)
uint64_t modifiedTime(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  EXPECT_TRUE(GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data));
  // FILETIME counts 100 ns steps, whereas the POSIX flavour below gives nanoseconds. A test that
  // subtracts 20000000 so goes back 2 s here and 20 ms there.
  return (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
         data.ftLastWriteTime.dwLowDateTime;
}
void setModifiedTime(const std::string& path, uint64_t time) {
  // The right to write attributes is enough for SetFileTime, so the file's data is not opened for
  // writing.
  const HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  FILETIME value = {static_cast<DWORD>(time), static_cast<DWORD>(time >> 32)};
  EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &value));
  CloseHandle(file);
}
void makeReadOnly(const std::string& path) {
  EXPECT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
}
// The hidden attribute plays the part that the permission bits play in the POSIX flavour.
void changeMode(const std::string& path) {
  EXPECT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN));
}
// CreateHardLinkA takes the new name first and the existing file second, the reverse of link().
void makeHardLink(const std::string& path, const std::string& name) {
  EXPECT_TRUE(CreateHardLinkA(name.c_str(), path.c_str(), nullptr));
}
// The result is not checked, because the tests also call this for a path whose file was removed.
void makeWritable(const std::string& path) {
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}
#else
uint64_t modifiedTime(const std::string& path) {
  struct stat info;
  EXPECT_EQ(stat(path.c_str(), &info), 0);
  return static_cast<uint64_t>(info.st_mtim.tv_sec) * 1000000000u +
         static_cast<uint64_t>(info.st_mtim.tv_nsec);
}
void setModifiedTime(const std::string& path, uint64_t time) {
  // The first entry is the access time, which UTIME_OMIT leaves alone; the second is the
  // modification time, split back into seconds and nanoseconds.
  const struct timespec times[2] = {
      {0, UTIME_OMIT},
      {static_cast<time_t>(time / 1000000000u), static_cast<long>(time % 1000000000u)}};
  EXPECT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}
void makeReadOnly(const std::string& path) { EXPECT_EQ(chmod(path.c_str(), 0444), 0); }
void changeMode(const std::string& path) { EXPECT_EQ(chmod(path.c_str(), 0600), 0); }
void makeHardLink(const std::string& path, const std::string& name) {
  EXPECT_EQ(::link(path.c_str(), name.c_str()), 0);
}
void makeWritable(const std::string& path) { chmod(path.c_str(), 0755); }
#endif

// Another file with `bytes` renamed into the place of `path`.
void replaceWith(const std::string& path, const std::string& bytes) {
  // Renaming puts a different file under the same name, where writing to the path would keep the
  // file and change its contents.
  const std::string other = path + ".other";
  writeBytes(other, bytes);
#if defined(_WIN32)
  EXPECT_TRUE(MoveFileExA(other.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING));
#else
  EXPECT_EQ(std::rename(other.c_str(), path.c_str()), 0);
#endif
}

// Each case reads the file, lets something interfere, and then tries to write with the version
// from that read. The expected result is a fault, a message that says nothing was written, and a
// folder in the state the interference left it in.
TEST(FixedFile, WhateverStopsTheWriteLeavesTheFileAndNothingBesideIt) {
  struct tCase {
    const char* name;
    std::function<void(const std::string& path)> before;  // before the read
    std::function<void(const std::string& path)> after;   // between the read and the write
    tFault fault;
    tWriteSettings settings;
  };
  const auto none = [](const std::string&) {};
  // The first six cases disturb the file between the read and the write, and end in kChanged. The
  // read-only file, the second name and the empty backup suffix are in place from the start; the
  // read accepts them and the write refuses them.
  const std::vector<tCase> cases = {
      {"the same size of other bytes, its time set back",
       none,
       [](const std::string& path) {
         // Size and modification time end up as they were, so comparing those two would miss this
         // change. Byte 5 is the 'h' of "Chassis", after the 3 bytes of the mark, the bracket and
         // the 'C'.
         const uint64_t time = modifiedTime(path);
         std::string bytes = kOriginal;
         bytes[5] = '2';
         writeBytes(path, bytes);
         setModifiedTime(path, time);
       },
       tFault::kChanged,
       {}},
      {"more bytes",
       none,
       [](const std::string& path) { writeBytes(path, kOriginal + "y"); },
       tFault::kChanged,
       {}},
      {"its time only",
       none,
       [](const std::string& path) { setModifiedTime(path, modifiedTime(path) - 20000000); },
       tFault::kChanged,
       {}},
      {"another file in its place",
       none,
       [](const std::string& path) { replaceWith(path, kOriginal); },
       tFault::kChanged,
       {}},
      {"removed",
       none,
       [](const std::string& path) { std::remove(path.c_str()); },
       tFault::kChanged,
       {}},
      {"its mode changed", none, changeMode, tFault::kChanged, {}},
      {"read-only", makeReadOnly, none, tFault::kReadOnly, {}},
      {"a second name",
       [](const std::string& path) { makeHardLink(path, path + ".link"); },
       none,
       tFault::kHardLinks,
       {}},
      {"a backup without a suffix", none, none, tFault::kBadBackup, {true, ""}},
  };
  for (const tCase& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string folder = freshFolder("faults");
    const std::string path = folder + "/pxiesys.ini";
    writeBytes(path, kOriginal);
    test.before(path);
    std::string bytes;
    tFileVersion version;
    ASSERT_FALSE(readFileToFix(path, bytes, version).failed());
    EXPECT_EQ(bytes, kOriginal);
    test.after(path);
    // Taken after the interference, because a refused write must keep the other party's change and
    // not bring back the original. For the removed file this is an empty string and a folder
    // without the name.
    const std::string left = readBytes(path);
    const std::vector<std::string> names = folderNames(folder);
    const tFixStatus status = writeFixedFile(version, bytes, kFixed, test.settings);
    EXPECT_EQ(status.fault, test.fault) << status.message;
    EXPECT_NE(status.message.find("nothing written"), std::string::npos) << status.message;
    EXPECT_EQ(readBytes(path), left);
    EXPECT_EQ(folderNames(folder), names);
    // Undoes the read-only case before the next round's freshFolder removes the folder.
    makeWritable(path);
  }
}

// A refused read must also leave the caller's string alone, which the "kept" value shows.
TEST(FixedFile, OnlyARegularFileIsRead) {
  struct tCase {
    const char* name;
    std::string path;
    tFault fault;
  };
  const std::string folder = freshFolder("kinds");
  std::vector<tCase> cases = {
      {"a folder", folder, tFault::kNotRegular},
      {"a device", "/dev/null", tFault::kNotRegular},
      {"nothing", folder + "/missing.ini", tFault::kNotFound},
  };
#if !defined(_WIN32)
  // A plain blocking open of a FIFO for reading waits until a writer comes, so a read that did not
  // guard against this would hang the test here.
  ASSERT_EQ(mkfifo((folder + "/fifo").c_str(), 0644), 0);
  cases.push_back({"a FIFO without a writer", folder + "/fifo", tFault::kNotRegular});
#endif
  for (const tCase& test : cases) {
    SCOPED_TRACE(test.name);
    std::string bytes = "kept";
    tFileVersion version;
    const tFixStatus status = readFileToFix(test.path, bytes, version);
    EXPECT_EQ(status.fault, test.fault) << status.message;
    EXPECT_EQ(bytes, "kept");
  }
}

// The file itself can be read and written, but its folder takes no new file. The write must then
// be refused, with the file unchanged and nothing added to the folder.
TEST(FixedFile, AFolderThatRefusesNewFilesIsRefused) {
  // Natively the write runs as nobody, who must reach the folder.
  const tReachableFolder reachable("closed");
  // The closed folder is one level down, so that the reachable folder around it keeps its own
  // permissions.
  const std::string folder = reachable.path() + "/closed";
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  const std::string path = folder + "/pxiesys.ini";
  writeBytes(path, kOriginal);
  std::string bytes;
  tFileVersion version;
  ASSERT_FALSE(readFileToFix(path, bytes, version).failed());
  tFault fault = tFault::kNone;
#if defined(_WIN32)
  ASSERT_TRUE(SetFileAttributesA(folder.c_str(), FILE_ATTRIBUTE_READONLY));
  writeBytes(folder + "/probe", "");
  // An empty read alone would not tell a missing probe from an empty one; that the removal
  // succeeds shows the probe was made, and so that the attribute does not close the folder for
  // this user.
  if (readBytes(folder + "/probe").empty() && std::remove((folder + "/probe").c_str()) == 0) {
    SetFileAttributesA(folder.c_str(), FILE_ATTRIBUTE_NORMAL);
    GTEST_SKIP() << "this user writes into any folder (root under Wine)";
  }
  fault = writeFixedFile(version, bytes, kFixed, {}).fault;
  SetFileAttributesA(folder.c_str(), FILE_ATTRIBUTE_NORMAL);
#else
  // Root writes into any folder: the write runs as nobody, for whom only
  // the folder is closed. Exit statuses the faults do not take say why the
  // child could not try.
  constexpr int kNoUser = 99;
  constexpr int kUnreachable = 98;
  // Opens the file to all users, so that the folder's mode is the one thing in the way.
  ASSERT_EQ(chmod(path.c_str(), 0666), 0);
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  // The version was read before the chmod above. Without this line the write would find another
  // mode and answer kChanged, not the fault under test.
  version.mode = 0666;
  // Giving up root cannot be undone, so it happens in a child. The child leaves through _exit on
  // each path, which skips destructors; otherwise its copy of `reachable` would remove the folder
  // under the parent.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    // The group goes first: once the user is no longer root, setgid would be refused.
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(kNoUser);
    if (access(path.c_str(), R_OK | W_OK) != 0) _exit(kUnreachable);
    // The fault travels to the parent as the exit status, which holds 8 bits; its number must stay
    // clear of 98 and 99.
    _exit(static_cast<int>(writeFixedFile(version, bytes, kFixed, {}).fault));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Opened again before the checks below can leave the test, so that the destructor of `reachable`
  // can remove the contents.
  chmod(folder.c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_NE(WEXITSTATUS(status), kNoUser) << "cannot become nobody";
  if (WEXITSTATUS(status) == kUnreachable)
    GTEST_SKIP() << "nobody cannot reach the temporary folder " << reachable.path();
  fault = static_cast<tFault>(WEXITSTATUS(status));
#endif
  EXPECT_EQ(fault, tFault::kFolderNotWritable);
  EXPECT_EQ(readBytes(path), kOriginal);
  EXPECT_EQ(folderNames(folder), std::vector<std::string>{"pxiesys.ini"});
}

TEST(FixedFile, ReplacesTheFileWithItsModeAndLeavesNothingElse) {
  const std::string folder = freshFolder("replace");
  const std::string path = folder + "/pxiesys.ini";
  writeBytes(path, kOriginal);
#if !defined(_WIN32)
  // A mode unlike the 0600 that mkstemp gives a new file, so the check at the end shows that the
  // mode was carried over.
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
#endif
  std::string bytes;
  tFileVersion version;
  ASSERT_FALSE(readFileToFix(path, bytes, version).failed());
  const tFixStatus status = writeFixedFile(version, bytes, kFixed, {});
  ASSERT_FALSE(status.failed()) << status.message;
  EXPECT_EQ(readBytes(path), kFixed);
  // No temporary file and, as none was asked for, no backup.
  EXPECT_EQ(folderNames(folder), std::vector<std::string>{"pxiesys.ini"});
#if !defined(_WIN32)
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
#endif
  // The version read no longer describes the file: a second write of it is refused.
  EXPECT_EQ(writeFixedFile(version, bytes, kFixed, {}).fault, tFault::kChanged);
}

// Reads and writes through the link's path and expects the new bytes in the target, with no extra
// file left in the target's folder.
TEST(FixedFile, ALinkStaysAndItsTargetIsReplaced) {
  // Made by the test fixture fix.links, as the win32 flavour cannot make
  // the symlinks that Wine's users have.
  const std::string folder = std::string(QV_FIX_WORK_DIR) + "/links";
  const std::string link = folder + "/pxiesys.ini";
  const std::string target = folder + "/target/pxiesys.ini";
  // The test leaves other bytes in the target, so a second run without the fixture stops here.
  ASSERT_EQ(readBytes(target), kOriginal) << "run through ctest, whose fixture makes the link";
  std::string bytes;
  tFileVersion version;
  ASSERT_FALSE(readFileToFix(link, bytes, version).failed());
  const tFixStatus status = writeFixedFile(version, bytes, kFixed, {});
  ASSERT_FALSE(status.failed()) << status.message;
  EXPECT_EQ(readBytes(target), kFixed);
  // Still a link: what the target holds, it shows.
  writeBytes(target, kOther);
  // Had the write replaced the link by a regular file, this would still show the fixed bytes and
  // not the ones just put into the target.
  EXPECT_EQ(readBytes(link), kOther);
  EXPECT_EQ(folderNames(folder + "/target"), std::vector<std::string>{"pxiesys.ini"});
}

// The backup must carry the original bytes and also the original modification time, and it takes
// the place of an older backup of the same name.
TEST(FixedFile, ABackupKeepsTheFileAsItWas) {
  const std::string folder = freshFolder("backup");
  const std::string path = folder + "/pxiesys.ini";
  writeBytes(path, kOriginal);
  writeBytes(path + ".orig", "an older backup");
  // Moves the time into the past, by 30 ms or on Windows 3 s, so that a backup stamped with the
  // time of its making would differ.
  setModifiedTime(path, modifiedTime(path) - 30000000);
  // Read back rather than computed, since a file system may round the time it is given.
  const uint64_t time = modifiedTime(path);
  std::string bytes;
  tFileVersion version;
  ASSERT_FALSE(readFileToFix(path, bytes, version).failed());
  const tFixStatus status = writeFixedFile(version, bytes, kFixed, {true, ".orig"});
  ASSERT_FALSE(status.failed()) << status.message;
  EXPECT_EQ(readBytes(path), kFixed);
  EXPECT_EQ(readBytes(path + ".orig"), kOriginal);
  EXPECT_EQ(modifiedTime(path + ".orig"), time);
  EXPECT_EQ(folderNames(folder), (std::vector<std::string>{"pxiesys.ini", "pxiesys.ini.orig"}));
}

TEST(FixedFile, NamesUpToTheLongestThatAFolderTakes) {
  // The work's own files have short names whatever the file's; the backup's
  // is the file's and its suffix, refused before anything is made when the
  // folder would not take it.
  struct tCase {
    const char* name;
    size_t shorter;  // than the longest name
    const char* suffix;
    tFault fault;
  };
  // With a longest name of 255 bytes, a name 4 shorter has 251 and its ".bak" backup exactly 255,
  // which fits. A name 3 shorter has 252, its backup would need 256, and the write is refused.
  const std::vector<tCase> cases = {
    {"the longest name", 0, nullptr, tFault::kNone},
    {"a backup of the longest name", 4, ".bak", tFault::kNone},
#if !defined(_WIN32)
    // On Windows the whole path would pass MAX_PATH first.
    {"a backup one byte longer", 3, ".bak", tFault::kBadBackup},
#endif
  };
  for (const tCase& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string folder = freshFolder("names");
#if defined(_WIN32)
    // The whole path within MAX_PATH as the system gives it back (\\?\Z:
    // before it), with its NUL and the separator before the name.
    const size_t longest = std::min<size_t>(255, MAX_PATH - 8 - folder.size());
#else
    const size_t longest = 255;
#endif
    // The 4 is the length of ".ini": the longest name is 251 times 'n' and the ending, 255 in all.
    const std::string name = std::string(longest - test.shorter - 4, 'n') + ".ini";
    const std::string path = folder + "/" + name;
    writeBytes(path, kOriginal);
    std::string bytes;
    tFileVersion version;
    const tFixStatus read = readFileToFix(path, bytes, version);
    ASSERT_FALSE(read.failed()) << read.message << " (" << path.size() << " bytes)";
    tWriteSettings settings;
    // A null suffix in the table means that no backup is asked for, which differs from a backup
    // with an empty suffix, a fault of its own.
    settings.keepsBackup = test.suffix != nullptr;
    if (test.suffix) settings.backupSuffix = test.suffix;
    const tFixStatus status = writeFixedFile(version, bytes, kFixed, settings);
    EXPECT_EQ(status.fault, test.fault) << status.message;
    if (test.fault != tFault::kNone) {
      EXPECT_NE(status.message.find("nothing written"), std::string::npos) << status.message;
      EXPECT_EQ(readBytes(path), kOriginal);
      EXPECT_EQ(folderNames(folder), std::vector<std::string>{name});
      continue;
    }
    EXPECT_EQ(readBytes(path), kFixed);
    std::vector<std::string> names = {name};
    if (test.suffix) {
      EXPECT_EQ(readBytes(path + test.suffix), kOriginal);
      names.push_back(name + test.suffix);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(folderNames(folder), names);
  }
}

// Sets up two leftovers that must go and several lookalikes that must stay, then writes once. Each
// lookalike fails one condition for removal: the hash, the length of the unique part, being a
// regular file, being unlocked, or belonging to this user.
TEST(FixedFile, AWriteRemovesWhatAKilledWriteOfTheSameFileLeftAndNothingElse) {
  // What a killed run leaves: ".qvini-", the hash of the file's name, "-"
  // and the unique part of the flavour (mkstemp's six characters natively,
  // eight hex digits on Windows).
#if defined(_WIN32)
  const std::string unique = "0123abcd";
#else
  const std::string unique = "Ab12Cd";
#endif
  const std::string mine = ".qvini-" + nQVCommon::textHashHex("pxiesys.ini") + "-";
  const std::string folder = freshFolder("leftovers");
  const std::string path = folder + "/pxiesys.ini";
  writeBytes(path, kOriginal);
  // Two of them, so that a write which stops after removing the first is noticed.
  const std::vector<std::string> leftovers = {mine + unique,
                                              mine + std::string(unique.size(), 'f')};
  // The folder must stay last in this list, as the code below makes `kept.back()` a directory.
  std::vector<std::string> kept = {
      "pxiesys.ini",
      ".qvini-" + nQVCommon::textHashHex("other.ini") + "-" + unique,  // another file's
      mine + unique + "x",                                             // no such name
      mine + "dir" + unique.substr(3),                                 // a folder
  };
  for (const std::string& name : leftovers) writeBytes(folder + "/" + name, kOriginal);
  // Skips the first name, which is written already, and the last, which becomes a folder.
  for (size_t index = 1; index + 1 < kept.size(); ++index)
    writeBytes(folder + "/" + kept[index], kOriginal);
#if defined(_WIN32)
  ASSERT_TRUE(CreateDirectoryA((folder + "/" + kept.back()).c_str(), nullptr));
#else
  ASSERT_EQ(mkdir((folder + "/" + kept.back()).c_str(), 0700), 0);
  // A living run's file, which it holds locked.
  kept.push_back(mine + "held00");
  writeBytes(folder + "/" + kept.back(), kOriginal);
  const int held = open((folder + "/" + kept.back()).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  // A flock belongs to the open file description, so it also stands against the write below, which
  // runs in this same process but opens the file anew.
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  // Another user's.
  if (geteuid() == 0) {
    constexpr uid_t kNobody = 65534;
    kept.push_back(mine + "nobody");
    writeBytes(folder + "/" + kept.back(), kOriginal);
    ASSERT_EQ(chown((folder + "/" + kept.back()).c_str(), kNobody, kNobody), 0);
  }
#endif
  std::string bytes;
  tFileVersion version;
  ASSERT_FALSE(readFileToFix(path, bytes, version).failed());
  const tFixStatus status = writeFixedFile(version, bytes, kFixed, {});
  ASSERT_FALSE(status.failed()) << status.message;
  EXPECT_EQ(readBytes(path), kFixed);
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(folderNames(folder), kept);
#if !defined(_WIN32)
  // The lock has to last until the folder is compared; closing the descriptor releases it.
  close(held);
#endif
}

#if !defined(_WIN32)
// A file's extended attributes, each name and value, in name order.
std::vector<std::string> attributesOf(const std::string& path) {
  std::vector<std::string> attributes;
  char names[4096];
  // The names come back to back, each with its NUL. For "user.note" and "user.binary" the length
  // is 10 + 12 = 22, and `at` goes from 0 to 10 to 22. A failure gives -1 and the loop does not
  // run.
  const ssize_t length = listxattr(path.c_str(), names, sizeof names);
  EXPECT_GE(length, 0);
  for (ssize_t at = 0; at < length;) {
    const std::string name(names + at);
    at += static_cast<ssize_t>(name.size()) + 1;
    char value[4096];
    const ssize_t size = getxattr(path.c_str(), name.c_str(), value, sizeof value);
    EXPECT_GE(size, 0) << name;
    // The value is built from its size because it may hold NUL bytes; a failed read counts as size
    // 0, as -1 would turn into a huge length.
    attributes.push_back(name + "=" +
                         std::string(value, static_cast<size_t>(std::max<ssize_t>(size, 0))));
  }
  std::sort(attributes.begin(), attributes.end());
  return attributes;
}

// A POSIX ACL as the system keeps it: a version, then each entry's tag,
// permissions and id, little-endian.
std::string aclOf(const std::vector<std::vector<uint32_t>>& entries) {
  std::string bytes;
  // Puts the lowest byte first: 65534 in 4 bytes becomes FE FF 00 00.
  const auto put = [&bytes](uint32_t value, size_t size) {
    for (size_t index = 0; index < size; ++index) bytes += static_cast<char>(value >> (8 * index));
  };
  // The version takes 4 bytes and each entry 8, so the five entries of the test below make 44.
  put(2, 4);
  for (const std::vector<uint32_t>& entry : entries) {
    put(entry[0], 2);
    put(entry[1], 2);
    put(entry[2], 4);
  }
  return bytes;
}

// Compares the whole attribute lists of the new file and of the backup with the list taken before
// the write, the ACL among them.
TEST(FixedFile, TheNewFileAndItsBackupKeepItsExtendedAttributesAndItsAcl) {
  const std::string folder = freshFolder("attributes");
  const std::string path = folder + "/pxiesys.ini";
  writeBytes(path, kOriginal);
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  const std::string note = "kept";
  // Starts with a NUL and holds a byte that is not text, so a copy that treats values as C strings
  // would lose it; the length 3 must be given for the same reason.
  const std::string binary("\0\x01\xFF", 3);
  ASSERT_EQ(setxattr(path.c_str(), "user.note", note.data(), note.size(), 0), 0);
  ASSERT_EQ(setxattr(path.c_str(), "user.binary", binary.data(), binary.size(), 0), 0);
  // rw- for the owner, r-- for nobody and the group (and the mask), --- for others.
  constexpr uint32_t kAnyone = 0xFFFFFFFF;
  // The tags are, in order, the owner, a named user, the owning group, the mask and the others. An
  // entry that names no one carries the id 0xFFFFFFFF.
  const std::string acl = aclOf({{0x01, 6, kAnyone},
                                 {0x02, 4, 65534},
                                 {0x04, 4, kAnyone},
                                 {0x10, 4, kAnyone},
                                 {0x20, 0, kAnyone}});
  ASSERT_EQ(setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0), 0);
  const std::vector<std::string> attributes = attributesOf(path);
  // Makes sure that the file system stored and lists all three, as the comparisons below would
  // also pass on two empty lists.
  ASSERT_EQ(attributes.size(), 3u);
  std::string bytes;
  tFileVersion version;
  ASSERT_FALSE(readFileToFix(path, bytes, version).failed());
  const tFixStatus status = writeFixedFile(version, bytes, kFixed, {true, ".orig"});
  ASSERT_FALSE(status.failed()) << status.message;
  EXPECT_EQ(readBytes(path), kFixed);
  EXPECT_EQ(attributesOf(path), attributes);
  EXPECT_EQ(attributesOf(path + ".orig"), attributes);
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  // With an ACL the group bits of the mode show the mask, here r--, so the mode is still 0640.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}
#endif

}  // namespace
}  // namespace nFix
}  // namespace nQVIni
