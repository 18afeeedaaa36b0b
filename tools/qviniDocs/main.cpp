// Writes what is made from qvini's own tables and help texts: the page of
// finding kinds, the man page and the shell completions.
//   qviniDocs kinds|man|bash|zsh [FILE]   (standard output without FILE)
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "tools/qviniDocs/completions.h"
#include "tools/qviniDocs/kindsPage.h"
#include "tools/qviniDocs/manPage.h"

namespace {

int usage() {
  std::fputs("usage: qviniDocs kinds|man|bash|zsh [FILE]\n", stderr);
  return 2;
}

int write(const std::string& text, const char* path) {
  FILE* out = path != nullptr ? std::fopen(path, "wb") : stdout;
  if (out == nullptr) {
    std::perror(path);
    return 1;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  const bool closed = path != nullptr ? std::fclose(out) == 0 : std::fflush(out) == 0;
  if (!written || !closed) {
    std::fputs("qviniDocs: the text could not be written\n", stderr);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) return usage();
  const char* what = argv[1];
  const char* path = argc == 3 ? argv[2] : nullptr;
  try {
    if (std::strcmp(what, "kinds") == 0) return write(nQVIniDocs::kindsPage(), path);
    if (std::strcmp(what, "man") == 0) return write(nQVIniDocs::manPage(), path);
    if (std::strcmp(what, "bash") == 0) return write(nQVIniDocs::bashCompletion(), path);
    if (std::strcmp(what, "zsh") == 0) return write(nQVIniDocs::zshCompletion(), path);
  } catch (const std::bad_alloc&) {
    std::fputs("qviniDocs: out of memory\n", stderr);
    return 1;
  }
  return usage();
}
