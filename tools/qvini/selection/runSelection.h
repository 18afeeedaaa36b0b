// Which kinds a run reports for each of its files: the command line's
// --select and --ignore, else those of the file's qvini.ini (the nearest
// one at or above its folder, the one --config names, or none with
// --no-config), less the config's per-file ignores for that file.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "tools/qvini/selection/configFile.h"
#include "tools/qvini/selection/kindSet.h"

namespace nQVIni {
namespace nSelection {

struct tSelectionOptions {
  bool hasSelect = false;
  tKindSet select;
  bool hasIgnore = false;
  tKindSet ignore;
  bool noConfig = false;
  std::string configPath;  // --config's, or empty
};

class tConfigs {
 public:
  explicit tConfigs(const tSelectionOptions& options) : _options(options) {}

  // The config of a file, or of a folder given to be searched (`isFolder`);
  // null for none; false with `error` said in GCC's form.
  bool configFor(const std::string& path, bool isFolder, const tConfig*& config,
                 std::string& error);

 private:
  bool read(const std::string& configPath, const tConfig*& config, std::string& error);

  const tSelectionOptions& _options;
  std::map<std::string, std::string> _foundIn;  // folder -> its config's path, or empty
  std::map<std::string, tConfig> _read;
};

// The kinds reported for `file` (standard input for "-", which no per-file
// pattern names).
tKindSet reportedKinds(const tSelectionOptions& options, const tConfig* config,
                       const std::string& file);

// For each of `words` (files and folders, as given), the further names
// that a folder's config has its search take; false with `error`.
bool folderPatterns(tConfigs& configs, const std::vector<std::string>& words,
                    std::vector<std::vector<std::string>>& patterns, std::string& error);
// The kinds reported for one document of the server, its config read
// again each time, as the file may change while the server runs; `file`
// empty for a document that is no file. False with `error`, and `kinds`
// those of the options alone.
bool kindsOfDocument(const tSelectionOptions& options, const std::string& file, tKindSet& kinds,
                     std::string& error);
// The kinds reported for each of `files`; false with `error`.
bool kindsOfFiles(tConfigs& configs, const tSelectionOptions& options,
                  const std::vector<std::string>& files, std::vector<tKindSet>& kinds,
                  std::string& error);

}  // namespace nSelection
}  // namespace nQVIni
