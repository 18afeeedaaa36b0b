// The harness run in-process: its exit status and what it printed.
#pragma once
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "host/commands/hostCommands.h"
#include "tests/support/tSystemFile.h"

namespace nQVTest {

struct tRun {
  int exitStatus;
  std::vector<std::string> lines;  // of standard output
  std::string errors;
};

// Output kept in room set aside beforehand, so that writing it never asks
// the heap for memory, as writing to a console does not.
class tOutputCapture : public std::streambuf {
 public:
  tOutputCapture() : _room(kRoom, '\0') { setp(&_room[0], &_room[0] + _room.size()); }
  std::string text() const { return std::string(pbase(), pptr()); }

 private:
  static const std::size_t kRoom = 1 << 20;
  std::string _room;
};

inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline tRun run(const std::vector<std::string>& arguments) {
  tOutputCapture outRoom;
  tOutputCapture errRoom;
  std::ostream out(&outRoom);
  std::ostream err(&errRoom);
  tRun result;
  result.exitStatus = nQVHost::runHost(arguments, out, err);
  result.lines = linesOf(outRoom.text());
  result.errors = errRoom.text();
  return result;
}

// The command with the system file's folder as its Windows directory where
// the build takes one (natively), then the extra words.
inline std::vector<std::string> readingSystemFile(std::vector<std::string> arguments,
                                                  const tSystemFile& systemFile,
                                                  const std::vector<std::string>& extra) {
#if !defined(_WIN32)
  arguments.push_back("--windows-dir");
  arguments.push_back(systemFile.directory());
#else
  (void)systemFile;
#endif
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  return arguments;
}

}  // namespace nQVTest
