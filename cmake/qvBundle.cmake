# The release bundle: what `cmake --install` puts into a prefix, and the
# archive CPack makes of it (scripts/package). The layout is the same on both
# flavours:
#   bin/         the component, qvini and qv7730-host
#   stand-ins/   our stand-ins for the platform libraries, kept apart so that
#                nobody takes them for the real ones
#   examples/    the example system description
#   editors/     the VS Code extension, qvini-<version>.vsix, where the build
#                packs it (QV_BUNDLE_VSCODE, on in the package presets)
#   README.md
# The programs find the stand-ins from their own folder: natively through
# their RPATH, on win32 by delay-loading them (host/framework/standInLibraries.h). The
# component's own imports stay as they are; in the bundle the harness has the
# stand-ins loaded before it loads the component.
include(${CMAKE_CURRENT_LIST_DIR}/qvDelayLoad.cmake)

set(QV_BUNDLE_PROGRAMS qv7730-host qvini)
set(QV_BUNDLE_STAND_INS qvoslu qvdiagu qvkomu qvhubu qvslotmapu)
if(NOT QV_WIN32)
  list(APPEND QV_BUNDLE_STAND_INS qvwin)
endif()

if(QV_WIN32)
  qv_delay_load(qv7730-host LIBRARIES ${QV_BUNDLE_STAND_INS})
else()
  set_target_properties(qv7730u ${QV_BUNDLE_PROGRAMS} PROPERTIES INSTALL_RPATH "$ORIGIN/../stand-ins")
  set_target_properties(${QV_BUNDLE_STAND_INS} PROPERTIES INSTALL_RPATH "$ORIGIN")
endif()

# Import libraries are for linking against the build tree only: they go to a
# component that a plain install leaves out.
install(TARGETS qv7730u ${QV_BUNDLE_PROGRAMS}
  RUNTIME DESTINATION bin
  LIBRARY DESTINATION bin
  ARCHIVE DESTINATION lib COMPONENT development EXCLUDE_FROM_ALL)
install(TARGETS ${QV_BUNDLE_STAND_INS}
  RUNTIME DESTINATION stand-ins
  LIBRARY DESTINATION stand-ins
  ARCHIVE DESTINATION lib COMPONENT development EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/bundle/stand-ins.txt DESTINATION stand-ins RENAME README.txt)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION examples)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)
if(QV_BUNDLE_VSCODE)
  include(${CMAKE_CURRENT_LIST_DIR}/qvVscodeExtension.cmake)
  install(FILES ${QV_VSIX} DESTINATION editors)
endif()

# qv7730u-<version>-win32.zip or qv7730u-<version>-linux-x86_64.tar.gz, with
# the layout above at the top of the archive.
set(CPACK_PACKAGE_NAME qv7730u)
set(CPACK_PACKAGE_VENDOR qv7730u)
set(CPACK_PACKAGE_VERSION ${QV_VERSION_TEXT})
if(QV_WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win32)
else()
  set(CPACK_GENERATOR TGZ)
  set(CPACK_SYSTEM_NAME linux-${CMAKE_SYSTEM_PROCESSOR})
endif()
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-${CPACK_SYSTEM_NAME})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
