cmake_minimum_required(VERSION 3.25)
# The moved tree's player, run from a folder outside the source and build trees, prints the
# same line for a seeded headless run as the build tree's; its tabledump finds the shipped
# table. Arguments: PLAYER (the build tree's), ROOT, BINDIR.
set(outputs)
foreach(player ${PLAYER} ${ROOT}/moved/${BINDIR}/picpuzzle)
  string(MD5 slot ${player})
  set(data ${ROOT}/elsewhere/data-${slot})
  file(REMOVE_RECURSE ${data})
  execute_process(
    COMMAND ${player} --headless --autoplay 1 --seed 1 --data-dir ${data}
    WORKING_DIRECTORY ${ROOT}/elsewhere
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT out MATCHES "\"levelBefore\"")
    message(FATAL_ERROR "${player} exited with ${status}:\n${out}\n${err}")
  endif()
  list(APPEND outputs "${out}")
endforeach()
list(GET outputs 0 built)
list(GET outputs 1 installed)
if(NOT built STREQUAL installed)
  message(FATAL_ERROR "the installed player played differently:\n${built}\n---\n${installed}")
endif()

execute_process(
  COMMAND ${ROOT}/moved/${BINDIR}/tabledump
  WORKING_DIRECTORY ${ROOT}/elsewhere
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT out MATCHES "\"game_title\"")
  message(FATAL_ERROR "the installed tabledump exited with ${status}:\n${err}")
endif()
