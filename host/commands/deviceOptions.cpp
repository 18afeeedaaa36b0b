#include "host/commands/deviceOptions.h"

#include <string>

#include "common/optionNumbers.h"
#include "platform/win/qvWindows.h"
#include "systemFile/systemFileRule.h"
#include "common/inputFile.h"
#if !defined(_WIN32)
#include "platform/win/qvwinObserver.h"
#endif

namespace nQVHost {

namespace {

#if defined(_WIN32)
const char kWindowsDirectoryHelp[] =
    "taken by native builds only: this build reads\n"
    "the real Windows directory, which under Wine is\n"
    "drive_c/windows of the prefix (WINEPREFIX):\n"
    "copy %FILE% there";
#else
const char kWindowsDirectoryHelp[] =
    "the Windows directory, where the hook reads\n"
    "%FILE%: fewer than 260 characters, the\n"
    "most a Windows directory has";
#endif

}  // namespace

void declareDeviceOptions(tHostCommandLine& line) {
  line.valueOption("--windows-dir", "DIR", kWindowsDirectoryHelp);
  line.valueOption("--chassis", "N", "the chassis the device sits in (default 1)");
}

// Chassis numbers are read as signed or unsigned 32-bit values: the slot map
// gives a signed number that the hook uses as unsigned.
bool chassisOption(tHostCommandLine& line, int32_t& chassis) {
  int64_t number = 1;
  const std::string text = line.text("--chassis", "1");
  if (!nQVCommon::parseSigned(text, INT32_MIN, UINT32_MAX, number)) {
    line.usageError("bad number for --chassis: " + text);
    return false;
  }
  chassis = static_cast<int32_t>(static_cast<uint32_t>(number));
  return true;
}

// Natively the harness sets the Windows directory; the Windows build uses
// the system's own and takes no directory.
bool windowsDirectoryOption(tHostCommandLine& line) {
  if (!line.has("--windows-dir")) return true;
#if defined(_WIN32)
  line.usageError(
      "--windows-dir is taken by native builds only: this build reads the real Windows "
      "directory (under Wine, drive_c/windows of the prefix)");
  return false;
#else
  const std::string directory = line.text("--windows-dir", "");
  // The hook asks for the Windows directory in a buffer of MAX_PATH bytes,
  // its terminator included; a longer one leaves it with none at all.
  if (directory.size() >= MAX_PATH) {
    line.usageError("--windows-dir has " + std::to_string(directory.size()) +
                    " characters: a Windows directory the hook can read has at most " +
                    std::to_string(MAX_PATH - 1));
    return false;
  }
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
  const std::string kind = nQVCommon::specialFileKind(path);
  if (kind.empty()) return true;
  report.error(path + " is " + kind + ", not a system description file");
  return false;
}

}  // namespace nQVHost
