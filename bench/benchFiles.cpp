/*
 * Builds INI text in memory from fixed arithmetic, with no clock or random source, so equal
 * arguments give equal bytes at every run. The generators return a string, and tBenchFile puts
 * such a string on disk for as long as the object lives, so a benchmark must keep the object until
 * its last read.
 */
#include "bench/benchFiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#if defined(_WIN32)
#include <process.h>
#else
#include <unistd.h>
#endif

namespace nBench {

namespace {
const char* const kModules[] = {"system controller",  "remote link, upstream", "digitizer",
                                "waveform generator", "switch matrix",         "timing and sync"};

void slotSection(std::string& text, int chassis, int slot, bool slips) {
  const std::string c = std::to_string(chassis);
  const std::string s = std::to_string(slot);
  // Chassis 1 slot 1 gives (7 + 3) % 4 = 2, so Device and Serial Number follow the three fixed
  // items, five in all.
  const int extra = (chassis * 7 + slot * 3) % 4;  // 3 to 6 items
  text += "[Chassis" + c + "Slot" + s + "]\r\n";
  text += std::string("Module = ") + kModules[(chassis + slot) % 6] + "\r\n";
  // Slots stop at 18, below the factor 20, so no two slots share a number: chassis 1 ends at 38,
  // chassis 2 starts at 41.
  text += std::string(slips ? "AdressInfo" : "AddressInfo") +
          " = PCI::" + std::to_string(chassis * 20 + slot) + "::0::0;slot " + s + " of chassis " +
          c + "\r\n";
  text += "Bus = " + std::to_string(chassis * 20 + slot) + "\r\n";
  if (extra >= 1) text += "Device = " + std::to_string(slot % 32) + "\r\n";
  if (extra >= 2)
    text += "Serial Number = 02B" + std::to_string(100000 + chassis * 18 + slot) + "\r\n";
  if (extra >= 3) text += "Description = \"calibrated module, bench " + c + "\"\r\n";
  text += "\r\n";
}

long processNumber() {
#if defined(_WIN32)
  return static_cast<long>(_getpid());
#else
  return static_cast<long>(getpid());
#endif
}
}  // namespace

std::string systemDescription(int chassisCount, bool slipEach) {
  // The semicolon also ends the escape \xBF; a hex digit in its place would be read as part of it.
  std::string text =
      "\xEF\xBB\xBF; PXI Express system description\r\n"
      "; Kept by the system configuration utility; edit with care.\r\n\r\n"
      "[System]\r\nFormat = 3.2\r\nChassis Count = " +
      std::to_string(chassisCount) + "\r\nController = embedded\r\n\r\n";
  for (int c = 1; c <= chassisCount; ++c) {
    const std::string n = std::to_string(c);
    text += "; Chassis " + n + "\r\n[Chassis" + n + "]\r\nModel = 7730\r\nSerial Number = 01A" +
            std::to_string(400000 + c) + "\r\nSlots = 18\r\nTrigger Bus Count = 3\r\n\r\n";
    for (int s = 1; s <= 18; ++s) slotSection(text, c, s, slipEach && s == 1);
  }
  return text;
}

std::string oneSection(int itemCount) {
  std::string text = "[Items]\r\n";
  // Numbering from 1 makes Item1000 the last line of a 1000-item section, so looking it up passes
  // every other item.
  for (int k = 1; k <= itemCount; ++k) {
    const std::string n = std::to_string(k);
    text += "Item" + n + " = value " + n + "\r\n";
  }
  return text;
}

std::string chassisWithOneAddress(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i)
    text += "[Chassis" + std::to_string(i) + "Slot1]\nAddressInfo=PCI::" + std::to_string(i) +
            "::0::0\n";
  return text;
}

// The process's number in the file's name: benchmarks that run side by side
// must not remove each other's files.
tBenchFile::tBenchFile(const std::string& name, const std::string& bytes)
    : _path((std::filesystem::temp_directory_path() /
             ("qv7730-bench-" + std::to_string(processNumber()) + "-" + name + ".ini"))
                .string()),
      _size(bytes.size()) {
  // Binary mode keeps Windows from turning each LF into CR LF. The unnamed stream closes at the
  // end of this statement, before any reader opens the path.
  std::ofstream(_path, std::ios::binary) << bytes;
}

tBenchFile::~tBenchFile() { std::remove(_path.c_str()); }

}  // namespace nBench
