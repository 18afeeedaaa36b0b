// This library against the bare read of a file and against its peers, on
// system descriptions of growing size and on one ever larger section: the
// whole job of a caller, timed side by side in one process. Samples are
// taken round-robin (every shape and reader once per round) and the medians
// are compared. With --out the tables and the data of the picture are also
// written to that folder.
// Every reader is timed with its disposal; the peak heap of each, of the
// floors' replays among them, comes from a child process (iniReaderPeak).
// Without --shape the continuation merge of one long run is timed as well.
//   iniReaderBench [--samples N] [--shape ID]... [--out DIR]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/benchFiles.h"
#include "bench/benchReaders.h"

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace {

using nBench::tBenchFile;
using nBench::tReader;

struct tShape {
  std::string id;
  std::string label;
  bool chassis;  // a system description; otherwise one section
  int units;     // chassis or items
  std::string section;
  std::string key;
};

std::vector<tShape> allShapes() {
  std::vector<tShape> shapes;
  for (int n : {1, 64, 1024, 3435})
    shapes.push_back({"c" + std::to_string(n), std::to_string(n) + " chassis", true, n,
                      "Chassis1Slot1", "AddressInfo"});
  for (int n : {1000, 10000, 100000})
    shapes.push_back({"i" + std::to_string(n), "one section of " + std::to_string(n) + " items",
                      false, n, "Items", "Item" + std::to_string(n)});
  return shapes;
}

double seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// The mean time of `repeats` lookups. A reader with untimed steps is timed
// one lookup at a time, between them.
double timeOne(const tReader& reader, const tShape& shape, const std::string& path, int repeats) {
  if (!reader.before && !reader.after) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i) reader.lookUp(path, shape.section.c_str(), shape.key.c_str());
    return seconds(std::chrono::steady_clock::now() - start) / repeats;
  }
  double total = 0;
  for (int i = 0; i < repeats; ++i) {
    if (reader.before) reader.before(path);
    const auto start = std::chrono::steady_clock::now();
    reader.lookUp(path, shape.section.c_str(), shape.key.c_str());
    total += seconds(std::chrono::steady_clock::now() - start);
    if (reader.after) reader.after();
  }
  return total / repeats;
}

