// Export and import markers shared by the platform libraries' declarations.
// Each library defines its own XXX_API from these, exporting while it is built
// and importing everywhere else.
#pragma once

#if defined(_WIN32)
#define QV_DLL_EXPORT __declspec(dllexport)
#define QV_DLL_IMPORT __declspec(dllimport)
#else
#define QV_DLL_EXPORT __attribute__((visibility("default")))
#define QV_DLL_IMPORT __attribute__((visibility("default")))
#endif
