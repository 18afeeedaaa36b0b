# qvini check --sarif over several files (a failed load among them, and
# findings silenced in the source, which the log keeps as suppressed), judged
# by Microsoft's SARIF validator with its own rules and GitHub's (those of
# code scanning's upload): no errors and no warnings. Run with -DRUNNER (the
# emulator, or empty), -DQVINI, -DVALIDATOR, -DWORK and -DFILES (separated
# by '|').
string(REPLACE "|" ";" files "${FILES}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${RUNNER} ${QVINI} check --sarif ${files}
                OUTPUT_FILE ${WORK}/check.sarif RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "qvini check --sarif: exit ${status}, not 1 (one load fails)")
endif()
# The validator's launcher hands its words to a shell: the quotes keep the
# ';' of the rule kinds from it.
execute_process(COMMAND ${VALIDATOR} validate ${WORK}/check.sarif -o ${WORK}/validation.sarif
                        --rule-kind "'Sarif;Gh'"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
if(NOT status EQUAL 0 OR out MATCHES ": (error|warning) [A-Z]+[0-9]+:")
  message(FATAL_ERROR "the SARIF validator finds errors or warnings (exit ${status}):\n${out}${err}")
endif()
file(READ ${WORK}/check.sarif log)
if(NOT log MATCHES "\"suppressions\":\\[{\"kind\":\"inSource\"}\\]")
  message(FATAL_ERROR "the log holds no result suppressed in the source")
endif()
string(JSON results LENGTH "${log}" runs 0 results)
string(JSON rules LENGTH "${log}" runs 0 tool driver rules)
if(results LESS 20 OR rules LESS 20)
  message(FATAL_ERROR "the log holds ${results} results and ${rules} rules")
endif()
# The log without its rules' full descriptions breaks one of GitHub's
# rules: so GitHub's rules are the ones that judged it above.
math(EXPR last "${rules} - 1")
set(bare "${log}")
foreach(rule RANGE ${last})
  string(JSON bare REMOVE "${bare}" runs 0 tool driver rules ${rule} fullDescription)
endforeach()
file(WRITE ${WORK}/bare.sarif "${bare}")
execute_process(COMMAND ${VALIDATOR} validate ${WORK}/bare.sarif -o ${WORK}/bare-validation.sarif
                        --rule-kind "'Sarif;Gh'"
                OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
if(NOT out MATCHES "error GH2012:")
  message(FATAL_ERROR "the validator did not apply GitHub's rules:\n${out}${err}")
endif()
file(REMOVE_RECURSE ${WORK})
