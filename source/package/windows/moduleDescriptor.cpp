/*
 * Supplies the constant texts tmplW32 logs with package events; the header's extern declarations
 * give them external linkage.
 */
#include "source/package/windows/moduleDescriptor.h"

#include "objects/codegen/qv7730/buildInfo.h"
#include "objects/codegen/qv7730/versionNumbers.h"

namespace nQV7730 {

const char moduleFileName[] = "qv7730u.dll";
// Literals join at compile time, so each macro must expand to one.
const char moduleBuildText[] =
    QV7730_VERSION_TEXT " " QV7730_BUILD_DATE " " QV7730_BUILD_TIME " " QV7730_BUILD_TARGET_PATH;

}  // namespace nQV7730
