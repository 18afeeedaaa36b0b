// qvini check against qvini get on the benchmark's files: each command run
// as its own process, as people run it, round-robin; the medians of the wall
// time and the peak resident memory of each are compared. Check's targets:
// at most 3 times get's time and 2 times its peak memory on every file.
//   qviniCheckBench QVINI [--samples N] [--out FILE]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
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

  std::vector<std::unique_ptr<nBench::tBenchFile>> files;
  for (size_t i = 0; i < shapes.size(); ++i)
    files.push_back(std::make_unique<nBench::tBenchFile>(
        "qvini-check-" + std::to_string(i) + ".ini", shapes[i].bytes));
  // A child starts as a copy of this process: keep it small.
  for (tShape& shape : shapes) std::string().swap(shape.bytes);
  std::vector<std::vector<tSample>> get(shapes.size()), check(shapes.size());
  for (int round = 0; round < samples; ++round)
    for (size_t i = 0; i < shapes.size(); ++i) {
      get[i].push_back(runOnce(qvini, {"get", files[i]->path(), shapes[i].section, shapes[i].key}));
      check[i].push_back(runOnce(qvini, {"check", files[i]->path()}));
    }

  std::ostringstream table;
  table << "| file | size | get | check | check / get, time | get, peak | check, peak | check "
           "/ get, peak |\n|---|---|---|---|---|---|---|---|\n";
  bool met = true;
  for (size_t i = 0; i < shapes.size(); ++i) {
    std::vector<double> getTimes, checkTimes, getPeaks, checkPeaks;
    for (const tSample& s : get[i])
      getTimes.push_back(s.seconds), getPeaks.push_back(s.peakMegabytes);
    for (const tSample& s : check[i])
      checkTimes.push_back(s.seconds), checkPeaks.push_back(s.peakMegabytes);
    const double gt = median(getTimes), ct = median(checkTimes);
    const double gp = median(getPeaks), cp = median(checkPeaks);
    met = met && ct <= 3 * gt && cp <= 2 * gp;
    char row[512];
    std::snprintf(
        row, sizeof row, "| %s | %.1f KB | %.3f s | %.3f s | %.2f× | %.1f MB | %.1f MB | %.2f× |\n",
        shapes[i].label.c_str(), files[i]->size() / 1000.0, gt, ct, ct / gt, gp, cp, cp / gp);
    table << row;
  }
  table << "\n"
        << (met ? "Targets met" : "Targets NOT met")
        << ": check within 3× the time and 2× the peak memory of get on every file (medians of "
        << samples << " runs).\n";
  std::cout << table.str();
  if (!out.empty()) std::ofstream(out) << table.str();
  return 0;
}
