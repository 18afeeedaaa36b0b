// FindFirstFileA for one named file: no wildcards, no enumeration. The
// search handle exists only so that FindClose has something to take back.
#include <sys/stat.h>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include "platform/win/qvwinInternal.h"
#include "platform/win/qvwinObserver.h"
#include "platform/win/tHandleRegistry.h"

namespace {

const DWORD kAttributeReadOnly = 0x01;
const DWORD kAttributeDirectory = 0x10;
const DWORD kAttributeArchive = 0x20;

// Seconds from 1601-01-01 (where FILETIME counts from) to 1970-01-01.
const uint64_t kEpochDifference = 11644473600ull;

struct tSearch {
  std::string path;
};

std::atomic<uint32_t> gFindCalls{0};
std::atomic<bool> gFindFails{false};

// Never destroyed: modules may close searches while the process exits.
nQVWINInternal::tHandleRegistry<tSearch>& searches() {
  static auto* const state = new nQVWINInternal::tHandleRegistry<tSearch>;
  return *state;
}

// 100 ns ticks since 1601; times before 1601 cannot be told and give 0.
FILETIME fileTimeOf(const struct timespec& time) {
  uint64_t ticks = 0;
  if (time.tv_sec >= -static_cast<int64_t>(kEpochDifference)) {
    ticks = (static_cast<uint64_t>(time.tv_sec + static_cast<int64_t>(kEpochDifference))) *
                10000000ull +
            static_cast<uint64_t>(time.tv_nsec) / 100;
  }
  FILETIME result;
  result.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFu);
  result.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  return result;
}

std::string lastComponent(const std::string& path) {
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  const size_t slash = trimmed.find_last_of('/');
  return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

}  // namespace

uint32_t nQVWINObserver::findFirstFileCount() { return gFindCalls.load(); }

void nQVWINObserver::setFindFirstFileFails(bool fails) { gFindFails = fails; }

namespace {

HANDLE findOne(LPCSTR path, WIN32_FIND_DATAA* data) {
  if (!path || !data) {
    nQVWINInternal::setLastError(nQVWINInternal::kErrorInvalidParameter);
    return INVALID_HANDLE_VALUE;
  }
  if (gFindFails.load()) {
    nQVWINInternal::setLastError(nQVWINInternal::kErrorFileNotFound);
    return INVALID_HANDLE_VALUE;
  }
  const std::string hostPath = nQVWINObserver::mapPath(path);
  struct stat info;
  if (stat(hostPath.c_str(), &info) != 0) {
    // A folder on the way that cannot be searched is denied, as on Windows:
    // the file may be there.
    nQVWINInternal::setLastError(errno == ENOTDIR  ? nQVWINInternal::kErrorPathNotFound
                                 : errno == EACCES ? nQVWINInternal::kErrorAccessDenied
                                                   : nQVWINInternal::kErrorFileNotFound);
    return INVALID_HANDLE_VALUE;
  }

  std::memset(data, 0, sizeof(*data));
  data->dwFileAttributes = S_ISDIR(info.st_mode) ? kAttributeDirectory : kAttributeArchive;
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
    data->dwFileAttributes |= kAttributeReadOnly;
  // The host keeps no creation time; the status change time is the nearest.
  data->ftCreationTime = fileTimeOf(info.st_ctim);
  data->ftLastAccessTime = fileTimeOf(info.st_atim);
  data->ftLastWriteTime = fileTimeOf(info.st_mtim);
  const uint64_t size = static_cast<uint64_t>(info.st_size);
  data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  data->nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
  const std::string name = lastComponent(hostPath);
  std::strncpy(data->cFileName, name.c_str(), MAX_PATH - 1);

  // Owned here until the registry holds it: making the registry, or noting
  // the search in it, may run out of memory.
  std::unique_ptr<tSearch> search(new tSearch{hostPath});
  if (!searches().add(search.get())) throw std::bad_alloc();
  return search.release();
}

}  // namespace

extern "C" HANDLE FindFirstFileA(LPCSTR path, WIN32_FIND_DATAA* data) {
  ++gFindCalls;
  // Short of memory the search fails as Windows's would; nothing throws
  // into the caller.
  try {
    return findOne(path, data);
  } catch (const std::bad_alloc&) {
    nQVWINInternal::setLastError(nQVWINInternal::kErrorNotEnoughMemory);
    return INVALID_HANDLE_VALUE;
  }
}

extern "C" BOOL FindClose(HANDLE handle) {
  tSearch* search = static_cast<tSearch*>(handle);
  if (!searches().remove(search)) {
    nQVWINInternal::setLastError(nQVWINInternal::kErrorInvalidHandle);
    return FALSE;
  }
  delete search;
  return TRUE;
}
