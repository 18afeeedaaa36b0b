# cmake --install BUILD_DIR --component COMPONENT into the empty folder
# PREFIX must leave exactly the entries EXPECTED (folders and files, relative
# to PREFIX, in any order), and the installed qvini (QVINI, relative to
# PREFIX; run with RUNNER, the emulator or empty) must read EXAMPLE there, with
# nothing else of the build beside it.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
file(MAKE_DIRECTORY ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --component ${COMPONENT} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install --component ${COMPONENT} failed (${status}):\n${out}")
endif()

file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT entries)
list(SORT EXPECTED)
if(NOT entries STREQUAL EXPECTED)
  string(REPLACE ";" "\n  " shown "${entries}")
  string(REPLACE ";" "\n  " wanted "${EXPECTED}")
  message(FATAL_ERROR "the ${COMPONENT} component installs\n  ${shown}\nnot\n  ${wanted}")
endif()

execute_process(COMMAND ${RUNNER} ${PREFIX}/${QVINI} get ${EXAMPLE} Chassis1Slot1 AddressInfo
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT status EQUAL 0 OR NOT out MATCHES "^PCI::4::0::0;upstream port of the controller\r?\n$")
  message(FATAL_ERROR "the installed ${QVINI} exited with ${status}:\n${out}${err}")
endif()
