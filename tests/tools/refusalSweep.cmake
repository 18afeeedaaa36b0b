# qvini VERB on FILE with the INI library's 1st, 2nd, ... heap request
# refused: every run must end in exit 1 (diff: 2, and FILE against itself)
# with "out of memory", until the command meets no refusal and prints what
# it prints without one. Never an abort, never another exit code. Run with
# -DRUNNER (the emulator, or empty), -DQVINI, -DVERB and -DFILE.
set(operands "")
set(failed 1)
if(VERB STREQUAL "get")
  set(operands Chassis1Slot1 AddressInfo)
elseif(VERB STREQUAL "diff")
  set(operands ${FILE})
  set(failed 2)
endif()
execute_process(COMMAND ${RUNNER} ${QVINI} ${VERB} ${FILE} ${operands}
                RESULT_VARIABLE expectedStatus OUTPUT_VARIABLE expectedOut ERROR_QUIET TIMEOUT 60)
foreach(refused RANGE 1 500)
  execute_process(COMMAND ${RUNNER} ${QVINI} ${VERB} --refuse-allocation ${refused} ${FILE} ${operands}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(status STREQUAL failed)
    if(NOT "${out}${err}" MATCHES "out of memory")
      message(FATAL_ERROR "refusal ${refused}: exit ${failed} without the error text\n${out}${err}")
    endif()
  elseif(status STREQUAL expectedStatus AND out STREQUAL expectedOut)
    message(STATUS "${VERB}: ${refused} requests until it got through")
    return()
  else()
    message(FATAL_ERROR "refusal ${refused}: exit ${status}\n${out}${err}")
  endif()
endforeach()
message(FATAL_ERROR "${VERB} never got through")
