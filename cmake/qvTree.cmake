# The tree's folders as their files include one another ("common/...",
# "tools/qvini/..."), each target with the folders it builds on alone: a
# view is a folder of the build tree that holds links to some of the tree's
# folders, and a target gets its own folder's view and, through what it
# links, the views below it. No view links ini/: a caller reaches the INI
# library through its face (ini/include/, which the ini target gives), and a
# line that includes one of ini/internal/ does not compile. The library's
# insides are for itself, its tests, fuzzers and the benchmark, which link
# iniInternal for them (ini/CMakeLists.txt).
set(_qvTreeInclude ${CMAKE_BINARY_DIR}/include-views)

# qv_tree_view(TARGET NAME FOLDER...): an INTERFACE target whose include
# folder holds FOLDER... of the tree (or of the build tree, for objects/).
function(qv_tree_view target name)
  set(view ${_qvTreeInclude}/${name})
  file(MAKE_DIRECTORY ${view})
  foreach(folder ${ARGN})
    if(folder STREQUAL "objects")
      set(from ${CMAKE_BINARY_DIR}/objects)  # the generated headers
    else()
      set(from ${PROJECT_SOURCE_DIR}/${folder})
    endif()
    if(NOT IS_SYMLINK ${view}/${folder})
      file(CREATE_LINK ${from} ${view}/${folder} SYMBOLIC)
    endif()
  endforeach()
  add_library(${target} INTERFACE)
  target_include_directories(${target} INTERFACE ${view})
endfunction()

qv_tree_view(qvTreePlatform platform platform)
qv_tree_view(qvTreeSystemFile systemFile systemFile)
qv_tree_view(qvTreeCommon common common)
qv_tree_view(qvTreeSource source source objects)
qv_tree_view(qvTreeHost host host)
qv_tree_view(qvTreeTools tools tools)
# The tests and the benchmarks, which watch every part.
qv_tree_view(qvTree all platform systemFile common source objects host tools tests bench)

# The INI library's folder alone, for iniInternal.
set(_qvIniInternalInclude ${CMAKE_BINARY_DIR}/ini-internal-include)
file(MAKE_DIRECTORY ${_qvIniInternalInclude})
if(NOT IS_SYMLINK ${_qvIniInternalInclude}/ini)
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/ini ${_qvIniInternalInclude}/ini SYMBOLIC)
endif()
set(QV_INI_INTERNAL_INCLUDE ${_qvIniInternalInclude})
