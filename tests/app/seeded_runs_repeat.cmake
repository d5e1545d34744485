# Two launches with one seed print the same lines, card boards included. Arguments: PLAYER
# (the picpuzzle binary), WORK_DIR.
set(outputs)
foreach(launch first second)
  file(REMOVE_RECURSE ${WORK_DIR}/${launch})
  file(MAKE_DIRECTORY ${WORK_DIR}/${launch})
  execute_process(
    COMMAND ${PLAYER} --headless --autoplay 2 --seed 11 --mode 3 --data-dir ${WORK_DIR}/${launch}
    OUTPUT_VARIABLE runs ERROR_VARIABLE log RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the ${launch} launch exited with ${status}:\n${log}")
  endif()
  string(REGEX MATCHALL "\"levelBefore\"" lines "${runs}")
  list(LENGTH lines count)
  if(NOT count EQUAL 2)
    message(FATAL_ERROR "the ${launch} launch reported ${count} of 2 runs:\n${runs}")
  endif()
  list(APPEND outputs "${runs}")
endforeach()
list(GET outputs 0 first)
list(GET outputs 1 second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two launches with --seed 11 differ:\n${first}\n---\n${second}")
endif()
