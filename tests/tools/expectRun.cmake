# One run of qvini with ARGS (separated by '|'), its standard input from
# INPUT when given: its exit status must be STATUS, its standard output be
# the text of the file EXPECTED or match the regular expression OUTPUT and,
# when ERROR is given, its standard error match ERROR. In EXPECTED,
# "@EXAMPLES@" and "@DATA@" stand for the folders EXAMPLES and DATA, and
# "@TIME@" for a lastWriteTime, which is the checkout's. Run with -DRUNNER
# (the emulator, or empty) and -DQVINI, or included with those variables set.
# Today's rules: "@EXAMPLES@" is text, not a variable.
cmake_minimum_required(VERSION 3.25)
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
if(DEFINED EXPECTED)
  file(READ ${EXPECTED} wanted)
  string(REPLACE "@EXAMPLES@" "${EXAMPLES}" wanted "${wanted}")
  string(REPLACE "@DATA@" "${DATA}" wanted "${wanted}")
  string(REGEX REPLACE "\"lastWriteTime\":[0-9]+" "\"lastWriteTime\":@TIME@" shown "${out}")
  if(NOT shown STREQUAL wanted)
    message(FATAL_ERROR "${ARGS}: the output is not that of ${EXPECTED}:\n"
                        "--- expected\n${wanted}--- given\n${shown}")
  endif()
elseif(NOT out MATCHES "${OUTPUT}")
  message(FATAL_ERROR "${ARGS}: the output does not match ${OUTPUT}\n${out}")
endif()
if(DEFINED ERROR AND NOT err MATCHES "${ERROR}")
  message(FATAL_ERROR "${ARGS}: the error output does not match ${ERROR}\n${err}")
endif()
