// qvini fix's whole work on hostile files at growing sizes, beside qvini
// check on the same file, in one process with Google Benchmark: the read,
// the fixes, the loads that judge each pass, the findings left and the
// diff, written to a stream that throws the bytes away. A cost that grows
// faster than the file shows as a time per byte that grows with the size.
#include <benchmark/benchmark.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "bench/benchFiles.h"
#include "tools/qvini/qviniFix.h"
#include "tools/qvini/qviniCheck.h"

namespace {

// Takes every byte and keeps none.
class tNullBuffer : public std::streambuf {
 protected:
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
  int overflow(int c) override { return c; }
};

struct tShape {
  const char* label;
  bool bringUp;
  std::string (*bytes)(int count);
  std::vector<int> counts;
};

// Headers one letter off: a bring-up fix each.
std::string nearMissHeaders(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i)
    text += "[Chasis" + std::to_string(i) + "Slot1]\nAddressInfo=PCI::" + std::to_string(i) +
            "::0::0\n";
  return text;
}

// One item set again and again: a replaced-item fix for each setting.
std::string oneItemSetAgain(int count) {
  std::string text = "[Chassis1Slot1]\n";
  for (int i = 0; i < count; ++i) text += "AddressInfo=PCI::" + std::to_string(i) + "::0::0\n";
  return text;
}

// Two sections repeated in turn: a merged-section fix for each repeat.
std::string repeatedSections(int count) {
  std::string text = "[Chassis1Slot1]\nAddressInfo=PCI::1::0::0\n";
  for (int i = 0; i < count; ++i)
    text += "[Other" + std::to_string(i % 2) + "]\nk" + std::to_string(i) + "=v\n";
  return text;
}

// NUL bytes, every other one ending a line.
std::string nulBytes(int count) {
  std::string text = "[Chassis1Slot1]\nAddressInfo=PCI::1::0::0\n[S]\n";
  for (int i = 0; i < count; ++i) {
    text += "k" + std::to_string(i) + "=v";
    text += '\0';
    if (i % 2 != 0) text += '\n';
  }
  return text;
}

// CR LF, LF and a lone CR in turn: one fix for all.
std::string mixedLineEnds(int count) {
  static const char* const kEnds[] = {"\r\n", "\n", "\r"};
  std::string text = "[Chassis1Slot1]\r\nAddressInfo=PCI::1::0::0\r\n[S]\r\n";
  for (int i = 0; i < count; ++i) text += "k" + std::to_string(i) + "=v" + kEnds[i % 3];
  return text;
}

void runOne(benchmark::State& state, const nBench::tBenchFile* file, bool fix, bool bringUp) {
  tNullBuffer buffer;
  std::ostream out(&buffer);
  nQVIni::tQviniOptions options;
  options.positional = {file->path()};
  options.writesDiff = true;
  options.bringUp = bringUp;
  for (auto _ : state) {
    bool wrote = false;
    const int status =
        fix ? nQVIni::runFix(options, out, out, wrote) : nQVIni::runCheck(options, out);
    benchmark::DoNotOptimize(status);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file->size()));
}

}  // namespace

int main(int argc, char** argv) {
  const tShape shapes[] = {
      {"near-miss headers", true, nearMissHeaders, {2000, 8000, 32000}},
      {"one item set again", false, oneItemSetAgain, {2000, 20000, 200000}},
      {"repeated sections", false, repeatedSections, {1000, 10000, 100000}},
      {"NUL bytes", false, nulBytes, {1000, 10000, 100000}},
      {"mixed line ends", false, mixedLineEnds, {1000, 10000, 100000}},
      {"chassis", true, nBench::chassisWithOneAddress, {10000, 100000}},
  };
  std::vector<std::unique_ptr<nBench::tBenchFile>> files;
  for (const tShape& shape : shapes)
    for (const int count : shape.counts) {
      files.push_back(std::make_unique<nBench::tBenchFile>(
          "fix-" + std::to_string(files.size()) + ".ini", shape.bytes(count)));
      const nBench::tBenchFile* file = files.back().get();
      const std::string name = std::string(shape.label) + " " + std::to_string(count);
      benchmark::RegisterBenchmark(("check: " + name).c_str(), runOne, file, false, false)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(((shape.bringUp ? "fix --bring-up: " : "fix: ") + name).c_str(),
                                   runOne, file, true, shape.bringUp)
          ->Unit(benchmark::kMillisecond);
    }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
