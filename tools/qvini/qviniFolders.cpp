/*
 * Turns the command's operands into a flat list of files, walking each folder among them
 * recursively. A file name is taken when one of the extra patterns for that word matches it, or
 * when it fits the system file pattern on either side of its '*'. The first folder that fails ends
 * the whole call, and the list then still holds what the earlier words gave.
 */
#include "tools/qvini/qviniFolders.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "systemFile/ruleText.h"
#include "tools/qvini/check/shownText.h"
#include "tools/qvini/analysis/commandLoad.h"
#include "tools/qvini/selection/namePattern.h"

namespace nQVIni {

namespace {

namespace fs = std::filesystem;

bool sameLetters(const std::string& text, size_t at, const std::string& part) {
  // Returning here on a short text lets the loop index text[at + i] without a check.
  if (text.size() < at + part.size()) return false;
  for (size_t i = 0; i < part.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[at + i])) !=
        std::tolower(static_cast<unsigned char>(part[i])))
      return false;
  return true;
}

// What stands before and after the pattern's '*'.
struct tNameParts {
  std::string stem;
  std::string extension;
};
// Splits at the first '*': pxiesys*.ini gives "pxiesys" and ".ini".
tNameParts systemFileParts() {
  const std::string pattern = nQVSystemFile::fileNamePattern();
  const size_t star = pattern.find('*');
  return {pattern.substr(0, star), pattern.substr(star + 1)};
}

// The length test keeps stem and extension from sharing characters, and the subtraction from
// wrapping below zero. With "pxiesys" and ".ini" a name needs 7 + 4 = 11 characters, so
// pxiesys.ini fits with nothing between.
bool isSystemFileName(const std::string& name) {
  const tNameParts parts = systemFileParts();
  return name.size() >= parts.stem.size() + parts.extension.size() &&
         sameLetters(name, 0, parts.stem) &&
         sameLetters(name, name.size() - parts.extension.size(), parts.extension);
}

bool isNamed(const std::string& name, const std::vector<std::string>& patterns) {
  for (const std::string& pattern : patterns)
    if (nSelection::matchesPattern(pattern, name)) return true;
  return isSystemFileName(name);
}

bool searchFolder(const std::string& folder, const std::vector<std::string>& patterns,
                  std::vector<std::string>& files, std::string& problem) {
  std::error_code error;
  std::vector<std::string> found;
  fs::recursive_directory_iterator entries(folder, error);
  for (; !error && entries != fs::recursive_directory_iterator(); entries.increment(error)) {
    const fs::directory_entry& entry = *entries;
    // Kept apart from `error`: an entry whose type cannot be read is skipped, while a failed step
    // of the walk ends the search.
    std::error_code kindError;
    if (!isNamed(entry.path().filename().string(), patterns) || !entry.is_regular_file(kindError))
      continue;
    found.push_back(entry.path().string());
  }
  if (error) {
    problem = "the folder " + shownPath(folder) + " cannot be searched: " + error.message();
    return false;
  }
  if (found.empty()) {
    problem = "the folder " + shownPath(folder) + " holds no file named " +
              nQVSystemFile::fileNamePattern() + " (in any case)";
    return false;
  }
  // Sorted before it is appended, so the files of earlier words keep their places.
  std::sort(found.begin(), found.end());
  files.insert(files.end(), found.begin(), found.end());
  return true;
}

}  // namespace

bool filesOf(const std::vector<std::string>& words, std::vector<std::string>& files,
             std::string& problem, const std::vector<std::vector<std::string>>& morePatterns) {
  files.clear();
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    std::error_code error;
    // A path that does not exist is no folder either, so it goes into the list as given, with no
    // problem said here.
    if (word != kStandardInput && fs::is_directory(word, error)) {
      const std::vector<std::string> none;
      if (!searchFolder(word, i < morePatterns.size() ? morePatterns[i] : none, files, problem))
        return false;
    } else {
      files.push_back(word);
    }
  }
  return true;
}

}  // namespace nQVIni
