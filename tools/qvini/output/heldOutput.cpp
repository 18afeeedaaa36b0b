#include "tools/qvini/output/heldOutput.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>

namespace nQVIni {

namespace {

// What memory holds before the rest goes to a temporary file: most logs
// stay in memory, and a long one adds no more than this to the peak.
constexpr size_t kHeldInMemory = size_t{1} << 20;
// The chunks in which the temporary file is read back.
constexpr size_t kCopyChunk = size_t{64} * 1024;

}  // namespace

tHeldOutput::tHeldOutput() { setp(_gathered, _gathered + kGathered); }

tHeldOutput::~tHeldOutput() {
  if (_spill) std::fclose(_spill);
}

bool tHeldOutput::hold(const char* bytes, size_t count) {
  if (_outOfMemory || _spillError != 0) return false;
  try {
    if (!_spill && _memory.size() + count > kHeldInMemory) {
#if !defined(_WIN32)
      // Windows' tmpfile() makes its file in the root of the drive: the
      // win32 flavour holds the log in memory.
      _spill = std::tmpfile();
#endif
      if (_spill) {
        if (std::fwrite(_memory.data(), 1, _memory.size(), _spill) != _memory.size()) {
          _spillError = errno == 0 ? EIO : errno;
          return false;
        }
        std::string().swap(_memory);
      }
    }
    if (_spill) {
      if (std::fwrite(bytes, 1, count, _spill) == count) return true;
      _spillError = errno == 0 ? EIO : errno;
      return false;
    }
    _memory.append(bytes, count);
    return true;
  } catch (const std::bad_alloc&) {
    _outOfMemory = true;
    return false;
  }
}

bool tHeldOutput::holdGathered() {
  const bool held = hold(pbase(), static_cast<size_t>(pptr() - pbase()));
  setp(_gathered, _gathered + kGathered);
  return held;
}

tHeldOutput::int_type tHeldOutput::overflow(int_type c) {
  if (!holdGathered()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

void tHeldOutput::writeTo(std::ostream& out) {
  holdGathered();
  if (_outOfMemory) throw std::bad_alloc();
  if (_spill && (std::fflush(_spill) != 0 || std::fseek(_spill, 0, SEEK_SET) != 0))
    _spillError = errno == 0 ? EIO : errno;
  if (_spillError != 0)
    throw std::runtime_error(std::string("the SARIF log cannot be held until it is whole: ") +
                             std::strerror(_spillError));
  if (!_spill) {
    out.write(_memory.data(), static_cast<std::streamsize>(_memory.size()));
    return;
  }
  char chunk[kCopyChunk];
  for (;;) {
    const size_t got = std::fread(chunk, 1, sizeof chunk, _spill);
    out.write(chunk, static_cast<std::streamsize>(got));
    if (got < sizeof chunk) break;
  }
  // A read that fails past the start leaves part of the log written: said
  // as lost output, as a write that fails.
  if (std::ferror(_spill)) out.setstate(std::ios::badbit);
}

}  // namespace nQVIni
