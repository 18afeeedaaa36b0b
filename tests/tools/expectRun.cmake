# One run of qvini with ARGS (separated by '|'), its standard input from
# INPUT when given: its exit status must be STATUS, its standard output match
# OUTPUT and, when ERROR is given, its standard error match ERROR. Run with
# -DRUNNER (the emulator, or empty) and -DQVINI, or included with those
# variables set.
string(REPLACE "|" ";" arguments "${ARGS}")
set(input "")
if(DEFINED INPUT)
  set(input INPUT_FILE ${INPUT})
endif()
execute_process(COMMAND ${RUNNER} ${QVINI} ${arguments} ${input}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT status STREQUAL "${STATUS}")
  message(FATAL_ERROR "${ARGS}: exit ${status}, not ${STATUS}\n${out}${err}")
endif()
if(NOT out MATCHES "${OUTPUT}")
  message(FATAL_ERROR "${ARGS}: the output does not match ${OUTPUT}\n${out}")
endif()
if(DEFINED ERROR AND NOT err MATCHES "${ERROR}")
  message(FATAL_ERROR "${ARGS}: the error output does not match ${ERROR}\n${err}")
endif()
