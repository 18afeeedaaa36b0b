// GetWindowsDirectoryA answers the text the harness configured, with the
// buffer rules of Windows.
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include "platform/win/qvWindows.h"
#include "platform/win/qvwinObserver.h"

namespace {

struct tWindowsDirectory {
  std::mutex lock;
  bool isSet = false;
  std::string text;
  std::atomic<uint32_t> calls{0};
};

tWindowsDirectory& windowsDirectory() {
  static tWindowsDirectory* const directory = new tWindowsDirectory;
  return *directory;
}

}  // namespace

void nQVWINObserver::setWindowsDirectory(const char* directory) {
  tWindowsDirectory& state = windowsDirectory();
  std::lock_guard<std::mutex> guard(state.lock);
  state.isSet = directory != nullptr;
  state.text = directory ? directory : "";
}

uint32_t nQVWINObserver::windowsDirectoryCount() { return windowsDirectory().calls.load(); }

extern "C" UINT GetWindowsDirectoryA(LPSTR buffer, UINT size) {
  tWindowsDirectory& state = windowsDirectory();
  ++state.calls;
  std::lock_guard<std::mutex> guard(state.lock);
  if (!state.isSet) return 0;
  const UINT length = static_cast<UINT>(state.text.size());
  // Too small a buffer: the size needed, terminator included, and nothing
  // written.
  if (!buffer || size <= length) return length + 1;
  std::memcpy(buffer, state.text.c_str(), length + 1);
  return length;
}
