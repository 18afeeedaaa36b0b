// Marks what the module exports. On win32 the export table must hold exactly
// the object-model members of the two classes and the version functions; on
// the native build a version script keeps everything else local.
#pragma once

#if defined(_WIN32)
#ifdef QV7730_BUILD
#define QV7730_API __declspec(dllexport)
#else
#define QV7730_API __declspec(dllimport)
#endif
#else
#define QV7730_API __attribute__((visibility("default")))
#endif
