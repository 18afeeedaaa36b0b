#include "host/tJsonLine.h"

#include <cassert>

namespace nQVHost {

namespace {

std::string dump(const tJson& value) {
  return value.dump(-1, ' ', false, tJson::error_handler_t::replace);
}

// Empties every array and object below and in `value`, leaves first: each
// one then goes without members left to take apart, and so without asking
// for memory.
void dismantle(tJson& value) noexcept {
  if (!value.is_structured()) return;
  for (tJson& member : value) dismantle(member);
  value.clear();
}

}  // namespace

std::string jsonString(const std::string& text) { return dump(tJson(text)); }

tJsonLine::tJsonLine(std::size_t members) { object(_root, members); }

tJsonLine::~tJsonLine() { dismantle(_root); }

tJson& tJsonLine::object(tJson& place, std::size_t members) {
  assert(place.is_null());
  place = tJson::object();
  place.get_ref<tJson::object_t&>().reserve(members);
  return place;
}

std::string tJsonLine::text() const { return dump(_root); }

}  // namespace nQVHost
