// The INI loader over system description files of growing size: the cost a
// chassis initialization pays to read pxiesys.ini, and the line parse alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "ini/iniDocument.h"
#include "ini/iniLoad.h"
#include "ini/iniParse.h"

namespace {

// A system of the given number of chassis, each with its description and
// every one of its slots described, as the configuration utility writes it.
std::string systemDescription(int chassisCount) {
  std::string text = "\xEF\xBB\xBF; PXI Express system description\r\n[System]\r\nFormat = 3.2\r\n";
  for (int c = 1; c <= chassisCount; ++c) {
    text += "[Chassis" + std::to_string(c) + "]\r\nModel = 7730\r\nSlots = 18\r\n";
    for (int s = 1; s <= 18; ++s) {
      text += "[Chassis" + std::to_string(c) + "Slot" + std::to_string(s) + "]\r\n";
      text += "Module = slot module " + std::to_string(s) + "\r\n";
      text += "AddressInfo = PCI::" + std::to_string(c * 20 + s) + "::0::0;chassis " +
              std::to_string(c) + "\r\n";
      text += "Description Line1 = \"part one \"\r\nDescription Line2 = part two\r\n";
    }
  }
  return text;
}

class tSystemFileOnDisk {
 public:
  explicit tSystemFileOnDisk(int chassisCount)
      : _path((std::filesystem::temp_directory_path() /
               ("qv7730-bench-" + std::to_string(chassisCount) + ".ini"))
                  .string()) {
    std::ofstream(_path, std::ios::binary) << systemDescription(chassisCount);
    _size = std::filesystem::file_size(_path);
  }
  ~tSystemFileOnDisk() { std::remove(_path.c_str()); }
  const char* path() const { return _path.c_str(); }
  std::uintmax_t size() const { return _size; }

 private:
  std::string _path;
  std::uintmax_t _size;
};

void loadSystemDescription(benchmark::State& state) {
  const tSystemFileOnDisk file(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    tIniDocument* document = iniCreateDocument();
    const int32_t result = iniLoadFile(document, file.path());
    benchmark::DoNotOptimize(result);
    iniDisposeDocument(document);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(loadSystemDescription)->Arg(1)->Arg(4)->Arg(16)->Arg(64);

// Load and look up, as the initialization hook does, for the last chassis.
void loadAndLookUp(benchmark::State& state) {
  const int chassisCount = static_cast<int>(state.range(0));
  const tSystemFileOnDisk file(chassisCount);
  const std::string section = "Chassis" + std::to_string(chassisCount) + "Slot1";
  for (auto _ : state) {
    tIniDocument* document = iniCreateDocument();
    iniLoadFile(document, file.path());
    tIniItem* item = iniFindItem(iniFindSection(document, section.c_str()), document->caseSensitive,
                                 "AddressInfo");
    benchmark::DoNotOptimize(item);
    iniDisposeDocument(document);
  }
}
BENCHMARK(loadAndLookUp)->Arg(4)->Arg(64);

void parseItemLine(benchmark::State& state) {
  const char line[] = "   AddressInfo = PCI::4::0::0;upstream port of the controller  ";
  char name[sizeof line], tag[sizeof line], value[sizeof line];
  for (auto _ : state) {
    benchmark::DoNotOptimize(iniParseLine(0, line, name, tag, value));
  }
}
BENCHMARK(parseItemLine);

}  // namespace

BENCHMARK_MAIN();
