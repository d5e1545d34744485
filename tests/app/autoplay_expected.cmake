# Seeded headless launches print exactly the lines kept in the tree: the same seed plays the
# same game with every compiler and standard library, and with the worker pool threaded or
# inline. The first launch is the plain one; the second starts from a level that mixes every
# mode and answers wrong now and then, so card shuffles and wrong taps are drawn too.
# Arguments: PLAYER (the picpuzzle binary), WORK_DIR, EXPECTED (the file of lines), WORKERS
# (threaded or inline); UPDATE=ON writes the file instead of comparing (the
# update_autoplay_expected target).
set(launches
  "--autoplay 3 --seed 5"
  "--autoplay 3 --seed 5 --accuracy 0.75 --level 40")
set(lines "")
set(index 0)
foreach(launch IN LISTS launches)
  separate_arguments(arguments UNIX_COMMAND "${launch}")
  set(data ${WORK_DIR}/launch-${index})
  math(EXPR index "${index} + 1")
  file(REMOVE_RECURSE ${data})
  file(MAKE_DIRECTORY ${data})
  execute_process(
    COMMAND ${PLAYER} --headless ${arguments} --workers ${WORKERS} --data-dir ${data}
    OUTPUT_VARIABLE runs ERROR_VARIABLE log RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "picpuzzle --headless ${launch} exited with ${status}:\n${log}")
  endif()
  string(APPEND lines "# picpuzzle --headless ${launch}\n${runs}")
endforeach()
if(UPDATE)
  file(WRITE ${EXPECTED} "${lines}")
  message(STATUS "wrote ${EXPECTED}")
  return()
endif()
file(READ ${EXPECTED} expected)
if(NOT lines STREQUAL expected)
  message(FATAL_ERROR "with --workers ${WORKERS} the launches printed:\n${lines}\n"
    "where ${EXPECTED} has:\n${expected}\n"
    "After a change meant to alter play, write the file again: "
    "cmake --build BUILD --target update_autoplay_expected")
endif()
