// One JSON line of the harness: a value built with nlohmann/json and
// written as compact text, bytes that are not UTF-8 shown as U+FFFD.
//
// nlohmann's values ask for memory while they are destroyed: an array or an
// object with members takes its members apart on a heap-allocated stack. A
// refusal there would end the process, since destructors may not throw. A
// line therefore takes its value apart itself, leaves first, so that no
// destruction ever has members left; and objects are made with room for
// all their members (object()), because growing one copies its members and
// destroys the originals.
#pragma once
#include <cstddef>
#include <string>

#include "common/jsonText.h"

namespace nQVHost {

// Keys keep the order they were added in.
using nQVCommon::tJson;

// The text as a JSON string, quotes included.
std::string jsonString(const std::string& text);

class tJsonLine {
 public:
  // The line is an object of at most `members` members.
  explicit tJsonLine(std::size_t members);
  ~tJsonLine();  // NOLINT(bugprone-exception-escape): see dismantle

  tJson& root() { return _root; }
  // Makes `place` (null so far) an object with room for `members` members.
  static tJson& object(tJson& place, std::size_t members);
  std::string text() const;

 private:
  tJsonLine(const tJsonLine&) = delete;
  tJsonLine& operator=(const tJsonLine&) = delete;

  tJson _root;
};

}  // namespace nQVHost
