// The few Windows functions the component and its harness call. The win32
// flavour takes them from the system; the native flavour from our own thin
// layer (libqvwin), which declares here only what it provides.
#pragma once

#if defined(_WIN32)
#include <windows.h>
#else
#include <cstddef>
#include <cstdint>
#include "platform/win/qvwinApi.h"

typedef uint32_t DWORD;
typedef uint32_t UINT;
typedef int BOOL;
typedef void* HANDLE;
typedef void* LPVOID;
typedef struct tQvModule* HMODULE;
typedef HMODULE HINSTANCE;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef DWORD (*LPTHREAD_START_ROUTINE)(LPVOID parameter);
typedef void (*FARPROC)();

#define WINAPI
#define APIENTRY
#define TRUE 1
#define FALSE 0
#define MAX_PATH 260
#define INVALID_HANDLE_VALUE ((HANDLE)(intptr_t)-1)
#define INFINITE 0xFFFFFFFFu
#define WAIT_OBJECT_0 0u
#define WAIT_TIMEOUT 0x102u
#define WAIT_FAILED 0xFFFFFFFFu

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

// The size of the short name that Windows' own layout of the structure
// gives: an 8.3 name with its dot, terminator and padding.
constexpr int kAlternateFileNameSize = 14;

struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  char cFileName[MAX_PATH];
  char cAlternateFileName[kAlternateFileNameSize];
};

extern "C" {
// The directory the harness set (qvwinSetWindowsDirectory); 0 when none is.
QVWIN_API UINT GetWindowsDirectoryA(LPSTR buffer, UINT size);
// Finds one file (no wildcards); the path is mapped as for crtOpenFile.
QVWIN_API HANDLE FindFirstFileA(LPCSTR path, WIN32_FIND_DATAA* data);
QVWIN_API BOOL FindClose(HANDLE search);
QVWIN_API DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);

// The loader: runs the module's static start-up, then its DllMain for the
// attach; a failed attach is answered with the detach and the exit handlers,
// and the load is refused.
QVWIN_API HMODULE LoadLibraryA(LPCSTR path);
QVWIN_API BOOL FreeLibrary(HMODULE module);
QVWIN_API FARPROC GetProcAddress(HMODULE module, LPCSTR name);
QVWIN_API DWORD GetLastError();

// Threads started here get the loaded modules' thread notifications.
QVWIN_API HANDLE CreateThread(void* attributes, size_t stackSize, LPTHREAD_START_ROUTINE start,
                              LPVOID parameter, DWORD flags, DWORD* threadId);
QVWIN_API DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
QVWIN_API BOOL CloseHandle(HANDLE handle);
}
#endif
