#include "tools/qvini/check/nearMiss.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "ini/ini.h"
#include "systemFile/systemFileRule.h"

namespace nQVIni {

namespace {

// The section name with the chassis number replaced by this mark, in lower case.
constexpr char kNumberMark = '#';
constexpr const char* kMarkedSection = "chassis#slot1";
constexpr const char* kSectionPrefix = "chassis";
constexpr const char* kSlotWord = "slot";
// Longer names are no near misses: the marked name has 13 characters.
constexpr size_t kLongestCandidate = 64;
// Digits of the largest chassis number, 4294967295.
constexpr size_t kNumberDigits = 10;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// `text` as a person reads it: without zero-width characters (U+200B to
// U+200D, U+2060) and with full-width forms of ASCII (U+FF01 to U+FF5E) as
// ASCII; `changed` when it held one. Each is three bytes in UTF-8, more
// edits than a near miss allows, though it shows as one character or none.
std::string asRead(const char* text, bool& changed) {
  std::string read;
  changed = false;
  for (const char* p = text; *p;) {
    const auto byte = [p](size_t i) { return static_cast<unsigned char>(p[i]); };
    const bool zeroWidth =
        byte(0) == 0xE2 && ((byte(1) == 0x80 && byte(2) >= 0x8B && byte(2) <= 0x8D) ||
                            (byte(1) == 0x81 && byte(2) == 0xA0));
    if (zeroWidth) {
      p += 3;
      changed = true;
    } else if (byte(0) == 0xEF && (byte(1) == 0xBC || byte(1) == 0xBD) && byte(2) >= 0x80 &&
               byte(2) <= 0xBF) {
      // U+FF01 is EF BC 81: the code point less 0xFEE0.
      const unsigned codePoint = 0xF000u | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
      if (codePoint < 0xFF01 || codePoint > 0xFF5E) {
        read += *p++;
        continue;
      }
      read += static_cast<char>(codePoint - 0xFEE0);
      p += 3;
      changed = true;
    } else {
      read += *p++;
    }
  }
  return read;
}

std::string lowered(const std::string& text) {
  std::string result(text);
  for (char& c : result) c = (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  return result;
}

// The number a run of digits gives, unless it is past 32 bits.
bool numberOf(const std::string& digits, uint32_t& number) {
  const size_t first = std::min(digits.find_first_not_of('0'), digits.size() - 1);
  if (digits.size() - first > kNumberDigits) return false;
  const uint64_t value = std::stoull(digits.substr(first));
  if (value > UINT32_MAX) return false;
  number = static_cast<uint32_t>(value);
  return true;
}

// "chassis<N>" alone, or a name that ends in "slot<M>" for a slot M other
// than 1: a chassis's own section or another slot's, never a near miss.
bool anotherKindOfSection(const std::string& s) {
  const size_t prefix = std::strlen(kSectionPrefix);
  if (s.size() > prefix && s.compare(0, prefix, kSectionPrefix) == 0 &&
      std::all_of(s.begin() + static_cast<long>(prefix), s.end(), isDigit))
    return true;
  size_t digits = s.size();
  while (digits > 0 && isDigit(s[digits - 1])) --digits;
  const size_t word = std::strlen(kSlotWord);
  if (digits == s.size() || digits < word || s.compare(digits - word, word, kSlotWord) != 0)
    return false;
  uint32_t slot = 0;
  return !numberOf(s.substr(digits), slot) || slot != 1;
}

}  // namespace

int32_t editDistance(const std::string& a, const std::string& b, int32_t bound) {
  const int32_t n = static_cast<int32_t>(a.size());
  const int32_t m = static_cast<int32_t>(b.size());
  if (std::abs(n - m) > bound) return bound + 1;
  // Optimal string alignment over three rows.
  std::vector<int32_t> before(static_cast<size_t>(m) + 1), previous(before.size()),
      current(before.size());
  for (int32_t j = 0; j <= m; ++j) previous[static_cast<size_t>(j)] = j;
  for (int32_t i = 1; i <= n; ++i) {
    current[0] = i;
    const unsigned char x = iniToUpper(static_cast<unsigned char>(a[static_cast<size_t>(i - 1)]));
    for (int32_t j = 1; j <= m; ++j) {
      const unsigned char y = iniToUpper(static_cast<unsigned char>(b[static_cast<size_t>(j - 1)]));
      const size_t k = static_cast<size_t>(j);
      int32_t best = std::min({previous[k] + 1, current[k - 1] + 1, previous[k - 1] + (x != y)});
      if (i > 1 && j > 1 &&
          x == iniToUpper(static_cast<unsigned char>(b[static_cast<size_t>(j - 2)])) &&
          y == iniToUpper(static_cast<unsigned char>(a[static_cast<size_t>(i - 2)])))
        best = std::min(best, before[k - 2] + 1);
      current[k] = best;
    }
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return std::min(previous[static_cast<size_t>(m)], bound + 1);
}

tNearMissSection nearMissSection(const char* name, bool caseSensitive) {
  tNearMissSection result;
  if (std::strlen(name) > kLongestCandidate) return result;
  bool unseen = false;
  const std::string read = asRead(name, unseen);
  // White space inside the name costs no edit: it only makes its own reason.
  std::string packed;
  for (const char c : read)
    if (!iniIsSpace(static_cast<unsigned char>(c))) packed += c;
  const bool spaced = packed.size() != read.size();
  const std::string s = lowered(packed);
  if (anotherKindOfSection(s)) return result;

  // Each run of digits read as the chassis number, and none.
  int32_t best = editDistance(s, "chassisslot1", kNearMissEdits);
  size_t bestRun = std::string::npos;
  size_t bestLength = 0;
  for (size_t start = 0; start < s.size();) {
    if (!isDigit(s[start])) {
      ++start;
      continue;
    }
    size_t end = start;
    while (end < s.size() && isDigit(s[end])) ++end;
    const std::string marked = s.substr(0, start) + kNumberMark + s.substr(end);
    const int32_t distance = editDistance(marked, kMarkedSection, kNearMissEdits);
    if (distance <= best) {  // a number wins a tie
      best = distance;
      bestRun = start;
      bestLength = end - start;
    }
    start = end;
  }
  if (best > kNearMissEdits) return result;
  if (bestRun == std::string::npos) {
    result.kind = tNearMissKind::kNoNumber;
    return result;
  }
  const std::string digits = s.substr(bestRun, bestLength);
  if (!numberOf(digits, result.number)) {
    result.kind = tNearMissKind::kPastNumbers;
    return result;
  }
  const bool zeros = digits.size() > 1 && digits[0] == '0';
  if (unseen)
    result.why = "whose name holds a zero-width or full-width character";
  else if (spaced)
    result.why = "whose name has white space inside";
  else if (zeros)
    result.why = "whose number has leading zeros";
  else if (best == 0 && caseSensitive)
    result.why = "whose letters differ in case, and names compare byte by byte";
  else if (best == 0)
    return result;  // the very name: nothing is missed
  result.kind = tNearMissKind::kNumbered;
  return result;
}

bool nearMissTag(const char* rawTag) {
  bool unseen = false;
  const std::string read = asRead(rawTag, unseen);
  const char* tag = read.c_str();
  const size_t length = read.size();
  const size_t key = std::strlen(nQVSystemFile::kAddressKey);
  if (length + kNearMissEdits < key || length > key + kNearMissEdits) return false;
  return editDistance(tag, nQVSystemFile::kAddressKey, kNearMissEdits) <= kNearMissEdits;
}

}  // namespace nQVIni
