# Seeded headless launches print exactly the lines kept in the tree: the same seed plays the
# same game with every compiler and standard library, and with the worker pool threaded or
# inline. The first launch is the plain one; the second starts from a level that mixes every
# mode and answers wrong now and then, so card shuffles and wrong taps are drawn too.
# Saves are written off the frame; the player's exit waits for the last, so the save and its
# backup hold the level the last run reached, whichever the pool.
# Arguments: PLAYER (the picpuzzle binary), WORK_DIR, EXPECTED (the file of lines), WORKERS
# (threaded or inline), SAVETOOL (to read the saves; without it they are not checked);
# UPDATE=ON writes the file instead of comparing (the update_autoplay_expected target).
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
  if(SAVETOOL)
    string(REGEX MATCHALL "\"levelAfter\":-?[0-9]+" reached "${runs}")
    list(GET reached -1 last)
    string(REGEX REPLACE ".*:" "" last "${last}")
    foreach(file GameData.data GameData.data.bak)
      execute_process(COMMAND ${SAVETOOL} dump ${data}/${file}
                      OUTPUT_VARIABLE json RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR "with --workers ${WORKERS}, ${file} after ${launch} does not read")
      endif()
      string(JSON saved GET "${json}" level)
      if(NOT saved EQUAL last)
        message(FATAL_ERROR "with --workers ${WORKERS}, ${file} after ${launch} holds level "
          "${saved}, not ${last}, the level the last run reached")
      endif()
    endforeach()
  endif()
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
