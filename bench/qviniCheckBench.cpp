// qvini check against qvini get on the benchmark's files, clean and with
// about one finding per chassis, and on hostile ones (a header of a megabyte
// before hundreds of bad lines, a million joined repeats, 100 000 chassis):
// each command run as its own process, as people run it, round-robin, check
// in each of its formats, and qvini fix --diff beside them; the medians of
// the wall time and the peak resident memory of each are compared. The
// targets: check within 1.5 times get's time and peak memory in text and
// JSON, 2 times its time in SARIF; on the hostile files within 2 times both
// in every format; fix --diff within 1.5 times get's time on a clean file;
// fix --bring-up --diff within 3 times check's on a file with a finding per
// chassis, its time per chassis at the most chassis within 1.2 times that
// at 1024.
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
  bool hostile = false;
  bool clean = true;   // fix --diff finds nothing to do
  bool slips = false;  // a finding per chassis that fix --bring-up repairs
  int chassis = 0;     // for the time per chassis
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

// The commands compared with get, check first in each of its formats.
struct tCommand {
  const char* label;
  std::vector<std::string> arguments;  // before the file
};
const tCommand kCommands[] = {{"check", {"check"}},
                              {"check --json", {"check", "--json"}},
                              {"check --sarif", {"check", "--sarif"}},
                              {"fix --diff", {"fix", "--diff"}},
                              {"fix --bring-up --diff", {"fix", "--bring-up", "--diff"}}};
constexpr size_t kCommandCount = sizeof kCommands / sizeof kCommands[0];
constexpr size_t kCheckText = 0;
constexpr size_t kSarif = 2;
constexpr size_t kFixDiff = 3;
constexpr size_t kFixBringUp = 4;

// fix runs on the files of the benchmark, not on the hostile ones; --diff
// alone on the clean ones, --bring-up on those with a finding per chassis.
bool runs(const tShape& shape, size_t command) {
  if (command == kFixDiff) return !shape.hostile && shape.clean;
  if (command == kFixBringUp) return shape.slips;
  return true;
}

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
                      "AddressInfo", false, true, false, n});
  for (int n : {1, 64, 1024, 3435})
    shapes.push_back({std::to_string(n) + " chassis, a finding each",
                      nBench::systemDescription(n, true), "Chassis1Slot1", "Bus", false, false,
                      true, n});
  for (int n : {1000, 10000, 100000})
    shapes.push_back({"one section of " + std::to_string(n) + " items", nBench::oneSection(n),
                      "Items", "Item" + std::to_string(n)});
  shapes.push_back(
      {"a 1 MB header, then 400 bad lines", longHeaderThenBadLines(1 << 20, 400), "S", "k", true});
  shapes.push_back({"1 M joined repeats", joinedRepeats(1000000), "S", "K0", true});
  shapes.push_back({"100 000 chassis", nBench::chassisWithOneAddress(100000), "Chassis1Slot1",
                    "AddressInfo", true});

  std::vector<std::unique_ptr<nBench::tBenchFile>> files;
  for (size_t i = 0; i < shapes.size(); ++i)
    files.push_back(std::make_unique<nBench::tBenchFile>(
        "qvini-check-" + std::to_string(i) + ".ini", shapes[i].bytes));
  // A child starts as a copy of this process, and its peak counts that
  // copy: keep it small, with the freed texts given back to the system.
  for (tShape& shape : shapes) std::string().swap(shape.bytes);
  malloc_trim(0);
  std::vector<std::vector<tSample>> get(shapes.size());
  std::vector<std::vector<std::vector<tSample>>> ran(
      shapes.size(), std::vector<std::vector<tSample>>(kCommandCount));
  for (int round = 0; round < samples; ++round)
    for (size_t i = 0; i < shapes.size(); ++i) {
      get[i].push_back(runOnce(qvini, {"get", files[i]->path(), shapes[i].section, shapes[i].key}));
      for (size_t c = 0; c < kCommandCount; ++c) {
        if (!runs(shapes[i], c)) continue;
        std::vector<std::string> arguments = kCommands[c].arguments;
        arguments.push_back(files[i]->path());
        ran[i][c].push_back(runOnce(qvini, arguments));
      }
    }

  std::ostringstream table;
  table << "| file | size | command | get | command | command / get, time | get, peak | "
           "command, peak | command / get, peak |\n|---|---|---|---|---|---|---|---|---|\n";
  bool met = true;
  // fix --bring-up's time per chassis, at 1024 chassis and at the most.
  double perChassisAt1024 = 0, perChassisAtMost = 0;
  for (size_t i = 0; i < shapes.size(); ++i) {
    std::vector<double> getTimes, getPeaks;
    for (const tSample& s : get[i])
      getTimes.push_back(s.seconds), getPeaks.push_back(s.peakMegabytes);
    const double gt = median(getTimes), gp = median(getPeaks);
    double checkTime = 0;
    for (size_t c = 0; c < kCommandCount; ++c) {
      if (ran[i][c].empty()) continue;
      std::vector<double> times, peaks;
      for (const tSample& s : ran[i][c])
        times.push_back(s.seconds), peaks.push_back(s.peakMegabytes);
      const double t = median(times), p = median(peaks);
      if (c == kCheckText) checkTime = t;
      if (c == kFixDiff) {
        met = met && t <= 1.5 * gt;
      } else if (c == kFixBringUp) {
        met = met && t <= 3 * checkTime;
        if (shapes[i].chassis == 1024) perChassisAt1024 = t / 1024;
        if (shapes[i].chassis == 3435) perChassisAtMost = t / 3435;
      } else if (shapes[i].hostile) {
        met = met && t <= 2 * gt && p <= 2 * gp;
      } else {
        met = met && t <= (c == kSarif ? 2 : 1.5) * gt && p <= 1.5 * gp;
      }
      char row[512];
      std::snprintf(row, sizeof row,
                    "| %s | %.1f KB | %s | %.3f s | %.3f s | %.2f× | %.1f MB | %.1f MB | %.2f× |\n",
                    shapes[i].label.c_str(), files[i]->size() / 1000.0, kCommands[c].label, gt, t,
                    t / gt, gp, p, p / gp);
      table << row;
    }
  }
  met = met && perChassisAtMost <= 1.2 * perChassisAt1024;
  char growth[160];
  std::snprintf(growth, sizeof growth,
                "\nfix --bring-up --diff per chassis: %.1f µs at 1024 chassis, %.1f µs at 3435 "
                "(%.2f×).\n",
                perChassisAt1024 * 1e6, perChassisAtMost * 1e6,
                perChassisAtMost / perChassisAt1024);
  table << growth << "\n"
        << (met ? "Targets met" : "Targets NOT met")
        << ": check within 1.5× the time and peak memory of get in text and JSON and 2× its "
           "time in SARIF, within 2× both on the hostile files in every format; fix --diff "
           "within 1.5× get's time on a clean file; fix --bring-up --diff within 3× check's "
           "time with a finding per chassis, and within 1.2× its time per chassis at 1024 "
           "(medians of "
        << samples << " runs).\n";
  std::cout << table.str();
  if (!out.empty()) std::ofstream(out) << table.str();
  return 0;
}
