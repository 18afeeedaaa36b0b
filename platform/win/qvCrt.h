// Opening a file by a Windows path. On Windows this is the C runtime's own
// fopen; the native layer first maps the path onto the host's file system
// (see qvwinObserver.h), so callers never handle separators themselves.
#pragma once
#include <cstdio>

#if defined(_WIN32)
inline FILE* crtOpenFile(const char* path, const char* mode) { return std::fopen(path, mode); }
#else
#include "platform/win/qvwinApi.h"
extern "C" QVWIN_API FILE* crtOpenFile(const char* path, const char* mode);
#endif
