#include "common/jsonText.h"

namespace nQVCommon {

namespace {

template <typename tValue>
std::string compactText(const tValue& value) {
  // -1: no indentation, the whole value on one line.
  return value.dump(-1, ' ', false, tValue::error_handler_t::replace);
}

}  // namespace

std::string jsonText(const tJson& value) { return compactText(value); }

std::string jsonText(const nlohmann::json& value) { return compactText(value); }

tJson textOrNull(const char* text) { return text ? tJson(text) : tJson(nullptr); }

}  // namespace nQVCommon
