# The player's test tools on the real game, headless: --dump-screen writes the main menu's
# texts and buttons, --press on a menu button changes what the dump shows, and a press that
# finds nothing to tap ends the run with status 3 and one error line naming it.
# Arguments: PLAYER (the picpuzzle binary), WORK_DIR.
cmake_minimum_required(VERSION 3.19)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

# Runs the game scene for 30 frames with extra arguments; sets <prefix>_status, <prefix>_log
# and, when the dump was written, <prefix>_dump.
function(run_player prefix)
  set(dump ${WORK_DIR}/${prefix}.json)
  execute_process(
    COMMAND ${PLAYER} --headless --scene Scenes/game --frames 30 --data-dir ${WORK_DIR}/data
            --dump-screen ${dump} ${ARGN}
    OUTPUT_QUIET ERROR_VARIABLE log RESULT_VARIABLE status)
  set(${prefix}_status ${status} PARENT_SCOPE)
  set(${prefix}_log "${log}" PARENT_SCOPE)
  if(EXISTS ${dump})
    file(READ ${dump} text)
    set(${prefix}_dump "${text}" PARENT_SCOPE)
  endif()
endfunction()

# The paths of one list of the dump ("texts" or "buttons"), as a CMake list.
function(paths_of json key out)
  set(paths "")
  string(JSON count LENGTH "${json}" ${key})
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON path GET "${json}" ${key} ${i} path)
      list(APPEND paths "${path}")
    endforeach()
  endif()
  set(${out} "${paths}" PARENT_SCOPE)
endfunction()

run_player(menu)
if(NOT menu_status EQUAL 0)
  message(FATAL_ERROR "the player exited with ${menu_status}:\n${menu_log}")
endif()
paths_of("${menu_dump}" texts menu_texts)
paths_of("${menu_dump}" buttons menu_buttons)
foreach(expected "Canvas/mainPanel/game_title" "Canvas/mainPanel/Button menu_timed_run/Label")
  if(NOT expected IN_LIST menu_texts)
    message(FATAL_ERROR "the menu's dump lacks the text ${expected}:\n${menu_dump}")
  endif()
endforeach()
if(NOT "Canvas/mainPanel/Button menu_levels" IN_LIST menu_buttons)
  message(FATAL_ERROR "the menu's dump lacks the levels button:\n${menu_dump}")
endif()
string(JSON windows LENGTH "${menu_dump}" windows)
string(JSON top TYPE "${menu_dump}" topWindow)
if(NOT windows EQUAL 0 OR NOT top STREQUAL "NULL")
  message(FATAL_ERROR "no window is open in the menu:\n${menu_dump}")
endif()

run_player(levels --press "Button menu_levels@5")
if(NOT levels_status EQUAL 0)
  message(FATAL_ERROR "the press exited with ${levels_status}:\n${levels_log}")
endif()
paths_of("${levels_dump}" texts levels_texts)
if(NOT "Canvas/selectLevel/levels_title" IN_LIST levels_texts OR
   "Canvas/selectLevel/levels_title" IN_LIST menu_texts)
  message(FATAL_ERROR "pressing the levels button did not open the level list:\n${levels_dump}")
endif()

run_player(unknown --press "Button menu_levels" --press "No Such Button")
if(NOT unknown_status EQUAL 3)
  message(FATAL_ERROR "an unknown name should end with status 3, not ${unknown_status}")
endif()
string(REGEX MATCHALL "--press[^\n]*" lines "${unknown_log}")
list(LENGTH lines count)
if(NOT count EQUAL 1 OR NOT lines MATCHES "No Such Button")
  message(FATAL_ERROR "expected one error line naming the press:\n${unknown_log}")
endif()
