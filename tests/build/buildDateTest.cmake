# The build stamp of cmake/qvBuildDate.cmake, from each of its sources:
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -P buildDateTest.cmake
set(stamp ${SOURCE_DIR}/cmake/qvBuildDate.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/history ${WORK_DIR}/plain)

set(failures 0)
function(expectStamp name expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${ARGN} ${CMAKE_COMMAND} -DSOURCE_DIR=${folder} -P ${stamp}
                  ERROR_VARIABLE printed ERROR_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
  if(NOT result EQUAL 0 OR NOT printed STREQUAL expected)
    message(SEND_ERROR "${name}: the stamp is '${printed}', not '${expected}'")
  endif()
endfunction()

# A source with one commit, made at a known time, and a folder inside it
# that is not the repository's top.
find_package(Git REQUIRED)
set(git ${GIT_EXECUTABLE} -C ${WORK_DIR}/history -c user.name=test -c user.email=test@example.invalid)
execute_process(COMMAND ${git} init -q COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} -E env "GIT_COMMITTER_DATE=@1000000000 +0000"
                        ${git} commit -q --allow-empty -m stamp COMMAND_ERROR_IS_FATAL ANY)
file(MAKE_DIRECTORY ${WORK_DIR}/history/nested)

set(folder ${WORK_DIR}/history)
expectStamp("SOURCE_DATE_EPOCH before the commit" "2023/11/14 22:13:20" SOURCE_DATE_EPOCH=1700000000)
expectStamp("the last commit's date" "2001/09/09 01:46:40" --unset=SOURCE_DATE_EPOCH)
expectStamp("a SOURCE_DATE_EPOCH that is no number" "2001/09/09 01:46:40" SOURCE_DATE_EPOCH=yesterday)
set(folder ${WORK_DIR}/history/nested)
expectStamp("a folder inside another repository" "1970/01/01 00:00:00" --unset=SOURCE_DATE_EPOCH)
set(folder ${WORK_DIR}/plain)
expectStamp("no history at all" "1970/01/01 00:00:00" --unset=SOURCE_DATE_EPOCH)
