// Text written without the heap: counted, to learn a message's length
// before its frame is written, or written through a buffer of its own to a
// stream. A large answer is made twice this way rather than held whole.
#pragma once
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string_view>

namespace nQVIni {
namespace nLsp {

class tTextSink {
 public:
  // Counts only.
  tTextSink() = default;
  // Writes to `out`; flush() writes what is buffered.
  explicit tTextSink(std::ostream& out) : _out(&out) {}
  tTextSink(const tTextSink&) = delete;
  tTextSink& operator=(const tTextSink&) = delete;

  void append(std::string_view text);
  void append(char c);
  void appendNumber(int64_t number);
  // `text` as a JSON string in quotes, as common/jsonText.h writes it:
  // control characters escaped, each broken UTF-8 sequence one U+FFFD.
  void appendJsonString(std::string_view text);
  // The bytes appended so far.
  size_t size() const { return _size; }
  // False once the stream refused a write.
  bool flush();

 private:
  // A few pages: the stream is written in pieces of this size.
  static constexpr size_t kBufferSize = 16384;
  std::ostream* _out = nullptr;
  size_t _size = 0;
  size_t _used = 0;
  char _buffer[kBufferSize];
};

}  // namespace nLsp
}  // namespace nQVIni
