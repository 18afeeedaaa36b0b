// Text helpers for the stand-in libraries' own sources: printf-style
// formatting into a string of the needed length, and null texts read as
// empty ones. Inline, so each library keeps its own
// copy and no string crosses from one library's runtime to another's.
#pragma once
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace nQVPlatformText {

// What listeners and printed lines get for a text: never null.
inline const char* orEmpty(const char* text) { return text ? text : ""; }

inline std::string formatText(const char* format, va_list values) {
  if (!format) return std::string();
  va_list measuring;
  va_copy(measuring, values);
  const int length = std::vsnprintf(nullptr, 0, format, measuring);
  va_end(measuring);
  if (length <= 0) return std::string();
  std::vector<char> text(static_cast<size_t>(length) + 1);
  std::vsnprintf(text.data(), text.size(), format, values);
  return std::string(text.data(), static_cast<size_t>(length));
}

}  // namespace nQVPlatformText
