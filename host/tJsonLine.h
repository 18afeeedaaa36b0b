// One JSON value written as compact text as it is built. The harness makes
// its lines with it rather than with a document library, whose values may
// ask for memory even as they are destroyed: here only the text itself
// grows, and a refusal unwinds like any other.
#pragma once
#include <cstdint>
#include <string>

namespace nQVHost {

// The text as a JSON string, quotes included. Bytes that are not UTF-8 are
// shown as U+FFFD, one for each broken sequence.
std::string jsonString(const std::string& text);

class tJsonLine {
 public:
  tJsonLine() : _depth(0) { _first[0] = true; }

  // Objects: key, then the value.
  tJsonLine& beginObject() { return open('{'); }
  tJsonLine& endObject() { return close('}'); }
  tJsonLine& beginArray() { return open('['); }
  tJsonLine& endArray() { return close(']'); }
  tJsonLine& key(const char* name);

  tJsonLine& string(const std::string& text);
  // Null for a null pointer.
  tJsonLine& textOrNull(const char* text);
  tJsonLine& number(int64_t value);
  tJsonLine& null();

  const std::string& text() const { return _text; }

 private:
  static const int kMaxDepth = 8;

  tJsonLine& open(char bracket);
  tJsonLine& close(char bracket);
  // The comma before a value that is not the first of its array or object.
  void separate();

  std::string _text;
  bool _first[kMaxDepth];
  bool _afterKey = false;
  int _depth;
};

}  // namespace nQVHost
