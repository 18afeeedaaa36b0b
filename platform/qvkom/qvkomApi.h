/*
 * Marks declarations for export where QVKOM_BUILD is defined, for import elsewhere.
 */
#pragma once
#include "platform/qvApi.h"
#ifdef QVKOM_BUILD
#define QVKOM_API QV_DLL_EXPORT
#else
#define QVKOM_API QV_DLL_IMPORT
#endif
