// Where the loader test's modules lie: beside the test program.
#pragma once
#include <string>
#include "platform/win/qvWindows.h"

inline std::string testProgramDirectory() {
  char path[MAX_PATH * 4] = "";
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof(path));
  const std::string program(path, length);
  return program.substr(0, program.find_last_of('/'));
}

inline std::string probePath(const char* fileName) {
  return testProgramDirectory() + "/" + fileName;
}
