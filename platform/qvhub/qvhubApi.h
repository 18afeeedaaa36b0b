/*
 * Exports the library's declarations where QVHUB_BUILD is defined, and imports them otherwise.
 */
#pragma once
#include "platform/qvApi.h"
#ifdef QVHUB_BUILD
#define QVHUB_API QV_DLL_EXPORT
#else
#define QVHUB_API QV_DLL_IMPORT
#endif
