// One finding of qvini check: where it stands, how grave it is, what it is
// about, and what it says; and the kinds there are.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace nQvini {

enum class tSeverity { kError, kWarning, kNote };

struct tFinding {
  int32_t line;  // the loader's line number; 0 for the file as a whole
  tSeverity severity;
  const char* kind;
  std::optional<std::string> section;
  std::optional<std::string> tag;
  std::string message;
};

const char* severityName(tSeverity severity);

// Every kind of finding, with its severity and what it says in a few words.
struct tFindingKind {
  const char* name;
  tSeverity severity;
  const char* summary;
};
extern const tFindingKind kFindingKinds[];
extern const size_t kFindingKindCount;

// A text of the file for a message: in double quotes, and cut when it is long,
// so that a line of megabytes makes a message of one line.
constexpr size_t kShownLimit = 60;
std::string shownText(const std::string& text, size_t limit = kShownLimit);

// A file name as a text diagnostic shows it: control characters as \n, \t
// and \xHH, so that a name never breaks the line.
std::string shownPath(const std::string& path);
// A message as a text diagnostic shows it after `shownPath`: control
// characters as \xHH, and as \x3A a ':' that would make an editor's reading
// of GCC's format (vim's default 'errorformat') take a file and a line out
// of the message instead of the ones before it.
std::string shownMessage(const std::string& message, const std::string& shownPath);

}  // namespace nQvini
