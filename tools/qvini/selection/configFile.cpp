/*
 * Finds the config that applies to a folder by climbing towards the root, and reads one into a
 * tConfig. Reading has two stages that share one tProblem: observer callbacks note faults of form
 * while the INI library loads the file, then readItem goes through the loaded items and notes
 * faults of content. The problem on the lowest line, from either stage, becomes the error text.
 */
#include "tools/qvini/selection/configFile.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "ini/ini.h"
#include "tools/qvini/check/shownText.h"
#include "tools/qvini/analysis/fileLoad.h"

namespace nQVIni {
namespace nSelection {

namespace {

namespace fs = std::filesystem;

constexpr const char* kMainSection = "qvini";
constexpr const char* kPerFileSection = "per-file-ignores";

// The first problem of the file, by line.
struct tProblem {
  // INT32_MAX stands for no problem yet, so that any real line is lower.
  int32_t line = INT32_MAX;
  std::string message;

  void note(int32_t at, const std::string& text) {
    if (at >= line) return;
    line = at;
    message = text;
  }
};

// `context` must be the tProblem that readConfig puts into the observer.
tProblem& problemOf(void* context) { return *static_cast<tProblem*>(context); }

bool sameName(const char* a, const char* b) { return iniCompareNoCase(a, b) == 0; }

void onSection(void* context, int32_t line, const char* name, const tIniSection* /*section*/,
               int32_t /*continued*/, int32_t /*earlierLine*/) {
  if (!sameName(name, kMainSection) && !sameName(name, kPerFileSection))
    problemOf(context).note(line, "unknown section [" + shownLine(name) + "]: a " + kConfigName +
                                      " holds [qvini] and [per-file-ignores]");
}

void onReplaced(void* context, int32_t line, const tIniSection* /*section*/, const char* tag,
                const tIniItem* /*item*/, int32_t earlierLine, const char* /*earlierValue*/) {
  problemOf(context).note(line, "\"" + shownLine(tag) + "\" is set again (line " +
                                    std::to_string(earlierLine) + "): give it once");
}

void onOutside(void* context, int32_t line, const char* tag, const char* /*value*/) {
  problemOf(context).note(
      line, "\"" + shownLine(tag) + "\" comes before any section: put it under [qvini]");
}

void onBadLine(void* context, int32_t line, const tIniSection* /*section*/, const char* /*text*/,
               int32_t /*reason*/) {
  problemOf(context).note(line, "not a KEY = VALUE line, a [SECTION] header or a ';' comment");
}

// A list of patterns, each trimmed; empty ones dropped.
std::vector<std::string> patternsOf(const std::string& list) {
  // For "a.ini, ,b.ini" the words are "a.ini", " " and "b.ini"; the second has no character but
  // blanks and is dropped. An empty list gives no patterns.
  std::vector<std::string> patterns;
  size_t start = 0;
  for (;;) {
    const size_t comma = list.find(',', start);
    std::string word = list.substr(start, comma == std::string::npos ? comma : comma - start);
    const size_t first = word.find_first_not_of(" \t");
    if (first != std::string::npos)
      patterns.push_back(word.substr(first, word.find_last_not_of(" \t") - first + 1));
    if (comma == std::string::npos) return patterns;
    start = comma + 1;
  }
}

// In [qvini] the tag is one of three keys; in [per-file-ignores] the tag is itself the file
// pattern, so any tag is accepted and its value must be a list of kinds. An item with a problem
// leaves `config` as it was.
void readItem(const tIniSection& section, const tIniItem& item, tConfig& config,
              tProblem& problem) {
  const std::string value = item.value ? item.value : "";
  tKindSet kinds;
  std::string unknown;
  const bool main = sameName(section.name, kMainSection);
  const bool takesKinds = !main || sameName(item.tag, "select") || sameName(item.tag, "ignore");
  if (main && !takesKinds && !sameName(item.tag, "files")) {
    problem.note(item.line, "unknown key \"" + shownLine(item.tag) +
                                "\" in [qvini]: it takes select, ignore and files");
    return;
  }
  if (takesKinds && !parseKindList(value, kinds, unknown)) {
    problem.note(item.line, "\"" + shownLine(unknown) + "\" in \"" + shownLine(item.tag) +
                                "\" is no kind or family (qvini check --help lists them)");
    return;
  }
  if (!main) {
    config.perFile.push_back({item.tag, kinds});
  } else if (sameName(item.tag, "files")) {
    config.files = patternsOf(value);
  } else if (sameName(item.tag, "select")) {
    config.hasSelect = true;
    config.select = kinds;
  } else {
    // Only "ignore" reaches this branch, since unknown keys returned above. The flag tells an
    // empty list from a key that was never given.
    config.hasIgnore = true;
    config.ignore = kinds;
  }
}

}  // namespace

// `config` is reset first, so nothing of an earlier read remains. On false it may be partly
// filled, since reading goes on past a bad item; callers should use it only on true.
bool readConfig(const std::string& path, tConfig& config, std::string& error) {
  config = tConfig();
  config.path = path;
  // Empty when `path` is a bare file name; findConfig takes an empty folder as the current one.
  config.folder = fs::path(path).parent_path().string();
  tLoadSettings settings;
  // An empty list is a list: "ignore =" ignores nothing.
  settings.flags = iniFlagAllowEmptyValue | iniFlagStripDoubleQuotes;
  tProblem problem;
  tIniObserver observer = {};
  observer.context = &problem;
  observer.section = onSection;
  observer.replaced = onReplaced;
  observer.outside = onOutside;
  observer.badLine = onBadLine;
  const tLoadedDocument loaded = loadObserved(settings, path, &observer);
  const std::string shown = shownPath(path);
  // A failed load is reported by itself, and problems noted up to then are dropped.
  if (loaded.result != 0) {
    error = shown + ": error: the config cannot be read: the loader gives " +
            std::to_string(loaded.result) + ": " + iniResultText(loaded.result);
    return false;
  }
  const tRecordList* sections = loaded.document->sections;
  // Record lists count from 1, so the last index is the count itself.
  for (int32_t s = 1; s <= recordListCount(sections); ++s) {
    const tIniSection* section = iniSectionAt(sections, s);
    // onSection has already noted a section with another name; its items would only add misleading
    // problems.
    if (!sameName(section->name, kMainSection) && !sameName(section->name, kPerFileSection))
      continue;
    for (int32_t i = 1; i <= recordListCount(section->items); ++i)
      readItem(*section, *iniItemAt(section->items, i), config, problem);
  }
  if (problem.line == INT32_MAX) return true;
  error = shown + ":" + std::to_string(problem.line) + ":1: error: " + problem.message;
  return false;
}

// The nearest config wins, starting with `folder` itself, and the result is empty when no level
// has one. A candidate that cannot be examined counts as absent and the climb goes on.
std::string findConfig(const std::string& folder) {
  std::error_code failed;
  fs::path at = fs::absolute(folder.empty() ? fs::path(".") : fs::path(folder), failed);
  if (failed) return std::string();
  // Resolves "." and ".." in the text, so that each parent_path below really goes up one folder.
  at = at.lexically_normal();
  for (;;) {
    const fs::path candidate = at / kConfigName;
    if (fs::is_regular_file(candidate, failed)) {
      // Named from the current folder where it lies below it, as its
      // errors show it.
      const fs::path here = fs::current_path(failed);
      const fs::path relative = failed ? fs::path() : candidate.lexically_relative(here);
      // From /work, a config in /work/sub is named from "sub" on. From /work/sub, one in /work
      // would begin with "..", so its full path is given; the same holds when no relative path
      // exists.
      const bool below = !relative.empty() && relative.begin()->string() != "..";
      return below ? relative.string() : candidate.string();
    }
    // True at the root, which has been searched by then; its parent is itself, so without this the
    // loop would not end.
    if (!at.has_relative_path()) return std::string();
    at = at.parent_path();
  }
}

}  // namespace nSelection
}  // namespace nQVIni
