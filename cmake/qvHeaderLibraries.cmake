# The header-only libraries the tools build on, from Debian's packages:
# nlohmann-json (nlohmann-json3-dev) and CLI11 (libcli11-dev). The cross
# build must not see the host's /usr/include as a whole, so each library's
# folder is linked into a folder of the build tree that holds only these
# links, and its target names that folder alone.
set(_qvHeaderLibraryInclude ${CMAKE_BINARY_DIR}/third-party-include)
file(MAKE_DIRECTORY ${_qvHeaderLibraryInclude})

# qv_header_library(TARGET FOLDER HEADER PACKAGE): an INTERFACE target whose
# sources include "<name of FOLDER>/HEADER".
function(qv_header_library target folder header package)
  get_filename_component(name ${folder} NAME)
  if(NOT EXISTS ${folder}/${header})
    message(FATAL_ERROR "${name}/${header} not found in ${folder}: install ${package}")
  endif()
  if(NOT EXISTS ${_qvHeaderLibraryInclude}/${name})
    file(CREATE_LINK ${folder} ${_qvHeaderLibraryInclude}/${name} SYMBOLIC)
  endif()
  add_library(${target} INTERFACE)
  target_include_directories(${target} SYSTEM INTERFACE ${_qvHeaderLibraryInclude})
endfunction()

set(QV_NLOHMANN_DIR /usr/include/nlohmann CACHE PATH "Folder of nlohmann/json.hpp")
qv_header_library(qv_json ${QV_NLOHMANN_DIR} json.hpp nlohmann-json3-dev)
set(QV_CLI11_DIR /usr/include/CLI CACHE PATH "Folder of CLI/CLI.hpp")
qv_header_library(qv_cli11 ${QV_CLI11_DIR} CLI.hpp libcli11-dev)
