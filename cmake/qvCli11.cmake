# CLI11, header-only, from Debian's libcli11-dev, for the tools' command lines.
include(${CMAKE_CURRENT_LIST_DIR}/qvHeaderLibrary.cmake)
set(QV_CLI11_DIR /usr/include/CLI CACHE PATH "Folder of CLI/CLI.hpp")
if(NOT EXISTS ${QV_CLI11_DIR}/CLI.hpp)
  message(FATAL_ERROR "CLI/CLI.hpp not found in ${QV_CLI11_DIR}: install libcli11-dev")
endif()
qv_header_library(qv_cli11 ${QV_CLI11_DIR} CLI)
