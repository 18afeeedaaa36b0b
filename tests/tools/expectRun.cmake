# One run of qvini with ARGS (separated by '|'): its exit status must be
# STATUS and its standard output match OUTPUT. Run with -DRUNNER (the
# emulator, or empty) and -DQVINI.
string(REPLACE "|" ";" arguments "${ARGS}")
execute_process(COMMAND ${RUNNER} ${QVINI} ${arguments}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT status STREQUAL "${STATUS}")
  message(FATAL_ERROR "exit ${status}, not ${STATUS}\n${out}${err}")
endif()
if(NOT out MATCHES "${OUTPUT}")
  message(FATAL_ERROR "the output does not match ${OUTPUT}\n${out}")
endif()
