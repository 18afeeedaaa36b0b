/*
 * Marks declarations for export where QVSLOTMAP_BUILD is defined, for import elsewhere.
 */
#pragma once
#include "platform/qvApi.h"
#ifdef QVSLOTMAP_BUILD
#define QVSLOTMAP_API QV_DLL_EXPORT
#else
#define QVSLOTMAP_API QV_DLL_IMPORT
#endif
