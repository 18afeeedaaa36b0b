#include "host/output/tJsonLine.h"

#include <cassert>

namespace nQVHost {

namespace {

// Empties every array and object below and in `value`, leaves first: each
// one then goes without members left to take apart, and so without asking
// for memory. Walking a value and clearing it throw nothing; clang-tidy
// cannot see that through nlohmann's iterators.
void dismantle(tJson& value) noexcept {  // NOLINT(bugprone-exception-escape)
  if (!value.is_structured()) return;
  for (tJson& member : value) dismantle(member);
  value.clear();
}

}  // namespace

std::string jsonString(const std::string& text) { return nQVCommon::jsonText(tJson(text)); }

tJsonLine::tJsonLine(std::size_t members) { object(_root, members); }

tJsonLine::~tJsonLine() { dismantle(_root); }  // NOLINT(bugprone-exception-escape)

tJson& tJsonLine::object(tJson& place, std::size_t members) {
  assert(place.is_null());
  place = tJson::object();
  place.get_ref<tJson::object_t&>().reserve(members);
  return place;
}

std::string tJsonLine::text() const { return nQVCommon::jsonText(_root); }

}  // namespace nQVHost
