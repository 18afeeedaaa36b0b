# qvini fix FILE | head -c1: the reader goes after one byte, while fix still
# has most of what it says to write (FILE has many fixes, so that the rest
# cannot wait in the pipe). The file is written by then, and fix must say
# so and end in exit 1, never by SIGPIPE; the folder holds the fixed file
# alone. Run with -DRUNNER (the emulator, or empty), -DQVINI and -DWORK.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# Each section a replaced item in a line of the odd line end: two fixes,
# and two lines of some 200 bytes that say them.
set(kSections 2000)
set(text "")
foreach(section RANGE 1 ${kSections})
  string(APPEND text "[Section${section}]\r\nk=1\nk=2\r\n")
endforeach()
file(WRITE ${WORK}/pxiesys.ini "${text}")
file(WRITE ${WORK}/original.ini "${text}")
execute_process(COMMAND ${RUNNER} ${QVINI} fix ${WORK}/pxiesys.ini
                COMMAND head -c1
                RESULTS_VARIABLE statuses OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 120)
list(GET statuses 0 status)
if(NOT status STREQUAL "1")
  message(FATAL_ERROR "fix | head -c1: exit ${status}, not 1\n${err}")
endif()
set(said "qvini: the output cannot be written; the files it fixed are written all the same\n")
if(NOT err STREQUAL said)
  message(FATAL_ERROR "fix | head -c1: standard error is not \"${said}\" but\n${err}")
endif()
execute_process(COMMAND ${RUNNER} ${QVINI} fix - INPUT_FILE ${WORK}/original.ini
                OUTPUT_FILE ${WORK}/fixed ERROR_QUIET TIMEOUT 120)
file(SHA256 ${WORK}/pxiesys.ini hash)
file(SHA256 ${WORK}/fixed wantedHash)
file(SHA256 ${WORK}/original.ini originalHash)
if(NOT hash STREQUAL wantedHash OR hash STREQUAL originalHash)
  message(FATAL_ERROR "fix | head -c1: the file does not hold what fix makes of it")
endif()
file(GLOB names RELATIVE ${WORK} ${WORK}/* ${WORK}/.*)
list(REMOVE_DUPLICATES names)
list(SORT names)
if(NOT names STREQUAL "fixed;original.ini;pxiesys.ini")
  message(FATAL_ERROR "fix | head -c1: the folder holds ${names}")
endif()
