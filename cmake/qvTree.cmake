# The tree's folders as their files include one another ("common/...",
# "tools/qvini/..."), in a folder of the build tree that holds a link to each
# of them but ini/: a caller that links qvTree reaches the INI library
# through its face alone (ini/include/, which the ini target gives), and a
# line that includes one of ini/internal/ does not compile. The library's
# insides are for itself, its tests, fuzzers and the benchmark, which link
# iniInternal for them (ini/CMakeLists.txt).
set(_qvTreeInclude ${CMAKE_BINARY_DIR}/tree-include)
file(MAKE_DIRECTORY ${_qvTreeInclude})
foreach(folder platform systemFile common source host tools tests bench)
  if(NOT IS_SYMLINK ${_qvTreeInclude}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${_qvTreeInclude}/${folder} SYMBOLIC)
  endif()
endforeach()
# And the build's generated headers ("objects/codegen/..."), so that no
# target needs the build tree's root, which holds these folders too.
if(NOT IS_SYMLINK ${_qvTreeInclude}/objects)
  file(CREATE_LINK ${CMAKE_BINARY_DIR}/objects ${_qvTreeInclude}/objects SYMBOLIC)
endif()
add_library(qvTree INTERFACE)
target_include_directories(qvTree INTERFACE ${_qvTreeInclude})

# The INI library's folder alone, for iniInternal.
set(_qvIniInternalInclude ${CMAKE_BINARY_DIR}/ini-internal-include)
file(MAKE_DIRECTORY ${_qvIniInternalInclude})
if(NOT IS_SYMLINK ${_qvIniInternalInclude}/ini)
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/ini ${_qvIniInternalInclude}/ini SYMBOLIC)
endif()
set(QV_INI_INTERNAL_INCLUDE ${_qvIniInternalInclude})
