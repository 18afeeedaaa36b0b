// One file's analysis, made once and handed to every command that reads it
// (check, fix, chassis, diff) and to the language server: the bytes, the
// document the loader made of them, their line table as an editor counts
// lines, and check's account of the load with its findings finished.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ini/ini.h"
#include "tools/qvini/analysis/documentLoad.h"
#include "tools/qvini/loadSettings.h"
#include "tools/qvini/check/account.h"
#include "tools/qvini/text/lineEnds.h"
#include "tools/qvini/text/tLineTable.h"

struct tIniObserver;

namespace nQVIni {

// Given the account's observer, the one to load with: another that passes
// each call on to it (the server's header watch).
using tLoadWatch = std::function<const tIniObserver*(const tIniObserver* account)>;

class tAnalysis;

// Analyses `bytes` loaded with `settings`.
std::unique_ptr<tAnalysis> analyse(std::string bytes, const tLoadSettings& settings,
                                   const tLoadWatch& watch = nullptr);
// Analyses the file at `path`, or standard input for kStandardInput, in one
// read of it; the bytes the loader read are the analysis' bytes.
std::unique_ptr<tAnalysis> analyseFile(const std::string& path, const tLoadSettings& settings);

class tAnalysis {
 public:
  tAnalysis(const tAnalysis&) = delete;
  tAnalysis& operator=(const tAnalysis&) = delete;

  // The load's result; what follows it only after one that succeeded.
  int32_t result() const { return _loaded.result; }
  bool loaded() const { return _loaded.result == 0; }
  const std::string& bytes() const { return _bytes; }
  const tLoadSettings& settings() const { return _settings; }

  const tIniDocument& document() const { return *_loaded.document; }
  const nFix::tLineTable& lines() const { return *_lines; }
  // The line ends as an editor sees them, counted once for the findings and the fixes.
  const nFix::tLineEndCounts& lineEnds() const { return _lineEnds; }
  const tCheckAccount& account() const { return _account; }
  // For positions told on the file on disk (tCheckAccount::numberOnDisk).
  tCheckAccount& account() { return _account; }

 private:
  tAnalysis(std::string bytes, const tLoadSettings& settings);
  // After the load: the line table, the line ends as an editor sees them,
  // then the findings that the whole document shows.
  void finishLoad();

  friend std::unique_ptr<tAnalysis> analyse(std::string bytes, const tLoadSettings& settings,
                                            const tLoadWatch& watch);
  friend std::unique_ptr<tAnalysis> analyseFile(const std::string& path,
                                                const tLoadSettings& settings);

  std::string _bytes;
  tLoadSettings _settings;
  // Before the account, which refers to the document and goes first.
  tLoadedDocument _loaded = {nullptr, 0};
  tCheckAccount _account;
  std::unique_ptr<nFix::tLineTable> _lines;
  nFix::tLineEndCounts _lineEnds;
};

}  // namespace nQVIni
