/*
 * Quotes, cuts and escapes texts so that a diagnostic stays on one line and an editor finds the
 * right position in it. shownText() quotes and shortens but leaves control characters as they are;
 * escaped() turns those into \xHH when a whole message or line is printed. A path is escaped
 * first, because shownMessage() counts the quotes in its printed form.
 */
#include "tools/qvini/check/shownText.h"

#include <cstdio>
#include <cstring>

#include "tools/qvini/jsonBytes.h"

namespace nQVIni {

namespace {

bool isUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Takes an unsigned char, so that a high byte prints as two digits and fits the buffer of four
// characters and a terminator.
void appendHex(std::string& shown, unsigned char byte) {
  char escaped[5];
  std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
  shown += escaped;
}

// The number of digits at the end of `text`.
size_t trailingDigits(const std::string& text, size_t end) {
  size_t count = 0;
  while (count < end && isDigit(text[end - 1 - count])) ++count;
  return count;
}

// Whether a ':' after `shown` would complete, for vim's default reading, a
// "FILE"...LINE: after a quoted text (`quotes` so far, `next` the character
// after it), a FILE:LINE:COLUMN: or a FILE(LINE):.
bool misleadingColon(const std::string& shown, size_t quotes, char next) {
  // Each "> 0" test before an index makes sure that there is a character left to look at.
  const size_t end = shown.size();
  // Text such as "b(12)" before the colon.
  if (end > 0 && shown[end - 1] == ')') {
    const size_t digits = trailingDigits(shown, end - 1);
    return digits > 0 && end - 1 - digits > 0 && shown[end - 2 - digits] == '(';
  }
  const size_t digits = trailingDigits(shown, end);
  if (digits == 0) return false;
  // Digits after a closed pair of quotes, followed by a colon and a space, as in: "b" 12: text.
  if (quotes >= 2 && next == ' ') return true;
  // Text such as "b:12:3" before the colon: 3 is the column, 12 the line, and a colon must stand
  // before the 12. A plain "12:3" does not count.
  const size_t before = end - digits;
  if (before == 0 || shown[before - 1] != ':') return false;
  const size_t more = trailingDigits(shown, before - 1);
  return more > 0 && before - 1 - more > 0 && shown[before - 2 - more] == ':';
}

}  // namespace

std::string lineSpan(int32_t first, int32_t last) {
  if (first == last) return "line " + std::to_string(first);
  return "lines " + std::to_string(first) + " to " + std::to_string(last);
}

std::string shownText(const char* head, size_t headLength, size_t length, size_t limit) {
  const bool cut = length > limit;
  // With a limit of 60 and a two-byte character at offsets 59 and 60, offset 60 is a continuation
  // byte, so the cut moves back to 59 and drops the whole character.
  size_t shown = cut ? limit : length;
  // Cut before a character, not inside one.
  if (cut)
    while (shown > 0 && shown < headLength && isUtf8Continuation(head[shown])) --shown;
  std::string text = "\"";
  text.reserve(shown + 2);
  for (size_t i = 0; i < shown; ++i) {
    if (head[i] == '"' || head[i] == '\\') text += '\\';
    text += head[i];
  }
  if (!cut) return text + "\"";
  // The length is that of the whole text, even when `head` holds just its start.
  return text + "...\" (" + std::to_string(length) + " bytes)";
}

std::string shownText(const std::string& text, size_t limit) {
  return shownText(text.data(), text.size(), text.size(), limit);
}

std::string shownText(const char* text, size_t limit) {
  const size_t length = std::strlen(text);
  return shownText(text, length, length, limit);
}

std::string shownPath(const std::string& path) {
  std::string shown;
  shown.reserve(path.size());
  // Bytes from 0x80 up pass unchanged, whether or not they form UTF-8.
  for (const char c : path) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (isControl(byte)) {
      appendHex(shown, byte);
    } else {
      shown += c;
    }
  }
  return shown;
}

namespace {

// Control characters and bytes that are not part of a UTF-8 character as
// \xHH; with `editorColons`, a misleading ':' too (`quotes` in the path).
std::string escaped(const std::string& message, size_t quotes, bool editorColons) {
  std::string shown;
  shown.reserve(message.size());
  for (size_t i = 0; i < message.size(); ++i) {
    const char c = message[i];
    const unsigned char byte = static_cast<unsigned char>(c);
    const char next = i + 1 < message.size() ? message[i + 1] : '\0';
    // A length of 0 marks a byte that starts no valid character; it alone is escaped, and reading
    // resumes at the next byte.
    const size_t character =
        byte < 0x80 ? 1 : utf8CharacterLength(message.data() + i, message.size() - i);
    if (character > 1) {
      shown.append(message, i, character);
      // The loop itself steps over the last byte.
      i += character - 1;
    } else if (character == 0 || isControl(byte) ||
               (editorColons && c == ':' && misleadingColon(shown, quotes, next))) {
      appendHex(shown, byte);
    } else {
      shown += c;
      // Counts on from the path's quotes. misleadingColon() is likewise given the output so far,
      // not the message, since that is what an editor reads.
      quotes += c == '"';
    }
  }
  return shown;
}

}  // namespace

std::string shownMessage(const std::string& message, const std::string& shownPath) {
  size_t quotes = 0;
  for (const char c : shownPath) quotes += c == '"';
  return escaped(message, quotes, true);
}

std::string shownLine(const std::string& text) { return escaped(text, 0, false); }

}  // namespace nQVIni
