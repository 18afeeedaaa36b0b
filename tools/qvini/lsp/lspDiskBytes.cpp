#include "tools/qvini/lsp/lspDiskBytes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "common/inputFile.h"
#include "tools/qvini/lsp/lspHexDigit.h"

namespace nQVIni {
namespace nLsp {

namespace {

constexpr const char kFileScheme[] = "file://";
constexpr size_t kFileSchemeLength = sizeof kFileScheme - 1;
// A UTF-16 file has at most two bytes per byte of the editor's text, and a
// mark of its own.
constexpr size_t kBytesPerTextByte = 2;
constexpr size_t kLongestMark = 3;
constexpr size_t kChunk = 1 << 16;

// The bytes of a text as an editor shows them, one at a time: no mark at
// its start, no NUL byte, every line end one LF.
class tShownBytes {
 public:
  explicit tShownBytes(const std::string& bytes) : _bytes(bytes) {
    static const char* const kMarks[] = {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
    for (const char* mark : kMarks) {
      const size_t length = std::strlen(mark);
      if (bytes.compare(0, length, mark) == 0) {
        _at = length;
        break;
      }
    }
  }
  // The bytes from here on that are shown as they are, up to the next byte
  // that is hidden or changed (NUL, CR) or the end: where they start, and
  // how many. The hidden bytes before them are passed over.
  size_t plainRun(const char*& start) {
    while (_at < _bytes.size() && (_bytes[_at] == '\0' || (_bytes[_at] == '\n' && _afterCr))) {
      if (_bytes[_at] == '\n') _afterCr = false;
      ++_at;
    }
    // Found once for the whole run, however many calls take it in pieces.
    if (_runEnd <= _at) {
      _runEnd = _at;
      while (_runEnd < _bytes.size() && _bytes[_runEnd] != '\0' && _bytes[_runEnd] != '\r')
        ++_runEnd;
    }
    start = _bytes.data() + _at;
    return _runEnd - _at;
  }
  // Passes over `count` bytes of the plain run.
  void skip(size_t count) {
    _at += count;
    if (count != 0) _afterCr = false;
  }
  // The next byte shown; false at the end.
  bool next(char& shown) {
    while (_at < _bytes.size()) {
      const char c = _bytes[_at++];
      // A CR's LF may come after NUL bytes, as in UTF-16.
      if (c == '\0' || (c == '\n' && _afterCr)) {
        if (c == '\n') _afterCr = false;
        continue;
      }
      _afterCr = c == '\r';
      shown = _afterCr ? '\n' : c;
      return true;
    }
    return false;
  }

 private:
  const std::string& _bytes;
  size_t _at = 0;
  size_t _runEnd = 0;  // of the plain run last found
  bool _afterCr = false;
};

struct tFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The file's bytes, when it has no more than `limit` of them.
bool readAtMost(const std::string& path, size_t limit, std::string& bytes) {
  const std::unique_ptr<std::FILE, tFileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return false;
  bytes.clear();
  char chunk[kChunk];
  for (;;) {
    const size_t read = std::fread(chunk, 1, sizeof chunk, file.get());
    if (read == 0) break;
    if (bytes.size() + read > limit) return false;
    bytes.append(chunk, read);
  }
  return !std::ferror(file.get());
}

}  // namespace

bool pathOfFileUri(const std::string& uri, std::string& path) {
  if (uri.compare(0, kFileSchemeLength, kFileScheme) != 0) return false;
  // No host, or the local one.
  size_t at = kFileSchemeLength;
  const std::string localhost = "localhost";
  if (uri.compare(at, localhost.size(), localhost) == 0) at += localhost.size();
  if (at >= uri.size() || uri[at] != '/') return false;
  path.clear();
  for (; at < uri.size(); ++at) {
    if (uri[at] == '%' && at + 2 < uri.size() && hexDigitValue(uri[at + 1]) >= 0 &&
        hexDigitValue(uri[at + 2]) >= 0) {
      path += static_cast<char>(hexDigitValue(uri[at + 1]) * 16 + hexDigitValue(uri[at + 2]));
      at += 2;
    } else if (uri[at] == '?' || uri[at] == '#') {
      break;
    } else {
      path += uri[at];
    }
  }
#ifdef _WIN32
  // "/C:/dir/file" is "C:/dir/file".
  if (path.size() >= 3 && path[0] == '/' && path[2] == ':') path.erase(0, 1);
#endif
  return true;
}

bool diskBytesFor(const std::string& uri, const std::string& text, std::string& bytes) {
  // Without the memory for the file, the editor's text is what there is.
  try {
    std::string path;
    if (!pathOfFileUri(uri, path)) return false;
    // A FIFO would block the open, a device never end, and /dev/stdin (or
    // /proc/self/fd/0) is the server's own input: only files are compared.
    if (!nQVCommon::specialFileKind(path).empty()) return false;
    return readAtMost(path, text.size() * kBytesPerTextByte + kLongestMark, bytes);
  } catch (const std::bad_alloc&) {
    bytes.clear();
    return false;
  }
}

bool differsInHiddenBytesOnly(const std::string& bytes, const std::string& text) {
  if (bytes == text) return false;
  tShownBytes fromFile(bytes);
  tShownBytes fromText(text);
  for (;;) {
    // Compared a run at a time, as a line of an editor's text is a run:
    // a change far down a large file is compared at search speed.
    const char* fileRun = nullptr;
    const char* textRun = nullptr;
    const size_t fileLength = fromFile.plainRun(fileRun);
    const size_t length = std::min(fileLength, fromText.plainRun(textRun));
    if (length != 0) {
      if (std::memcmp(fileRun, textRun, length) != 0) return false;
      fromFile.skip(length);
      fromText.skip(length);
      continue;
    }
    // One of them stands at a CR or at its end.
    char a = 0;
    char b = 0;
    const bool more = fromFile.next(a);
    if (more != fromText.next(b)) return false;
    if (!more) return true;
    if (a != b) return false;
  }
}

}  // namespace nLsp
}  // namespace nQVIni
