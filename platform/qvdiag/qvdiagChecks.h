// The failed-check report: evalCheck decides, and only when it answers true
// do notificationAction and continuationAction follow.
#pragma once
#include <cstdint>
#include "platform/qvdiag/qvdiagApi.h"
#include "platform/qvosl/tSSVersion.h"

namespace nQVDIAG100 {

QVDIAG_API bool evalCheck(const char* category, const char* component, tSSVersion version,
                          uint32_t line, const char* file);
QVDIAG_API void notificationAction(const char* category, const char* component, tSSVersion version,
                                   uint32_t line, const char* file, const char* checkText);
QVDIAG_API void continuationAction(const char* category, const char* component, tSSVersion version,
                                   uint32_t line, const char* file);

}  // namespace nQVDIAG100
