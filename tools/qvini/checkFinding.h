// One finding of qvini check: where it stands, how grave it is, what it is
// about, and what it says.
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

// A text of the file for a message: in double quotes, and cut when it is long,
// so that a line of megabytes makes a message of one line.
constexpr size_t kShownLimit = 60;
std::string shownText(const std::string& text, size_t limit = kShownLimit);

}  // namespace nQvini
