/*
 * Reads and writes messages framed by a Content-Length header. The reader gathers header lines in
 * a fixed buffer until an empty one, then reads exactly the announced number of bytes as the body.
 * When memory for the body is refused, the bytes are drained through an id scanner instead, which
 * leaves the stream at the next header. It works on the stream's buffer directly, so the istream's
 * state flags don't tell how a read went; the returned status does.
 */
#include "tools/qvini/lsp/lspFraming.h"

#include <cctype>
#include <istream>
#include <new>
#include <ostream>

namespace nQVIni {
namespace nLsp {

namespace {

// The most lines of a header block (see kHeaderLineLimit).
constexpr int kHeaderLinesLimit = 32;
// Skipped bodies are read through a buffer of this size.
constexpr size_t kSkipChunk = 4096;

// Only `name` is folded, so `wanted` must be lower case. The last test refuses a name that is a
// mere prefix of the other.
bool sameName(std::string_view name, const char* wanted) {
  size_t i = 0;
  for (; i < name.size() && wanted[i] != '\0'; ++i)
    if (std::tolower(static_cast<unsigned char>(name[i])) != wanted[i]) return false;
  return i == name.size() && wanted[i] == '\0';
}

std::string_view trimmed(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  return text.substr(begin, end - begin);
}

// A length of decimal digits alone, at most kMessageLimit.
bool readLength(std::string_view text, size_t& length) {
  if (text.empty()) return false;
  length = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    // The limit is tested after each digit, so the largest value formed here is 268435456 * 10 +
    // 9, which still fits 32 bits.
    length = length * 10 + static_cast<size_t>(c - '0');
    if (length > kMessageLimit) return false;
  }
  return true;
}

}  // namespace

tFrameReader::tFrameReader(std::istream& in) : _in(in.rdbuf()) {}

tFrameReader::tLine tFrameReader::readLine(bool& sawAny) {
  _lineLength = 0;
  for (;;) {
    const int c = _in->sbumpc();
    if (c == std::char_traits<char>::eof()) return tLine::kEnd;
    sawAny = true;
    if (c == '\n') break;
    // Tested after the LF, so a line that fills the buffer exactly, its CR included, is still
    // read.
    if (_lineLength == kHeaderLineLimit) return tLine::kTooLong;
    _line[_lineLength++] = static_cast<char>(c);
  }
  if (_lineLength > 0 && _line[_lineLength - 1] == '\r') --_lineLength;
  return tLine::kRead;
}

bool tFrameReader::skip(size_t count) {
  // A fresh scanner, so that no id of an earlier skipped message is left in it.
  _skipped = tMessageIdScanner();
  char chunk[kSkipChunk];
  while (count > 0) {
    const std::streamsize got =
        _in->sgetn(chunk, static_cast<std::streamsize>(count < kSkipChunk ? count : kSkipChunk));
    if (got <= 0) return false;
    _skipped.feed(chunk, static_cast<size_t>(got));
    count -= static_cast<size_t>(got);
  }
  return true;
}

tFrameStatus tFrameReader::next(std::string& body, std::string& problem) {
  bool sawAny = false;
  bool hasLength = false;
  size_t length = 0;
  for (int lines = 0;; ++lines) {
    // The empty line counts too: 31 header lines and the empty one pass, 32 without it end here.
    if (lines == kHeaderLinesLimit) {
      problem = "a message's header has more than " + std::to_string(kHeaderLinesLimit) + " lines";
      return tFrameStatus::kBroken;
    }
    const tLine read = readLine(sawAny);
    if (read == tLine::kEnd) {
      // `sawAny` covers the whole block, so an end after a complete header line is not taken for
      // one between messages.
      if (!sawAny) return tFrameStatus::kEnd;
      problem = "the input ends inside a message's header";
      return tFrameStatus::kBroken;
    }
    if (read == tLine::kTooLong) {
      problem = "a header line is longer than " + std::to_string(kHeaderLineLimit) + " bytes";
      return tFrameStatus::kBroken;
    }
    const std::string_view line(_line, _lineLength);
    if (line.empty()) break;
    const size_t colon = line.find(':');
    if (colon == std::string::npos) {
      problem = "a header line has no ':'";
      return tFrameStatus::kBroken;
    }
    // Other headers (Content-Type among them) say nothing the server needs.
    if (!sameName(trimmed(line.substr(0, colon)), "content-length")) continue;
    size_t value = 0;
    // A repeated Content-Length is accepted when it gives the same value.
    if (!readLength(trimmed(line.substr(colon + 1)), value) || (hasLength && value != length)) {
      problem = "the header's Content-Length is not a length up to " +
                std::to_string(kMessageLimit) + " bytes";
      return tFrameStatus::kBroken;
    }
    hasLength = true;
    length = value;
  }
  if (!hasLength) {
    problem = "a message has no Content-Length";
    return tFrameStatus::kBroken;
  }
  try {
    // The whole body is allocated before any of it is read, so that after a refusal skip() has
    // exactly `length` bytes to pass over.
    body.assign(length, '\0');
  } catch (const std::bad_alloc&) {
    body.clear();
    if (!skip(length)) {
      problem = "the input ends inside a message";
      return tFrameStatus::kBroken;
    }
    return tFrameStatus::kRefused;
  }
  size_t filled = 0;
  while (filled < length) {
    const std::streamsize got =
        _in->sgetn(&body[filled], static_cast<std::streamsize>(length - filled));
    // A short read just goes round again; one that gives nothing is the end of the input.
    if (got <= 0) {
      problem = "the input ends inside a message";
      return tFrameStatus::kBroken;
    }
    filled += static_cast<size_t>(got);
  }
  return tFrameStatus::kMessage;
}

bool writeFrameHeader(std::ostream& out, size_t length) {
  out << "Content-Length: " << length << "\r\n\r\n";
  return static_cast<bool>(out);
}

bool writeFrame(std::ostream& out, std::initializer_list<std::string_view> pieces) {
  size_t length = 0;
  for (const std::string_view piece : pieces) length += piece.size();
  // Its result can be ignored: a failed stream stays failed, and the return below reports it.
  writeFrameHeader(out, length);
  for (const std::string_view piece : pieces)
    out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace nLsp
}  // namespace nQVIni
