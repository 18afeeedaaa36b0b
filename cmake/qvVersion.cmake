# The one place the component's version lives. The numbers the version
# functions use, the version resource and the module build text are all
# generated from it.
set(QV_VERSION_CURRENT 0x1100C000)
set(QV_VERSION_OLDEST 0x01004000)

# QV_VERSION_MAJOR, ..., _TEXT, _NUMBERS and _MSI, the installer's version.
include(${CMAKE_CURRENT_LIST_DIR}/qvVersionWord.cmake)
qv_version_fields(${QV_VERSION_CURRENT} QV_VERSION)
# Three numbers for what takes a semantic version (the VS Code extension):
# the installer's, which order as the versions do (17.0.0f0 is 17.0.49152).
set(QV_VERSION_SEMVER ${QV_VERSION_MSI})

include(${CMAKE_CURRENT_LIST_DIR}/qvBuildDate.cmake)
qv_build_date(${PROJECT_SOURCE_DIR} QV_BUILD_DATE QV_BUILD_TIME)
