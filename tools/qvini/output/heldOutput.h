// Output held until it is whole, for a document that a consumer takes whole
// or not at all (the SARIF log): in memory while it is small, then in a
// temporary file that the system removes once it is closed, so that a long
// log costs no more memory than a short one.
#pragma once
#include <cstdio>
#include <ostream>
#include <streambuf>
#include <string>

namespace nQVIni {

class tHeldOutput : public std::streambuf {
 public:
  tHeldOutput();
  ~tHeldOutput() override;
  tHeldOutput(const tHeldOutput&) = delete;
  tHeldOutput& operator=(const tHeldOutput&) = delete;

  // Writes all that is held to `out`. Throws std::bad_alloc when memory ran
  // out on the way, std::runtime_error when the temporary file failed:
  // then nothing is written.
  void writeTo(std::ostream& out);

 protected:
  int_type overflow(int_type c) override;

 private:
  // Small writes gather here before they are held.
  static constexpr size_t kGathered = 8192;

  bool hold(const char* bytes, size_t count);
  // Holds what the gathered bytes are, and empties them.
  bool holdGathered();

  char _gathered[kGathered];

  std::string _memory;
  std::FILE* _spill = nullptr;  // the temporary file, once memory holds too much
  bool _outOfMemory = false;
  int _spillError = 0;  // errno of the temporary file's failure, or 0
};

}  // namespace nQVIni
