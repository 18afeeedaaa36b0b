/*
 * Holds the table of finding kinds and turns text taken from the checked files into text that fits
 * on one diagnostic line. The work has two stages: shownText quotes and shortens a text while a
 * message is being composed, and shownPath and shownMessage escape the finished name and message
 * when the text format prints them. shownMessage has to be given the result of shownPath, because
 * what stands earlier on the line decides which colons it must escape. The helpers before them
 * look only at the characters passed to them and keep no state.
 */
#include "tools/qvini/checkFinding.h"

#include <cstdio>

namespace nQvini {

namespace {

// Continuation bytes have the form 10xxxxxx: 0xA9 masks to 0x80, while the lead byte 0xC3 masks to
// 0xC0 and an ASCII letter to 0x40.
bool isUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
// The parameter is unsigned because a plain char may be signed: a UTF-8 byte such as 0xC3 would
// then be negative, pass as less than 0x20 and be escaped.
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

void appendHex(std::string& shown, unsigned char byte) {
  // Room for the backslash, the x, two digits and the terminating NUL.
  char escaped[5];
  std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
  shown += escaped;
}

// The number of digits at the end of `text`.
size_t trailingDigits(const std::string& text, size_t end) {
  // Testing `count < end` first keeps the index from wrapping when the text is all digits or `end`
  // is 0.
  size_t count = 0;
  while (count < end && isDigit(text[end - 1 - count])) ++count;
  return count;
}

// Whether a ':' after `shown` would complete, for vim's default reading, a
// "FILE"...LINE: after a quoted text (`quotes` so far, `next` the character
// after it), a FILE:LINE:COLUMN: or a FILE(LINE):.
bool misleadingColon(const std::string& shown, size_t quotes, char next) {
  const size_t end = shown.size();
  if (end > 0 && shown[end - 1] == ')') {
    // For "a.c(12)" `end` is 7 and `digits` is 2, so the '(' is looked for at index 3. The middle
    // test demands a character before the digits, without which that index would wrap. A text
    // ending in ')' has no trailing digits, so the other two forms need no look.
    const size_t digits = trailingDigits(shown, end - 1);
    return digits > 0 && end - 1 - digits > 0 && shown[end - 2 - digits] == '(';
  }
  const size_t digits = trailingDigits(shown, end);
  if (digits == 0) return false;
  if (quotes >= 2 && next == ' ') return true;
  const size_t before = end - digits;
  if (before == 0 || shown[before - 1] != ':') return false;
  // For "a:12:5" `before` is 5 and `more` is 2, so the colon after the file name is found at index
  // 1. With a single number, as in "a:12", there are no digits before the colon and the answer is
  // false.
  const size_t more = trailingDigits(shown, before - 1);
  return more > 0 && before - 1 - more > 0 && shown[before - 2 - more] == ':';
}

}  // namespace

const char* severityName(tSeverity severity) {
  switch (severity) {
    case tSeverity::kError:
      return "error";
    case tSeverity::kWarning:
      return "warning";
    case tSeverity::kNote:
      break;
  }
  return "note";
}

// The order matters: ruleIndex returns a position in this table, and sarifRules lists the rules in
// the same order. A name must equal the `kind` text of its findings exactly, as it is found with
// strcmp. The severity here is separate from the one each finding carries, so a change to one
// needs the other. A summary must not be empty and has no final period, since sarifRules
// capitalizes its first letter and adds the period.
const tFindingKind kFindingKinds[] = {
    {"load-failed", tSeverity::kError, "the file cannot be loaded"},
    {"bad-line", tSeverity::kWarning,
     "a line the loader skips, other than a blank one: no separator, empty tag, no ']', or an "
     "empty header"},
    {"dropped-item", tSeverity::kWarning,
     "an item with an empty value, not stored (not with flag 1)"},
    {"outside-section", tSeverity::kWarning,
     "an item before the first header, ignored (not with flag 8)"},
    {"merged-section", tSeverity::kWarning,
     "a repeated header: its items join the first section, the one the profile functions see "
     "(not with --no-merge)"},
    {"replaced-item", tSeverity::kWarning,
     "a repeated tag: the loader keeps the later value, the profile functions the first (not "
     "with --no-merge)"},
    {"kept-quotes", tSeverity::kWarning,
     "a value in single quotes, kept by the loader and stripped by the profile functions (not "
     "with flag 4)"},
    {"odd-run", tSeverity::kWarning,
     "a continuation run whose base tags differ or whose numbers do not go 1, 2, 3"},
    {"joined-repeat", tSeverity::kWarning,
     "a tag that a section holds twice once continuation runs are joined"},
    {"no-address", tSeverity::kWarning,
     "a Chassis<N>Slot1 section without an AddressInfo value: its initialization fails"},
    {"near-miss-section", tSeverity::kWarning,
     "a header that plainly means a chassis's Chassis<N>Slot1 but that no chassis reads"},
    {"near-miss-tag", tSeverity::kWarning,
     "in a Chassis<N>Slot1 section without AddressInfo, a tag that plainly means it"},
    {"same-address", tSeverity::kWarning, "two chassis send the same address text"},
    {"address-space", tSeverity::kWarning, "the address text sent begins or ends with white space"},
    {"empty-address", tSeverity::kWarning, "an AddressInfo value that gives an empty address text"},
    {"no-chassis", tSeverity::kWarning,
     "no section that any chassis reads: every initialization fails"},
    {"utf16-no-bom", tSeverity::kWarning,
     "the file looks like UTF-16 without a byte-order mark (then the only finding)"},
    {"nul-byte", tSeverity::kWarning,
     "a NUL byte ends a line: the loader keeps what stands before it, and counts it as a line "
     "end"},
    {"joined-value", tSeverity::kNote, "a continuation run, with the item it becomes"},
    {"chassis", tSeverity::kNote,
     "the address text that initializing chassis N sends in request 0: AddressInfo of "
     "[Chassis<N>Slot1] up to its first ';'"},
};
const size_t kFindingKindCount = sizeof kFindingKinds / sizeof kFindingKinds[0];

// The limit counts bytes, not characters, and leaves out the quotes and the note on the size. With
// limit 60, a text of 60 bytes is shown whole. If byte 60 of a longer one is the second of a
// two-byte character, the cut moves back to 59 and drops that character entirely. Control
// characters stay as they are here.
std::string shownText(const std::string& text, size_t limit) {
  if (text.size() <= limit) return "\"" + text + "\"";
  // Cut before a character, not inside one.
  size_t cut = limit;
  while (cut > 0 && isUtf8Continuation(text[cut])) --cut;
  return "\"" + text.substr(0, cut) + "...\" (" + std::to_string(text.size()) + " bytes)";
}

std::string shownPath(const std::string& path) {
  std::string shown;
  shown.reserve(path.size());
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

std::string shownMessage(const std::string& message, const std::string& shownPath) {
  // The quotes of the path count too, because the path stands before the message on the same line.
  size_t quotes = 0;
  for (const char c : shownPath) quotes += c == '"';
  std::string shown;
  shown.reserve(message.size());
  // The colon test reads the escaped output rather than `message`, so a colon already turned into
  // \x3A no longer counts as one when a later colon is judged.
  for (size_t i = 0; i < message.size(); ++i) {
    const char c = message[i];
    const unsigned char byte = static_cast<unsigned char>(c);
    // At the end of the message '\0' stands for the missing character, so a final colon cannot
    // match the form that needs a space after it.
    const char next = i + 1 < message.size() ? message[i + 1] : '\0';
    if (isControl(byte) || (c == ':' && misleadingColon(shown, quotes, next))) {
      appendHex(shown, byte);
    } else {
      shown += c;
      quotes += c == '"';
    }
  }
  return shown;
}

}  // namespace nQvini
