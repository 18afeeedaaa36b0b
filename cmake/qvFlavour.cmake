# Two flavours from one tree: the native Linux build for the development loop
# and the 32-bit Windows DLL cross-built with mingw-w64 and run under Wine.
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  set(QV_WIN32 ON)
  set(QV_FLAVOUR win32)
else()
  set(QV_WIN32 OFF)
  set(QV_FLAVOUR native)
endif()

if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE RelWithDebInfo)
endif()

# Every library and program lands in one folder: Wine finds DLLs beside the
# .exe, and the native loader finds the stand-ins beside the module.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)

add_compile_options(-Wall -Wextra)

# Reproducible binaries: one commit gives the same bytes wherever it is
# checked out and built. No folder of the machine goes into them (__FILE__,
# debug information): the source and the build tree are both named ".",
# the build tree taking precedence as the later option (it may lie inside
# the source). Coverage data keeps its real paths, for the tools that read it.
foreach(map macro debug)
  add_compile_options(-f${map}-prefix-map=${PROJECT_SOURCE_DIR}=. -f${map}-prefix-map=${CMAKE_BINARY_DIR}=.)
endforeach()

if(QV_WIN32)
  # i686 GCC 12's identical-code folding merges a static cast with the const
  # virtual cast that only forwards to it, although one takes its object on
  # the stack and the other in ECX (thiscall): callers of the static form
  # then get garbage. No folding anywhere in this flavour.
  add_compile_options(-fno-ipa-icf)
  # No link time in the PE header: the image's bytes depend on its inputs only.
  add_link_options(-Wl,--no-insert-timestamp)
  # The DLLs and programs must need nothing beyond the system's own DLLs.
  set(CMAKE_SHARED_LINKER_FLAGS "${CMAKE_SHARED_LINKER_FLAGS} -static")
  set(CMAKE_EXE_LINKER_FLAGS "${CMAKE_EXE_LINKER_FLAGS} -static")
  set(QV_TARGET_PLATFORM win32)
  set(QV_TARGET_PROCESSOR i386)
  set(QV_TARGET_TOOLCHAIN mingw)
else()
  # Each binary finds the libraries of the tree in its own folder, and no
  # entry names a folder relative to the one it is started in (the bundle's
  # targets take theirs from qvBundle.cmake).
  set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
  set(CMAKE_BUILD_RPATH "$ORIGIN")
  set(QV_TARGET_PLATFORM linux)
  set(QV_TARGET_PROCESSOR x64)
  set(QV_TARGET_TOOLCHAIN gcc)
  if(QV_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
  endif()
  if(QV_SANITIZE_THREAD)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
  endif()
endif()

string(TOLOWER "${CMAKE_BUILD_TYPE}" QV_BUILD_FLAVOUR)
set(QV_BUILD_TARGET_PATH "qv7730u/${QV_TARGET_PLATFORM}/${QV_TARGET_PROCESSOR}/${QV_TARGET_TOOLCHAIN}/${QV_BUILD_FLAVOUR}")

if(QV_WIN32)
  # Tests and tools run under Wine in a prefix of the build tree's own.
  set(QV_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
endif()
