# The win32 flavour's installer, qv7730u-<version>-win32.msi, built by the
# target `msi` (cmake/msi/buildMsi.cmake, from the install components of
# cmake/qvBundle.cmake) into QV_MSI_DIR; the preset package-msi builds it
# into build/packages beside the bundle's archive. wixl and msibuild come
# with scripts/install-deps --package.
set(QV_MSI_DIR ${CMAKE_BINARY_DIR} CACHE PATH "Where the target msi writes the installer")
# The word the target builds, for tests/package/checkMsi, which builds an
# upgrade one above it.
set(QV_MSI_VERSION_WORD ${QV_VERSION_CURRENT} CACHE INTERNAL "")
add_custom_target(msi
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DVERSION_WORD=${QV_VERSION_CURRENT}
          -DOUTPUT=${QV_MSI_DIR}/${QV_PACKAGE_FILE_NAME}.msi -P ${PROJECT_SOURCE_DIR}/cmake/msi/buildMsi.cmake
  VERBATIM)
add_dependencies(msi qv7730u qvini ${QV_BUNDLE_PROGRAMS} ${QV_BUNDLE_STAND_INS})
