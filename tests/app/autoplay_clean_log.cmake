# Runs automated play headless and fails when the log holds an error line or the runs do not
# all finish. Arguments: PLAYER (the picpuzzle binary), RUNS, WORK_DIR.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(
  COMMAND ${PLAYER} --headless --autoplay ${RUNS} --seed 1 --accuracy 0.8 --data-dir ${WORK_DIR}
  OUTPUT_VARIABLE runs ERROR_VARIABLE log RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the player exited with ${status}:\n${log}")
endif()
string(REGEX MATCHALL "\"levelBefore\"" lines "${runs}")
list(LENGTH lines count)
if(NOT count EQUAL RUNS)
  message(FATAL_ERROR "${count} of ${RUNS} runs reported:\n${runs}")
endif()
string(REGEX MATCHALL "\\[error\\][^\n]*" errors "${log}")
if(errors)
  message(FATAL_ERROR "error lines in the log:\n${errors}")
endif()
