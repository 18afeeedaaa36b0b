// qvini.ini: the kinds a run reports, kept beside the system files, so that
// a run, an editor and CI choose alike without repeating options. It is an
// INI file, read with the project's own library:
//   [qvini]
//   select = KIND,...   the kinds reported (all unless given)
//   ignore = KIND,...   the kinds left out
//   files = PATTERN,... more names that a folder's search takes
//   [per-file-ignores]
//   PATTERN = KIND,...  the kinds left out of the files it matches
// KINDs may be families; a PATTERN with a '/' matches the path from the
// config's folder, one without it a file's name. The loader's settings are
// no part of it: the component always reads with its own.
#pragma once
#include <string>
#include <vector>

#include "tools/qvini/selection/kindSet.h"

namespace nQVIni {
namespace nSelection {

// The name a folder's config goes by.
constexpr const char* kConfigName = "qvini.ini";

struct tPerFileIgnore {
  std::string pattern;
  tKindSet kinds;
};

struct tConfig {
  std::string path;
  std::string folder;  // where its patterns start
  bool hasSelect = false;
  tKindSet select;
  bool hasIgnore = false;
  tKindSet ignore;
  std::vector<std::string> files;
  std::vector<tPerFileIgnore> perFile;
};

// Reads the config at `path`. False, with `error` in GCC's form
// (PATH:LINE:COLUMN: error: ..., or PATH: error: ... for the file as a
// whole), when it cannot be loaded or holds a key or a value it does not
// take.
bool readConfig(const std::string& path, tConfig& config, std::string& error);

// The qvini.ini in `folder` or the nearest folder above it; empty for none.
std::string findConfig(const std::string& folder);

}  // namespace nSelection
}  // namespace nQVIni
