# Plays a run headless on a copy of the shipped streaming folder, with or without one bundle
# file, and checks what the log says about the bundles. Arguments: PLAYER, STREAMING (the
# build's streaming folder), WORK_DIR, REMOVE (a bundle file to delete, or empty), AT_START (how
# many bundles the player opens at start: all but the levels').
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(COPY ${STREAMING}/ DESTINATION ${WORK_DIR}/streaming)
if(REMOVE)
  file(REMOVE ${WORK_DIR}/streaming/AssetBundles/${REMOVE})
endif()
execute_process(
  COMMAND ${PLAYER} --headless --verbose --autoplay 1 --seed 3 --streaming-assets ${WORK_DIR}/streaming
          --data-dir ${WORK_DIR}/data
  OUTPUT_VARIABLE runs ERROR_VARIABLE log RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the player exited with ${status}:\n${log}")
endif()
if(NOT runs MATCHES "\"levelBefore\"")
  message(FATAL_ERROR "the run did not finish:\n${runs}\n${log}")
endif()
string(REGEX MATCHALL "\\[warning\\][^\n]*" warnings "${log}")
string(REGEX MATCHALL "\\[error\\][^\n]*" errors "${log}")
if(errors)
  message(FATAL_ERROR "error lines in the log:\n${errors}")
endif()
if(NOT log MATCHES "初始化 AssetBundle 的依赖")
  message(FATAL_ERROR "the bundles were not opened at start:\n${log}")
endif()
if(REMOVE)
  # A level's bundle is opened when needed, so it does not count among those opened at start.
  set(expected_count ${AT_START})
  if(NOT REMOVE MATCHES "^(levels|easy)")
    math(EXPR expected_count "${AT_START} - 1")
  endif()
  # One warning (its text holds ";", which would split a CMake list: counted by its start).
  string(REGEX MATCHALL "\\[warning\\]" n "${log}")
  list(LENGTH n n)
  if(NOT n EQUAL 1 OR NOT log MATCHES "asset bundles missing or damaged[^\n]*: ${REMOVE}[;,]")
    message(FATAL_ERROR "expected one warning naming ${REMOVE}, got:\n${log}")
  endif()
else()
  set(expected_count ${AT_START})
  if(warnings MATCHES "bundle")
    message(FATAL_ERROR "warnings about intact bundles:\n${warnings}")
  endif()
endif()
if(NOT log MATCHES "AssetBundle 加载完毕, count = ${expected_count}")
  message(FATAL_ERROR "expected ${expected_count} open bundles:\n${log}")
endif()
