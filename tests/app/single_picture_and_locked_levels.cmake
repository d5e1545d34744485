# Through the player, headless: Find 10's header counts the differences found ("3/10" after
# three of them and a wrong tap), and a tap on a locked level of the level list reaches
# something that answers it (the press finds a target) without opening the level.
# Arguments: PLAYER (the picpuzzle binary), WORK_DIR.
cmake_minimum_required(VERSION 3.19)
include(${CMAKE_CURRENT_LIST_DIR}/dump_texts.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

# Runs the game scene with extra arguments and returns the dump's text at `path` in `out`.
function(text_after path out)
  set(dump ${WORK_DIR}/dump.json)
  file(REMOVE ${dump})
  execute_process(
    COMMAND ${PLAYER} --headless --scene Scenes/game --data-dir ${WORK_DIR}/data
            --dump-screen ${dump} ${ARGN}
    OUTPUT_QUIET ERROR_VARIABLE log RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the player exited with ${status}:\n${log}")
  endif()
  file(READ ${dump} json)
  dump_text("${json}" "${path}" found)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Level 1's differences include the butterfly, the pear and the garlic.
text_after("Canvas/Backdrop/SingleHeader/ctFoundText" found --frames 110
           --press "Button menu_single@20" --press "Level 1@40" --press butterfly@60
           --press 07_pear@70 --press 20_garlic@80 --press Background@90)
if(NOT found STREQUAL "3/10")
  message(FATAL_ERROR "Find 10's header shows \"${found}\" after three differences, not 3/10")
endif()

# Level 3 is locked on a fresh save: the tap is taken, and the list stays with its title.
text_after("Canvas/selectLevel/levels_title" title --frames 60
           --press "Button menu_levels@20" --press "Level 3@40")
if(title STREQUAL "")
  message(FATAL_ERROR "a tap on a locked level left the level list")
endif()