int repeatsFor(const tReader& reader, const tShape& shape, const std::string& path) {
  constexpr double target = 0.01;
  int repeats = 1;
  for (;;) {
    const double each = timeOne(reader, shape, path, repeats);
    if (each * repeats >= target / 4) {
      const double wanted = target / (each > 0 ? each : 1e-9);
      return std::max(1, static_cast<int>(wanted));
    }
    repeats *= 4;
  }
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string fixed(double value, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", digits, value);
  return text;
}

std::string ratio(double value) { return fixed(value, value < 10 ? 2 : value < 100 ? 1 : 0) + "×"; }

std::string sizeText(uint64_t bytes) {
  if (bytes >= 1000000) return fixed(bytes / 1e6, 1) + " MB";
  return fixed(bytes / 1e3, 1) + " KB";
}

#if !defined(_WIN32)
struct tPeak {
  long long peak = -1;  // bytes the heap held at the most
  long long held = -1;  // bytes still held when the lookup returned
};

// The peak heap of one lookup, measured by iniReaderPeak (next to this
// program) in a fresh process, so that no reader sees another's heap.
tPeak peakOfOneLoad(const std::string& reader, const std::string& path, const tShape& shape) {
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  tPeak peak;
  if (length <= 0) return peak;
  self[length] = '\0';
  std::string folder = self;
  folder.erase(folder.find_last_of('/') + 1);
  const std::string command = "'" + folder + "iniReaderPeak' " + reader + " '" + path + "' '" +
                              shape.section + "' '" + shape.key + "'";
  FILE* child = popen(command.c_str(), "r");
  if (!child) return peak;
  if (std::fscanf(child, "%lld %lld", &peak.peak, &peak.held) != 2) peak = tPeak();
  pclose(child);
  return peak;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  int samples = 11;
  std::string out;
  std::vector<std::string> wanted;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--samples" && i + 1 < argc) {
      samples = std::max(1, std::atoi(argv[++i]));
    } else if (option == "--shape" && i + 1 < argc) {
      wanted.push_back(argv[++i]);
    } else if (option == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else {
      std::fprintf(stderr,
                   "usage: iniReaderBench [--samples N] [--shape ID]... [--out DIR]\n"
                   "shapes: c1 c64 c1024 c3435 (chassis), i1000 i10000 i100000 (items)\n");
      return 2;
    }
  }
  std::vector<tShape> shapes;
  for (const tShape& shape : allShapes())
    if (wanted.empty() || std::find(wanted.begin(), wanted.end(), shape.id) != wanted.end())
      shapes.push_back(shape);
  const std::vector<tReader> readers = nBench::benchReaders();

  std::vector<std::unique_ptr<tBenchFile>> files;
  for (const tShape& shape : shapes)
    files.push_back(std::make_unique<tBenchFile>(
        shape.id,
        shape.chassis ? nBench::systemDescription(shape.units) : nBench::oneSection(shape.units)));

  // Every reader must find the same value, or the comparison means nothing.
  std::vector<std::vector<int>> repeats(shapes.size(), std::vector<int>(readers.size(), 1));
  for (size_t s = 0; s < shapes.size(); ++s) {
    std::string expected;
    for (size_t r = 0; r < readers.size(); ++r) {
      if (readers[r].prepare)
        readers[r].prepare(files[s]->path(), shapes[s].section.c_str(), shapes[s].key.c_str());
      const std::string value =
          readers[r].lookUp(files[s]->path(), shapes[s].section.c_str(), shapes[s].key.c_str());
      if (r == 1) expected = value;
      if (r > 1 && !readers[r].yardstick && value != expected) {
        std::fprintf(stderr, "%s: %s finds \"%s\", this library \"%s\"\n", shapes[s].id.c_str(),
                     readers[r].name, value.c_str(), expected.c_str());
        return 1;
      }
      repeats[s][r] = repeatsFor(readers[r], shapes[s], files[s]->path());
    }
  }
  std::vector<std::vector<std::vector<double>>> times(
      shapes.size(), std::vector<std::vector<double>>(readers.size()));
  for (int sample = 0; sample < samples; ++sample) {
    for (size_t s = 0; s < shapes.size(); ++s)
      for (size_t r = 0; r < readers.size(); ++r)
        times[s][r].push_back(timeOne(readers[r], shapes[s], files[s]->path(), repeats[s][r]));
    std::fprintf(stderr, "\rsample %d of %d", sample + 1, samples);
  }
  std::fprintf(stderr, "\n");
  std::vector<std::vector<double>> medians(shapes.size(), std::vector<double>(readers.size()));
  for (size_t s = 0; s < shapes.size(); ++s)
    for (size_t r = 0; r < readers.size(); ++r) medians[s][r] = median(times[s][r]);

  // Ratios to the bare read, and this library against the best peer; then
  // every reader against the floor.
  const bool peers = std::any_of(readers.begin(), readers.end(),
                                 [](const tReader& reader) { return reader.peer; });
  // The floors are the readers with a preparation: the floor, then floor′.
  std::vector<size_t> floors;
  for (size_t r = 0; r < readers.size(); ++r)
    if (readers[r].prepare) floors.push_back(r);
  auto ratioTable = [&](size_t base, bool againstPeers) {
    std::ostringstream table;
    table << "| file | size |";
    for (size_t r = 0; r < readers.size(); ++r)
      if (r != base || base == 0) table << " " << readers[r].name << " |";
    if (againstPeers) table << " this library / best peer |";
    table << "\n|---|---|";
    for (size_t r = 0; r < readers.size(); ++r)
      if (r != base || base == 0) table << "---|";
    if (againstPeers) table << "---|";
    table << "\n";
    for (size_t s = 0; s < shapes.size(); ++s) {
      table << "| " << shapes[s].label << " | " << sizeText(files[s]->size()) << " |";
      for (size_t r = 0; r < readers.size(); ++r)
        if (r != base || base == 0) table << " " << ratio(medians[s][r] / medians[s][base]) << " |";
      if (againstPeers) {
        double best = 0;
        for (size_t r = 0; r < readers.size(); ++r)
          // A peer timed without a step of its own (the profile call with
          // its flush untimed) stands beside the others, never as the best.
          if (readers[r].peer && !readers[r].before && !readers[r].after &&
              (best == 0 || medians[s][r] < best))
            best = medians[s][r];
        table << " " << ratio(medians[s][1] / best) << " |";
      }
      table << "\n";
    }
    return table.str();
  };
  std::ostringstream table;
  table << ratioTable(0, peers);
  for (size_t floor : floors)
    table << "\nagainst the " << readers[floor].name << ":\n\n" << ratioTable(floor, false);
  std::ostringstream absolute;
  absolute << "median time of one lookup, microseconds (" << samples << " samples)\n";
  for (size_t s = 0; s < shapes.size(); ++s) {
    absolute << "  " << shapes[s].label << ":";
    for (size_t r = 0; r < readers.size(); ++r)
      absolute << "  " << readers[r].name << " " << fixed(medians[s][r] * 1e6, 1);
    absolute << "\n";
  }

  // Growth: time per MB (or per item) at the largest shape against the
  // smallest of the family that the targets name.
  std::ostringstream growth;
  auto findShape = [&](const std::string& id) -> int {
    for (size_t s = 0; s < shapes.size(); ++s)
      if (shapes[s].id == id) return static_cast<int>(s);
    return -1;
  };
  std::ostringstream growthRows;
  auto growthLine = [&](const char* what, const std::string& from, const std::string& to,
                        bool perByte) {
    const int a = findShape(from);
    const int b = findShape(to);
    if (a < 0 || b < 0) return;
    growthRows << "| " << what << " |";
    for (size_t r = 0; r < readers.size(); ++r) {
      const double unitsA = perByte ? files[a]->size() : shapes[a].units;
      const double unitsB = perByte ? files[b]->size() : shapes[b].units;
      growthRows << " " << ratio((medians[b][r] / unitsB) / (medians[a][r] / unitsA)) << " |";
    }
    growthRows << "\n";
  };
  growthLine("time per MB, 3435 chassis against 64", "c64", "c3435", true);
  growthLine("time per item, 100 000 items against 1 000", "i1000", "i100000", false);
  if (!growthRows.str().empty()) {
    growth << "| growth |";
    for (const tReader& reader : readers) growth << " " << reader.name << " |";
    growth << "\n|---|";
    for (size_t r = 0; r < readers.size(); ++r) growth << "---|";
    growth << "\n" << growthRows.str();
  }

  // The peak heap of every reader on every file; for this library also
  // what its document holds once loaded, the rest being the load's own.
  std::string peakTable;
#if !defined(_WIN32)
  {
    std::ostringstream peak;
    peak << "| peak heap of one lookup | size |";
    for (const tReader& reader : readers) peak << " " << reader.name << " |";
    peak << " this library's document after the load | this library / floor′'s replay |\n|---|---|";
    for (size_t r = 0; r < readers.size(); ++r) peak << "---|";
    peak << "---|---|\n";
    for (size_t s = 0; s < shapes.size(); ++s) {
      peak << "| " << shapes[s].label << " | " << sizeText(files[s]->size()) << " |";
      std::vector<tPeak> peaks;
      for (size_t r = 0; r < readers.size(); ++r) {
        peaks.push_back(peakOfOneLoad(std::to_string(r), files[s]->path(), shapes[s]));
        peak << " " << (peaks[r].peak < 0 ? std::string("?") : sizeText(peaks[r].peak)) << " |";
      }
      const tPeak document = peakOfOneLoad("kept", files[s]->path(), shapes[s]);
      peak << " " << (document.held < 0 ? std::string("?") : sizeText(document.held)) << " |";
      const size_t prime = floors.empty() ? 0 : floors.back();
      peak << " "
           << (prime && peaks[prime].peak > 0 && peaks[1].peak >= 0
                   ? ratio(static_cast<double>(peaks[1].peak) / peaks[prime].peak)
                   : std::string("?"))
           << " |\n";
    }
    peakTable = peak.str();
  }
#endif

  // The continuation merge of one long run, timed alone: its growth per
  // piece shows whether it stays linear.
  std::string mergeTable;
  if (wanted.empty()) {
    const int runs[] = {10000, 100000, 400000};
    constexpr size_t runCount = sizeof runs / sizeof runs[0];
    std::vector<std::vector<double>> runTimes(runCount);
    for (int sample = 0; sample < samples; ++sample)
      for (size_t k = 0; k < runCount; ++k) runTimes[k].push_back(nBench::timeMergeOfRun(runs[k]));
    std::ostringstream merge;
    merge
        << "| the merge of one run of | time | per piece | growth per piece |\n|---|---|---|---|\n";
    double firstPerPiece = 0;
    for (size_t k = 0; k < runCount; ++k) {
      const double taken = median(runTimes[k]);
      const double perPiece = taken / runs[k];
      if (k == 0) firstPerPiece = perPiece;
      merge << "| " << runs[k] << " pieces | " << fixed(taken * 1e3, 2) << " ms | "
            << fixed(perPiece * 1e9, 1) << " ns | "
            << (taken > 0 && firstPerPiece > 0 ? ratio(perPiece / firstPerPiece) : std::string("?"))
            << " |\n";
    }
    mergeTable = merge.str();
  }

  std::printf("%s\n%s\n%s\n%s\n%s", table.str().c_str(), growth.str().c_str(), peakTable.c_str(),
              mergeTable.c_str(), absolute.str().c_str());
  if (!out.empty()) {
    std::ofstream(out + "/table.md") << table.str() << "\n"
                                     << growth.str() << "\n"
                                     << peakTable << "\n"
                                     << mergeTable;
    // The picture's data: one block per family, each headed by the names
    // of the readers, then per file its size in bytes and every reader's
    // median seconds.
    std::ofstream data(out + "/times.dat");
    for (bool chassis : {true, false}) {
      data << "bytes";
      for (const tReader& reader : readers) data << " \"" << reader.name << "\"";
      data << "\n";
      for (size_t s = 0; s < shapes.size(); ++s) {
        if (shapes[s].chassis != chassis) continue;
        data << files[s]->size();
        for (size_t r = 0; r < readers.size(); ++r) data << " " << medians[s][r];
        data << "\n";
      }
      data << "\n\n";
    }
  }
  return 0;
}
