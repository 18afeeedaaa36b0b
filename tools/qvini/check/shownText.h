// How texts of the file and file names stand in a text diagnostic.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace nQVIni {

// A text of the file for a message: in double quotes, a '"' or '\' in it as
// \" and \\, and cut when it is long, so that a line of megabytes makes a
// message of one line: its first `limit` bytes (back to the start of a
// character), "...", the quote, and its length: "AAAA..." (1048576 bytes).
constexpr size_t kShownLimit = 60;
// An address text sent, which people compare whole, is cut later.
constexpr size_t kShownAddress = 200;
// `head` holds at least the first `limit` + 1 bytes of a text of `length`
// bytes, or all of them.
std::string shownText(const char* head, size_t headLength, size_t length,
                      size_t limit = kShownLimit);
std::string shownText(const std::string& text, size_t limit = kShownLimit);
std::string shownText(const char* text, size_t limit = kShownLimit);

// "line 4", or "lines 4 to 6".
std::string lineSpan(int32_t first, int32_t last);

// A file name as a text diagnostic shows it: control characters as \n, \t
// and \xHH, so that a name never breaks the line.
std::string shownPath(const std::string& path);
// A message as a text diagnostic shows it after `shownPath`: control
// characters and bytes that are not part of a UTF-8 character as \xHH, and
// as \x3A a ':' that would make an editor's reading of GCC's format (vim's
// default 'errorformat') take a file and a line out of the message instead
// of the ones before it.
std::string shownMessage(const std::string& message, const std::string& shownPath);
// A line of text output that is no diagnostic, escaped as a message is but
// with every ':' as it stands.
std::string shownLine(const std::string& text);

}  // namespace nQVIni
