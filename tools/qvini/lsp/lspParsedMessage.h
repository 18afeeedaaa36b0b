// A message's body as a JSON value that is freed without the heap.
// nlohmann/json takes a value apart through a stack that it allocates as
// large as the value's widest container; a destructor that meets a refusal
// there ends the program, in the ordinary path and while an exception
// unwinds alike. This value is taken apart member by member instead, and
// its nesting is bounded so that doing so recursively stays shallow.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace nQVIni {
namespace nLsp {

// A message's members in a std::map rather than in the order they came: an
// ordered object grows by copying its members (its keys are const) and then
// takes the old copies apart, which asks for memory where nothing may fail.
typedef nlohmann::json tMessageJson;

// Deeper than the protocol's messages nest, with a client's own settings in
// them; a message nested deeper is refused as an invalid request.
constexpr size_t kNestingLimit = 64;

enum class tParseStatus {
  kParsed,
  kNotJson,
  kTooDeep,  // JSON, but nested deeper than kNestingLimit
};

class tParsedMessage {
 public:
  // A null value: nlohmann makes it without the heap, though its constructor
  // is not marked so.
  tParsedMessage() = default;  // NOLINT(bugprone-exception-escape)
  ~tParsedMessage();
  tParsedMessage(const tParsedMessage&) = delete;
  tParsedMessage& operator=(const tParsedMessage&) = delete;

  // Once only. A refusal of memory throws std::bad_alloc, and what was parsed
  // until then is freed with the rest.
  tParseStatus parse(const std::string& body);
  const tMessageJson& value() const { return _value; }
  // For the server to take a document's text out rather than copy it.
  tMessageJson& value() { return _value; }

 private:
  tMessageJson _value;
};

}  // namespace nLsp
}  // namespace nQVIni
