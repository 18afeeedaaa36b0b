#include "host/deviceOptions.h"

#include <string>

#include "platform/win/qvWindows.h"
#include "systemFile/systemFileRule.h"
#include "tools/common/inputFile.h"
#if !defined(_WIN32)
#include "platform/win/qvwinObserver.h"
#endif

namespace nQVHost {

// Chassis numbers are read as signed or unsigned 32-bit values: the slot map
// gives a signed number that the hook uses as unsigned.
bool chassisOption(tOptions& options, int32_t& chassis) {
  int64_t number = 1;
  const std::string text = options.text("--chassis", "1");
  if (!parseNumber(text, true, INT32_MIN, UINT32_MAX, number)) return false;
  chassis = static_cast<int32_t>(static_cast<uint32_t>(number));
  return true;
}

// Natively the harness sets the Windows directory; the Windows build uses
// the system's own and takes no directory.
bool windowsDirectoryOption(tCommandLine& line) {
  if (!line.options().has("--windows-dir")) return true;
#if defined(_WIN32)
  line.usageError(
      "--windows-dir is taken by native builds only: this build reads the real Windows "
      "directory (under Wine, drive_c/windows of the prefix)");
  return false;
#else
  const std::string directory = line.options().text("--windows-dir", "");
  nQVWINObserver::setWindowsDirectory(directory.c_str());
  return true;
#endif
}

bool systemFileIsReadable(tReport& report) {
  char directory[MAX_PATH + 1] = {};
  const UINT length = GetWindowsDirectoryA(directory, sizeof directory);
  const std::string windowsPath = std::string(directory, length < sizeof directory ? length : 0) +
                                  "\\" + nQVSystemFile::kFileName;
#if defined(_WIN32)
  const std::string& path = windowsPath;
#else
  const std::string path = nQVWINObserver::mapPath(windowsPath.c_str());
#endif
  const std::string kind = nQVTools::specialFileKind(path);
  if (kind.empty()) return true;
  report.error(path + " is " + kind + ", not a system description file");
  return false;
}

}  // namespace nQVHost
