#include "ini/iniLineReason.h"

#include <cassert>
#include <cstring>

#include "ini/iniChar.h"

int32_t iniBadLineReason(int32_t extended, const char* line) {
  assert(line);
  const char* s = iniSkipSpace(line);
  if (*s == '\0') return iniBadLineBlank;
  if (*s == '[') return std::strchr(s + 1, ']') ? iniBadLineEmptyHeader : iniBadLineUnclosedHeader;
  // s starts with a tag character unless the separator stands first.
  const bool separatorFirst = *s == '=' || (extended && *s == ':');
  return separatorFirst ? iniBadLineEmptyTag : iniBadLineNoSeparator;
}
