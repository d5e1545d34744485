# Runs the built savetool as a user would: write a save file, dump it, and check that damaged
# files and bad arguments fail with a message and a non-zero exit.
#   cmake -DSAVETOOL=<savetool> -DWORK_DIR=<scratch folder> -P savetool_cli_test.cmake

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(save "${WORK_DIR}/GameData.data")

# Runs savetool with the given arguments; sets code, out and err in the caller.
function(run_savetool)
  execute_process(COMMAND "${SAVETOOL}" ${ARGN}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error)
  set(code "${result}" PARENT_SCOPE)
  set(out "${output}" PARENT_SCOPE)
  set(err "${error}" PARENT_SCOPE)
endfunction()

function(expect_success what)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${what}: exit ${code}\n${err}")
  endif()
endfunction()

function(expect_failure what needle)
  if(code EQUAL 0)
    message(FATAL_ERROR "${what}: exit 0, expected a failure")
  endif()
  string(FIND "${err}" "${needle}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what}: stderr lacks \"${needle}\":\n${err}")
  endif()
endfunction()

function(expect_output what expected)
  if(NOT out STREQUAL expected)
    message(FATAL_ERROR "${what}: printed\n${out}expected\n${expected}")
  endif()
endfunction()

run_savetool(write "${save}" --level 12)
expect_success("write with defaults")
run_savetool(dump "${save}")
expect_success("dump")
expect_output("dump of the defaults" "{\"isFirstGame\": false, \"isMusicOn\": false, \"level\": 12}\n")

run_savetool(write "${save}" --music true --level -7 --first-game true)
expect_success("write replacing the file")
run_savetool(dump "${save}")
expect_output("dump after replacing" "{\"isFirstGame\": true, \"isMusicOn\": true, \"level\": -7}\n")

file(SIZE "${save}" size)
if(NOT size EQUAL 150)
  message(FATAL_ERROR "the written save file has ${size} bytes, expected 150")
endif()

set(damaged "${WORK_DIR}/damaged.data")
file(WRITE "${damaged}" "level=3\n")
run_savetool(dump "${damaged}")
expect_failure("dump of a text file" "${damaged}: not an MS-NRBF message")

file(WRITE "${damaged}" "")
run_savetool(dump "${damaged}")
expect_failure("dump of an empty file" "${damaged}: empty")

run_savetool(dump "${WORK_DIR}/absent.data")
expect_failure("dump of a missing file" "absent.data")

foreach(bad
    "write;${save}"
    "write;${save};--level;12x"
    "write;${save};--level;2147483648"
    "write;${save};--level;1;--music;yes"
    "write;${save};--level;1;--level;2"
    "write;${save};--level"
    "write;${save};--level;1;--colour;red"
    "dump"
    "dump;${save};extra"
    "show;${save}"
    "")
  run_savetool(${bad})
  expect_failure("savetool ${bad}" "usage: savetool")
endforeach()

# Refused arguments leave the saved record as it was.
run_savetool(dump "${save}")
expect_output("dump after refused writes" "{\"isFirstGame\": true, \"isMusicOn\": true, \"level\": -7}\n")
# Targets that are not regular files are written into or refused, never replaced, and a write
# that fails exits non-zero.
file(CREATE_LINK /dev/null "${WORK_DIR}/to-null" SYMBOLIC)
run_savetool(write "${WORK_DIR}/to-null" --level 3)
expect_success("write through a link to /dev/null")
if(NOT IS_SYMLINK "${WORK_DIR}/to-null")
  message(FATAL_ERROR "the link to /dev/null was replaced")
endif()
if(EXISTS /dev/full)
  run_savetool(write /dev/full --level 3)
  expect_failure("write to /dev/full" "/dev/full: write failed")
endif()
execute_process(COMMAND mkfifo "${WORK_DIR}/fifo" RESULT_VARIABLE made)
if(made EQUAL 0)
  run_savetool(write "${WORK_DIR}/fifo" --level 3)
  expect_failure("write to a FIFO nobody reads" "is a FIFO that nobody reads")
endif()
run_savetool(write "${WORK_DIR}" --level 3)
expect_failure("write to a folder" "usage: savetool")
if(NOT code EQUAL 2)
  message(FATAL_ERROR "write to a folder: exit ${code}, expected the usage error's 2")
endif()

# A write killed before its rename left a temporary; the next write removes it.
file(WRITE "${save}.tmp-AbC123" "half a save")
run_savetool(write "${save}" --level 4)
expect_success("write beside a leftover temporary")
if(EXISTS "${save}.tmp-AbC123")
  message(FATAL_ERROR "the leftover temporary is still there")
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
