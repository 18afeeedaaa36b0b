# The VS Code extension of editors/vscode, packed by scripts/vsix into
# editors/qvini-<version>.vsix of the build tree (target qviniVsix), for the
# release bundle and the editors' tests alike. Sets QV_VSIX to its path.
# Packing needs Node.js and npm, and npm's registry or cache for the
# extension's locked dependencies.
set(QV_VSIX ${CMAKE_BINARY_DIR}/editors/qvini-${QV_VERSION_SEMVER}.vsix)
if(NOT TARGET qviniVsix)
  # Named one by one: a glob checked at every build would leave the build
  # work to do after every configure.
  set(_qvVscodeSources)
  foreach(file README.md extension.js package.json package-lock.json .vscodeignore)
    list(APPEND _qvVscodeSources ${PROJECT_SOURCE_DIR}/editors/vscode/${file})
  endforeach()
  add_custom_command(OUTPUT ${QV_VSIX}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/editors
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/vsix ${QV_VSIX} ${QV_VERSION_SEMVER}
    DEPENDS ${_qvVscodeSources} ${PROJECT_SOURCE_DIR}/scripts/vsix
    COMMENT "Packing the VS Code extension (scripts/vsix)"
    VERBATIM)
  add_custom_target(qviniVsix ALL DEPENDS ${QV_VSIX})
endif()
