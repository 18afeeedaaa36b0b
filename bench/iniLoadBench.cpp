// The INI loader over system description files of growing size: the cost a
// chassis initialization pays to read pxiesys.ini, and the line parse alone.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/benchFiles.h"
#include "ini/ini.h"

namespace {

void loadSystemDescription(benchmark::State& state) {
  const int chassisCount = static_cast<int>(state.range(0));
  const nBench::tBenchFile file("load-" + std::to_string(chassisCount),
                                nBench::systemDescription(chassisCount));
  for (auto _ : state) {
    tIniDocument* document = iniCreateDocument();
    const int32_t result = iniLoadFile(document, file.path().c_str());
    benchmark::DoNotOptimize(result);
    iniDisposeDocument(document);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(loadSystemDescription)->Arg(1)->Arg(4)->Arg(16)->Arg(64);

// Load and look up, as the initialization hook does, for the last chassis.
void loadAndLookUp(benchmark::State& state) {
  const int chassisCount = static_cast<int>(state.range(0));
  const nBench::tBenchFile file("lookup-" + std::to_string(chassisCount),
                                nBench::systemDescription(chassisCount));
  const std::string section = "Chassis" + std::to_string(chassisCount) + "Slot1";
  for (auto _ : state) {
    tIniDocument* document = iniCreateDocument();
    iniLoadFile(document, file.path().c_str());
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
