/*
 * Exports the library's declarations where QVDIAG_BUILD is defined, and imports them otherwise.
 */
#pragma once
#include "platform/qvApi.h"
#ifdef QVDIAG_BUILD
#define QVDIAG_API QV_DLL_EXPORT
#else
#define QVDIAG_API QV_DLL_IMPORT
#endif
