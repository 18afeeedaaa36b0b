/*
 * Turns JSON values into one-line text and keeps a null pointer from being read as a C string.
 */
#include "tools/qvini/qviniJson.h"

namespace nQvini {

std::string jsonText(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

nlohmann::ordered_json textOrNull(const char* text) {
  return text ? nlohmann::ordered_json(text) : nlohmann::ordered_json(nullptr);
}

}  // namespace nQvini
