# Through the player, headless: seeded automated runs from level 11, whose pictures are card
# boards and odd-one-out boards. A solved card board is one answer, so every run's accuracy,
# in its JSON line and on the results, is at most 100 %.
# Arguments: PLAYER, WORK_DIR.
cmake_minimum_required(VERSION 3.19)
include(${CMAKE_CURRENT_LIST_DIR}/dump_texts.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

set(dump ${WORK_DIR}/results.json)
execute_process(
  COMMAND ${PLAYER} --headless --seed 5 --autoplay 2 --level 10 --accuracy 0.8
          --data-dir ${WORK_DIR}/data --dump-screen ${dump}
  OUTPUT_VARIABLE lines ERROR_VARIABLE log RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the player exited with ${status}:\n${log}")
endif()

# The percentage in TEXT ("83.00%", or with a decimal comma) as a whole number, in OUT.
function(percent text out)
  if(NOT text MATCHES "^([0-9]+)[.,]00%$")
    message(FATAL_ERROR "\"${text}\" is no accuracy")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

string(REGEX MATCHALL "{[^\n]*}" runs "${lines}")
list(LENGTH runs count)
if(NOT count EQUAL 2)
  message(FATAL_ERROR "expected two runs' lines, got:\n${lines}")
endif()
set(cards 0)
foreach(run IN LISTS runs)
  string(JSON modes GET "${run}" modes)
  if(modes MATCHES "3")
    math(EXPR cards "${cards} + 1")
  endif()
  string(JSON accuracy GET "${run}" accuracy)
  string(JSON right GET "${run}" right)
  percent("${accuracy}" value)
  if(value GREATER 100 OR right EQUAL 0)
    message(FATAL_ERROR "a run of card boards reads ${accuracy} with ${right} right: ${run}")
  endif()
endforeach()

if(cards EQUAL 0)
  message(FATAL_ERROR "no run had a card board:\n${lines}")
endif()

file(READ ${dump} json)
dump_text("${json}" "Canvas/gameoverPanel/Sheet/rightText" shown)
percent("${shown}" onScreen)
if(onScreen GREATER 100 OR NOT shown STREQUAL accuracy)
  message(FATAL_ERROR "the results show \"${shown}\" after a run whose line reads ${accuracy}")
endif()
