// Character classes of the C locale, without the locale lookup: the library
// compares and trims the same way whatever locale the host process set.
#pragma once

inline bool iniIsSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

inline unsigned char iniToUpper(unsigned char c) {
  return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

inline const char* iniSkipSpace(const char* text) {
  while (iniIsSpace(static_cast<unsigned char>(*text))) ++text;
  return text;
}

// The end of [begin, end) once trailing white space is dropped.
inline const char* iniTrimEnd(const char* begin, const char* end) {
  while (end > begin && iniIsSpace(static_cast<unsigned char>(end[-1]))) --end;
  return end;
}
