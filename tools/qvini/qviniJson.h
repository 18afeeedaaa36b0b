// JSON as qvini prints it: one compact line per value, and bytes that are not
// UTF-8 shown as U+FFFD rather than refused.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace nQvini {

std::string jsonText(const nlohmann::ordered_json& value);
// A text of the library as a JSON string, or null where there is none.
nlohmann::ordered_json textOrNull(const char* text);

}  // namespace nQvini
