/*
 * Formats in two passes, one to measure and one to write; a null format, an error or an empty
 * result gives an empty string.
 */
#include "platform/qvosl/formatText.h"
#include <cstdio>
#include <vector>

std::string nQVOSLInternal::formatText(const char* format, va_list values) {
  if (!format) return std::string();
  va_list measuring;
  // Measuring uses up its list, so it works on a copy and leaves values for the second pass.
  va_copy(measuring, values);
  const int length = std::vsnprintf(nullptr, 0, format, measuring);
  va_end(measuring);
  if (length <= 0) return std::string();
  std::vector<char> text(static_cast<size_t>(length) + 1);
  std::vsnprintf(text.data(), text.size(), format, values);
  return std::string(text.data(), static_cast<size_t>(length));
}
