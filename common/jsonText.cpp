#include "common/jsonText.h"

namespace nQVCommon {

std::string jsonText(const tJson& value) {
  // -1: no indentation, the whole value on one line.
  return value.dump(-1, ' ', false, tJson::error_handler_t::replace);
}

tJson textOrNull(const char* text) { return text ? tJson(text) : tJson(nullptr); }

}  // namespace nQVCommon
