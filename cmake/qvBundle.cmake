# What `cmake --install` puts into a prefix, in two components:
#   qvini    the tool alone, as under any prefix: bin/qvini
#            (cmake --install BUILD --component qvini --prefix /usr/local)
#   bundle   with qvini, the release bundle, and the archive CPack makes of
#            it (scripts/package); the layout is the same on both flavours:
#     bin/         the component, qvini and qv7730-host
#     stand-ins/   our stand-ins for the platform libraries, kept apart so
#                  that nobody takes them for the real ones
#     examples/    the example system description
#     editors/     the editor setups for qvini lsp, and the VS Code extension,
#                  qvini-<version>.vsix, where the build packs it
#                  (QV_BUNDLE_VSCODE, on in the package presets)
#     README.md, docs/   the documentation, one page per task
# A plain `cmake --install` installs both, which is the bundle.
# The harness finds the stand-ins from its own folder: natively through
# its RUNPATH, on win32 by delay-loading them (host/framework/standInLibraries.h). The
# component's own imports stay as they are; in the bundle the harness has the
# stand-ins loaded before it loads the component.
include(${CMAKE_CURRENT_LIST_DIR}/qvDelayLoad.cmake)

set(QV_BUNDLE_PROGRAMS qv7730-host)
set(QV_BUNDLE_STAND_INS qvoslu qvdiagu qvkomu qvhubu qvslotmapu)
if(NOT QV_WIN32)
  list(APPEND QV_BUNDLE_STAND_INS qvwin)
endif()

if(QV_WIN32)
  qv_delay_load(qv7730-host LIBRARIES ${QV_BUNDLE_STAND_INS})
else()
  # One RUNPATH, linked in and never rewritten, serves both layouts: the
  # build tree keeps everything in bin/ ($ORIGIN), the bundle the stand-ins
  # in their own folder. Rewriting it at install would make CMake pad the
  # build tree's copy with ':', and every empty entry searches the working
  # folder (tests/build/checkRunPaths).
  set_target_properties(qv7730u ${QV_BUNDLE_PROGRAMS} PROPERTIES
    INSTALL_RPATH "$ORIGIN;$ORIGIN/../stand-ins" BUILD_WITH_INSTALL_RPATH ON)
  set_target_properties(${QV_BUNDLE_STAND_INS} PROPERTIES INSTALL_RPATH "$ORIGIN" BUILD_WITH_INSTALL_RPATH ON)
endif()

# qvini needs no platform library (natively the Windows layer is linked into
# it: tools/qvini/CMakeLists.txt), so it has no RUNPATH into stand-ins/; its
# own is linked in as for the others, so that no install rewrites it.
if(NOT QV_WIN32)
  set_target_properties(qvini PROPERTIES INSTALL_RPATH "$ORIGIN" BUILD_WITH_INSTALL_RPATH ON)
endif()
install(TARGETS qvini RUNTIME DESTINATION bin COMPONENT qvini)
# Natively its man page and shell completions join it, under share/
# (tools/qviniDocs/CMakeLists.txt).

# Import libraries are for linking against the build tree only: they go to a
# component that a plain install leaves out.
install(TARGETS qv7730u ${QV_BUNDLE_PROGRAMS}
  RUNTIME DESTINATION bin COMPONENT bundle
  LIBRARY DESTINATION bin COMPONENT bundle
  ARCHIVE DESTINATION lib COMPONENT development EXCLUDE_FROM_ALL)
install(TARGETS ${QV_BUNDLE_STAND_INS}
  RUNTIME DESTINATION stand-ins COMPONENT bundle
  LIBRARY DESTINATION stand-ins COMPONENT bundle
  ARCHIVE DESTINATION lib COMPONENT development EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/bundle/stand-ins.txt DESTINATION stand-ins RENAME README.txt
        COMPONENT bundle)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION examples COMPONENT bundle)
# The editor setups the editors page shows; VS Code's extension as the
# build packs it, not its sources.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/editors/neovim ${PROJECT_SOURCE_DIR}/editors/vim
        ${PROJECT_SOURCE_DIR}/editors/emacs DESTINATION editors COMPONENT bundle)
if(QV_BUNDLE_VSCODE)
  include(${CMAKE_CURRENT_LIST_DIR}/qvVscodeExtension.cmake)
  install(FILES ${QV_VSIX} DESTINATION editors COMPONENT bundle)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION . COMPONENT bundle)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION docs COMPONENT bundle)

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
# The installer (cmake/qvMsi.cmake) takes the same name; CPack changes the
# variable as it writes its source configuration.
set(QV_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-${CPACK_SYSTEM_NAME})
set(CPACK_PACKAGE_FILE_NAME ${QV_PACKAGE_FILE_NAME})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
