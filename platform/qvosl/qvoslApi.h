/*
 * Marks declarations for export where QVOSL_BUILD is defined, for import elsewhere.
 */
#pragma once
#include "platform/qvApi.h"
#ifdef QVOSL_BUILD
#define QVOSL_API QV_DLL_EXPORT
#else
#define QVOSL_API QV_DLL_IMPORT
#endif
