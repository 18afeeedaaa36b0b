# qvini check - with standard input from a device, a pipe and a file: a
# device is refused as a path to it is (-5001, exit 1), at once; a pipe and a
# file are read. Run with -DRUNNER (the emulator, or empty), -DQVINI and
# -DFILE (a system file without findings).
set(ARGS "check|-")
set(STATUS 1)
set(OUTPUT "^<stdin>: error: load-failed: the loader gives -5001: file exists but cannot be opened\n1 error, 0 warnings, 0 notes\n$")
foreach(device /dev/zero /dev/null)
  set(INPUT ${device})
  include(${CMAKE_CURRENT_LIST_DIR}/expectRun.cmake)
endforeach()
unset(INPUT)

set(STATUS 0)
set(OUTPUT "^<stdin>:[0-9]+:[0-9]+: note: joined-value: [^\n]*\n(<stdin>:[^\n]*\n)*0 warnings, 5 notes\n$")
set(INPUT ${FILE})
include(${CMAKE_CURRENT_LIST_DIR}/expectRun.cmake)
unset(INPUT)
execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${FILE}
                COMMAND ${RUNNER} ${QVINI} check -
                RESULTS_VARIABLE statuses OUTPUT_VARIABLE out TIMEOUT 60)
list(GET statuses 1 status)
if(NOT status STREQUAL "0" OR NOT out MATCHES "${OUTPUT}")
  message(FATAL_ERROR "a pipe into check -: exit ${statuses}\n${out}")
endif()
