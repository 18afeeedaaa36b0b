# The one place the component's version lives. The numbers the version
# functions use, the version resource and the module build text are all
# generated from it.
set(QV_VERSION_CURRENT 0x1100C000)
set(QV_VERSION_OLDEST 0x01004000)

# Packed layout: major (8 bits), minor (4), update (4), phase (4), build (12).
math(EXPR QV_VERSION_MAJOR "(${QV_VERSION_CURRENT} >> 24) & 0xFF")
math(EXPR QV_VERSION_MINOR "(${QV_VERSION_CURRENT} >> 20) & 0xF")
math(EXPR QV_VERSION_UPDATE "(${QV_VERSION_CURRENT} >> 16) & 0xF")
math(EXPR QV_VERSION_PHASE "(${QV_VERSION_CURRENT} >> 12) & 0xF")
math(EXPR QV_VERSION_BUILD "${QV_VERSION_CURRENT} & 0xFFF")
math(EXPR QV_VERSION_LOW16 "${QV_VERSION_CURRENT} & 0xFFFF")
set(_qvPhaseLetters "x;x;x;x;d;x;x;x;a;x;b;x;f;x;x;x")
list(GET _qvPhaseLetters ${QV_VERSION_PHASE} _qvPhase)
set(QV_VERSION_TEXT "${QV_VERSION_MAJOR}.${QV_VERSION_MINOR}.${QV_VERSION_UPDATE}${_qvPhase}${QV_VERSION_BUILD}")
set(QV_VERSION_NUMBERS "${QV_VERSION_MAJOR},${QV_VERSION_MINOR},${QV_VERSION_UPDATE},${QV_VERSION_LOW16}")
# Three numbers for what takes a semantic version (the VS Code extension),
# ordered as the versions are: major, minor, then update, phase and build
# packed into the third as in the version word (17.0.0f0 is 17.0.49152,
# 17.1.2d5 is 17.1.147461).
math(EXPR _qvSemverPatch "(${QV_VERSION_UPDATE} << 16) | ${QV_VERSION_LOW16}")
set(QV_VERSION_SEMVER "${QV_VERSION_MAJOR}.${QV_VERSION_MINOR}.${_qvSemverPatch}")

include(${CMAKE_CURRENT_LIST_DIR}/qvBuildDate.cmake)
qv_build_date(${PROJECT_SOURCE_DIR} QV_BUILD_DATE QV_BUILD_TIME)
