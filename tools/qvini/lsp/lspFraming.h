// The protocol's base layer: each message is a header block (lines "Name:
// value" ended by CR LF, then an empty line) and a body of exactly
// Content-Length bytes of JSON.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>

#include "tools/qvini/lsp/lspMessageId.h"

namespace nQVIni {
namespace nLsp {

// The largest body read: about 25 times the largest system file that the
// benchmarks load (9.7 MB), and little enough that a 32-bit server holds
// it, its JSON and a copy of the document at once.
constexpr size_t kMessageLimit = 256u << 20;

enum class tFrameStatus {
  kMessage,  // a body was read
  kRefused,  // its body was read past for want of memory (see skippedMessage)
  kEnd,      // the input ended between messages
  kBroken,   // a header lies or the input ended inside a message: no way to go on
};

class tFrameReader {
 public:
  explicit tFrameReader(std::istream& in);
  // The next message into `body`; `problem` says why for kBroken.
  tFrameStatus next(std::string& body, std::string& problem);
  // After kRefused, the id of the message read past, for its answer.
  const tMessageIdScanner& skippedMessage() const { return _skipped; }

 private:
  enum class tLine { kRead, kEnd, kTooLong };
  // Into _line, without its line end: a header asks nothing of the heap.
  tLine readLine(bool& sawAny);
  bool skip(size_t count);

  std::streambuf* _in;
  // A header line and a header block are a few dozen bytes; these bounds
  // only keep a stream of bytes without a line end from being taken for one.
  static constexpr size_t kHeaderLineLimit = 1024;
  char _line[kHeaderLineLimit];
  size_t _lineLength = 0;
  tMessageIdScanner _skipped;
};

// Writes the header of a message whose body of `length` bytes follows;
// false when the output cannot be written.
bool writeFrameHeader(std::ostream& out, size_t length);
// Writes one message, its body in `pieces`, without the heap; false when the
// output cannot be written.
bool writeFrame(std::ostream& out, std::initializer_list<std::string_view> pieces);

}  // namespace nLsp
}  // namespace nQVIni
