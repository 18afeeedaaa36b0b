// JSON as both programs write it, with nlohmann/json: compact, keys in the
// order they were added, and bytes that are not UTF-8 shown as U+FFFD, one
// for each broken sequence, rather than refused.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace nQVCommon {

typedef nlohmann::ordered_json tJson;

std::string jsonText(const tJson& value);
// The same of a value whose objects keep their members sorted (a parsed
// message's, whose own order says nothing).
std::string jsonText(const nlohmann::json& value);
// A C text as a JSON string, or null where there is none.
tJson textOrNull(const char* text);

}  // namespace nQVCommon
