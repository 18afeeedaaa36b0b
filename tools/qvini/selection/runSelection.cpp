/*
 * Settles the kinds of a file in two steps: tConfigs finds and reads the config that applies, then
 * reportedKinds combines it with the options. tConfigs keeps both the folder searches and the
 * configs it has read, so many files of one folder cost one search and one read. The config
 * pointers it hands out point into its own map, so it must outlive their use. A config that cannot
 * be read ends the call with false and `error`.
 */
#include "tools/qvini/selection/runSelection.h"

#include <filesystem>
#include <system_error>

#include "tools/qvini/analysis/commandLoad.h"
#include "tools/qvini/selection/namePattern.h"

namespace nQVIni {
namespace nSelection {

namespace {

namespace fs = std::filesystem;

// The file's path from the config's folder, with '/' between its parts;
// empty when it does not lie below that folder.
std::string pathFrom(const std::string& folder, const std::string& file) {
  std::error_code failed;
  const fs::path base = fs::absolute(folder.empty() ? fs::path(".") : fs::path(folder), failed);
  const fs::path target = fs::absolute(file, failed);
  if (failed) return std::string();
  // lexically_relative compares the paths part by part without asking the disk, so both sides are
  // made absolute and normal first: from "/a/b", the file "/a/b/sub/../x.ini" gives "x.ini".
  const fs::path relative = target.lexically_normal().lexically_relative(base.lexically_normal());
  std::string text = relative.generic_string();
  if (text.empty() || text.rfind("..", 0) == 0) return std::string();
  return text;
}

}  // namespace

bool tConfigs::read(const std::string& configPath, const tConfig*& config, std::string& error) {
  const auto known = _read.find(configPath);
  if (known != _read.end()) {
    config = &known->second;
    return true;
  }
  tConfig made;
  if (!readConfig(configPath, made, error)) return false;
  // A map's entries stay where they are as others are added, so pointers given out earlier remain
  // valid. A config that failed to load is not kept.
  config = &_read.emplace(configPath, std::move(made)).first->second;
  return true;
}

bool tConfigs::configFor(const std::string& path, bool isFolder, const tConfig*& config,
                         std::string& error) {
  config = nullptr;
  if (_options.noConfig) return true;
  if (!_options.configPath.empty()) return read(_options.configPath, config, error);
  // Standard input gets the empty folder, the same key as a bare file name, whose parent path is
  // empty too.
  const std::string folder = isFolder                 ? path
                             : path == kStandardInput ? std::string()
                                                      : fs::path(path).parent_path().string();
  auto found = _foundIn.find(folder);
  // An empty result is kept as well, so a folder without a config is not searched again.
  if (found == _foundIn.end()) found = _foundIn.emplace(folder, findConfig(folder)).first;
  if (found->second.empty()) return true;
  return read(found->second, config, error);
}

tKindSet reportedKinds(const tSelectionOptions& options, const tConfig* config,
                       const std::string& file) {
  // Select and ignore are chosen apart, each from the options before the config: with --select A,B
  // and a config that ignores B, only A is left.
  tKindSet kinds = options.hasSelect             ? options.select
                   : config && config->hasSelect ? config->select
                                                 : allKinds();
  if (options.hasIgnore)
    kinds &= ~options.ignore;
  else if (config && config->hasIgnore)
    kinds &= ~config->ignore;
  // Per-file ignores apply after either choice, so they also take away kinds that --select named.
  if (!config || config->perFile.empty() || file == kStandardInput) return kinds;
  const std::string relative = pathFrom(config->folder, file);
  if (relative.empty()) return kinds;
  const std::string name = fs::path(file).filename().string();
  for (const tPerFileIgnore& one : config->perFile) {
    const bool byPath = one.pattern.find('/') != std::string::npos;
    if (matchesPattern(one.pattern, byPath ? relative : name)) kinds &= ~one.kinds;
  }
  return kinds;
}

bool folderPatterns(tConfigs& configs, const std::vector<std::string>& words,
                    std::vector<std::vector<std::string>>& patterns, std::string& error) {
  patterns.assign(words.size(), {});
  for (size_t i = 0; i < words.size(); ++i) {
    std::error_code failed;
    // A file, or a word that cannot be examined, keeps its empty entry, so `patterns` stays in
    // step with `words`.
    if (words[i] == kStandardInput || !fs::is_directory(words[i], failed)) continue;
    const tConfig* config = nullptr;
    if (!configs.configFor(words[i], true, config, error)) return false;
    if (config) patterns[i] = config->files;
  }
  return true;
}

bool kindsOfDocument(const tSelectionOptions& options, const std::string& file, tKindSet& kinds,
                     std::string& error) {
  // Set before the config is looked for, so that `kinds` holds an answer if that fails.
  kinds = reportedKinds(options, nullptr, kStandardInput);
  if (file.empty()) return true;
  tConfigs configs(options);
  const tConfig* config = nullptr;
  if (!configs.configFor(file, false, config, error)) return false;
  kinds = reportedKinds(options, config, file);
  return true;
}

bool kindsOfFiles(tConfigs& configs, const tSelectionOptions& options,
                  const std::vector<std::string>& files, std::vector<tKindSet>& kinds,
                  std::string& error) {
  kinds.clear();
  for (const std::string& file : files) {
    const tConfig* config = nullptr;
    if (!configs.configFor(file, false, config, error)) return false;
    kinds.push_back(reportedKinds(options, config, file));
  }
  return true;
}

}  // namespace nSelection
}  // namespace nQVIni
