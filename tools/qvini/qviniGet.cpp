/*
 * Loads one file, finds a section and then an item in it, and prints the item's value alone on
 * `out`. A step that fails writes its reason to `err` and returns, so `out` gets nothing unless a
 * value was found.
 */
#include "tools/qvini/qviniGet.h"

#include <ostream>

#include "ini/ini.h"
#include "tools/qvini/qviniExit.h"
#include "tools/qvini/analysis/commandLoad.h"

namespace nQVIni {

int runGet(const tQviniOptions& options, std::ostream& out, std::ostream& err) {
  // The operands are indexed unchecked here and below: the caller must have made sure of all
  // three.
  const std::string& path = options.positional[0];
  const tLoadedDocument loaded = loadPath(options.load, options.positional[0]);
  if (loaded.result != 0) {
    err << "qvini: cannot load " << path << ": " << iniResultText(loaded.result) << " ("
        << loaded.result << ")\n";
    return kExitFailed;
  }
  const std::string& sectionName = options.positional[1];
  const std::string& tag = options.positional[2];
  const tIniSection* section = iniFindSection(loaded.document.get(), sectionName.c_str());
  if (!section) {
    err << "qvini: no section [" << sectionName << "] in " << path << "\n";
    return kExitNotFound;
  }
  const tIniItem* item = iniFindItem(section, loaded.document->caseSensitive, tag.c_str());
  if (!item) {
    err << "qvini: no item " << tag << " in section [" << sectionName << "]\n";
    return kExitNotFound;
  }
  // An item can be there without a value; the null pointer must not reach the stream.
  if (!item->value) {
    err << "qvini: item " << tag << " in section [" << sectionName << "] has no value\n";
    return kExitNotFound;
  }
  out << item->value << "\n";
  return kExitSuccess;
}

}  // namespace nQVIni
