# The player refuses a bad command line with exit status 2 and a message naming what was wrong,
# and --help prints the help with status 0.
#   cmake -DPLAYER=<picpuzzle> -DWORK_DIR=<dir> -P usage_errors.cmake

# arguments (separated by ",") | what the message must say
set(cases
  "--frames,ten|--frames needs a number of frames, not \"ten\""
  "--frames|--frames needs a number of frames"
  "--fly|unknown option \"--fly\""
  "--mode,2|go with --autoplay"
  "--press,@3|--press needs the name of what to tap")
set(faults "")
foreach(entry ${cases})
  string(FIND "${entry}" "|" bar)
  string(SUBSTRING "${entry}" 0 ${bar} args)
  math(EXPR after "${bar} + 1")
  string(SUBSTRING "${entry}" ${after} -1 expected)
  string(REPLACE "," ";" args "${args}")
  execute_process(COMMAND ${PLAYER} ${args} --data-dir ${WORK_DIR}/data
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(FIND "${err}" "${expected}" found)
  if(NOT status EQUAL 2 OR found EQUAL -1)
    string(APPEND faults "  picpuzzle ${args}: status ${status}, wanted 2 saying '${expected}':\n${err}\n")
  endif()
endforeach()

execute_process(COMMAND ${PLAYER} --help RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out MATCHES "Usage: picpuzzle \\[OPTIONS\\]" OR NOT out MATCHES "--frames N")
  string(APPEND faults "  picpuzzle --help: status ${status}:\n${out}\n")
endif()
if(faults)
  message(FATAL_ERROR "usage errors:\n${faults}")
endif()
