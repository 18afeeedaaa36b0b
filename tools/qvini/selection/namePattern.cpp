#include "tools/qvini/selection/namePattern.h"

#include <cctype>

namespace nQVIni {
namespace nSelection {

namespace {

bool sameLetter(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// A byte of the pattern other than '*' and one of the text: '?' any byte
// but '/', which only '/' matches.
bool matchesByte(char pattern, char text) {
  if (text == '/') return pattern == '/';
  return pattern == '?' || sameLetter(pattern, text);
}

}  // namespace

bool matchesPattern(const std::string& pattern, const std::string& text) {
  // The classic walk with one point to go back to: the last '*' and where
  // its match would end next; linear in the two lengths for each '*'.
  size_t p = 0;
  size_t t = 0;
  size_t star = std::string::npos;
  size_t resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (p < pattern.size() && matchesByte(pattern[p], text[t])) {
      ++p;
      ++t;
    } else if (star != std::string::npos && text[resume] != '/') {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace nSelection
}  // namespace nQVIni
