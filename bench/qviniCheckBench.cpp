// qvini check against qvini get on the benchmark's files and on hostile
// ones (a header of a megabyte before hundreds of bad lines, a million joined
// repeats, 100 000 chassis): each command run as its own process, as people
// run it, round-robin, check in each of its formats; the medians of the wall
// time and the peak resident memory of each are compared. Check's targets:
// at most 3 times get's time and 2 times its peak memory on every file, in
// every format.
//   qviniCheckBench QVINI [--samples N] [--out FILE]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <malloc.h>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/benchFiles.h"

namespace {

struct tSample {
  double seconds;
  double peakMegabytes;
};

// One run of qvini with its output thrown away.
tSample runOnce(const std::string& qvini, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(qvini.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execv(qvini.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  struct rusage usage = {};
  wait4(child, &status, 0, &usage);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 127 || WEXITSTATUS(status) == 2) {
    std::cerr << "qviniCheckBench: " << qvini << " did not run\n";
    std::exit(1);
  }
  return {seconds, usage.ru_maxrss / 1024.0};
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct tShape {
  std::string label;
  std::string bytes;
  std::string section;
  std::string key;
};

// One section whose header names a megabyte, then `lines` lines the loader
// skips: each bad line's finding names the section.
std::string longHeaderThenBadLines(size_t nameBytes, int lines) {
  std::string text = "[" + std::string(nameBytes, 'S') + "]\n";
  for (int i = 0; i < lines; ++i) text += "bad line " + std::to_string(i) + "\n";
  return text + "k=v\n";
}

// `count` tags that the section holds twice once their runs are joined.
std::string joinedRepeats(int count) {
  std::string text = "[S]\n";
  for (int i = 0; i < count; ++i) {
    const std::string tag = "K" + std::to_string(i);
    text += tag + " Line1=a\n" + tag + "=b\n";
  }
  return text;
}

struct tFormat {
  const char* label;
  const char* option;  // null for the text form
};
constexpr tFormat kFormats[] = {{"text", nullptr}, {"--json", "--json"}, {"--sarif", "--sarif"}};
constexpr size_t kFormatCount = sizeof kFormats / sizeof kFormats[0];

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: qviniCheckBench QVINI [--samples N] [--out FILE]\n";
    return 2;
  }
  const std::string qvini = argv[1];
  int samples = 5;
  std::string out;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--samples") samples = std::max(1, std::atoi(argv[i + 1]));
    if (option == "--out") out = argv[i + 1];
  }
  std::vector<tShape> shapes;
  for (int n : {1, 64, 1024, 3435})
    shapes.push_back({std::to_string(n) + " chassis", nBench::systemDescription(n), "Chassis1Slot1",
                      "AddressInfo"});
  for (int n : {1000, 10000, 100000})
    shapes.push_back({"one section of " + std::to_string(n) + " items", nBench::oneSection(n),
                      "Items", "Item" + std::to_string(n)});
  shapes.push_back(
      {"a 1 MB header, then 400 bad lines", longHeaderThenBadLines(1 << 20, 400), "S", "k"});
  shapes.push_back({"1 M joined repeats", joinedRepeats(1000000), "S", "K0"});
  shapes.push_back(
      {"100 000 chassis", nBench::chassisWithOneAddress(100000), "Chassis1Slot1", "AddressInfo"});

  std::vector<std::unique_ptr<nBench::tBenchFile>> files;
  for (size_t i = 0; i < shapes.size(); ++i)
    files.push_back(std::make_unique<nBench::tBenchFile>(
        "qvini-check-" + std::to_string(i) + ".ini", shapes[i].bytes));
  // A child starts as a copy of this process, and its peak counts that
  // copy: keep it small, with the freed texts given back to the system.
  for (tShape& shape : shapes) std::string().swap(shape.bytes);
  malloc_trim(0);
  std::vector<std::vector<tSample>> get(shapes.size());
  std::vector<std::vector<std::vector<tSample>>> check(
      shapes.size(), std::vector<std::vector<tSample>>(kFormatCount));
  for (int round = 0; round < samples; ++round)
    for (size_t i = 0; i < shapes.size(); ++i) {
      get[i].push_back(runOnce(qvini, {"get", files[i]->path(), shapes[i].section, shapes[i].key}));
      for (size_t f = 0; f < kFormatCount; ++f) {
        std::vector<std::string> arguments = {"check"};
        if (kFormats[f].option) arguments.push_back(kFormats[f].option);
        arguments.push_back(files[i]->path());
        check[i][f].push_back(runOnce(qvini, arguments));
      }
    }

  std::ostringstream table;
  table << "| file | size | format | get | check | check / get, time | get, peak | check, peak | "
           "check / get, peak |\n|---|---|---|---|---|---|---|---|---|\n";
  bool met = true;
  for (size_t i = 0; i < shapes.size(); ++i) {
    std::vector<double> getTimes, getPeaks;
    for (const tSample& s : get[i])
      getTimes.push_back(s.seconds), getPeaks.push_back(s.peakMegabytes);
    const double gt = median(getTimes), gp = median(getPeaks);
    for (size_t f = 0; f < kFormatCount; ++f) {
      std::vector<double> checkTimes, checkPeaks;
      for (const tSample& s : check[i][f])
        checkTimes.push_back(s.seconds), checkPeaks.push_back(s.peakMegabytes);
      const double ct = median(checkTimes), cp = median(checkPeaks);
      met = met && ct <= 3 * gt && cp <= 2 * gp;
      char row[512];
      std::snprintf(row, sizeof row,
                    "| %s | %.1f KB | %s | %.3f s | %.3f s | %.2f× | %.1f MB | %.1f MB | %.2f× |\n",
                    shapes[i].label.c_str(), files[i]->size() / 1000.0, kFormats[f].label, gt, ct,
                    ct / gt, gp, cp, cp / gp);
      table << row;
    }
  }
  table << "\n"
        << (met ? "Targets met" : "Targets NOT met")
        << ": check within 3× the time and 2× the peak memory of get on every file, in every "
           "format (medians of "
        << samples << " runs).\n";
  std::cout << table.str();
  if (!out.empty()) std::ofstream(out) << table.str();
  return 0;
}
