/*
 * Declarations marked QVWIN_API are exported where QVWIN_BUILD is defined before inclusion,
 * imported elsewhere.
 */
#pragma once
#include "platform/qvApi.h"
#ifdef QVWIN_BUILD
#define QVWIN_API QV_DLL_EXPORT
#else
#define QVWIN_API QV_DLL_IMPORT
#endif
