# The game's content from its bundles alone, through the real player, headless. The build's
# store holds no copy of a bundled file (the resource test checks that), so what shows here
# came out of a bundle:
#   the menu, the settings window at depth 100 over it (its template and the UI root are
#   bundled), the window sounds in an --audio-out recording, and three timed runs won one
#   after the other (levels 0, 1 and 2: the easy levels and the numbered ones);
# and from a streaming folder without any bundle:
#   one start-up warning naming the missing bundles and what is not there, the menu, the
#   timed run's panel saying there is no level instead of starting, and the save untouched.
# Arguments: PLAYER, STREAMING (the build's streaming folder), WORK_DIR.
cmake_minimum_required(VERSION 3.19)
include(${CMAKE_CURRENT_LIST_DIR}/dump_texts.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/empty)

# Runs the player on data folder DATA with extra arguments; sets <prefix>_out, _log, _dump.
function(play prefix data)
  set(dump ${WORK_DIR}/${prefix}.json)
  execute_process(
    COMMAND ${PLAYER} --headless --seed 5 --data-dir ${WORK_DIR}/${data} --dump-screen ${dump}
            ${ARGN}
    OUTPUT_VARIABLE out ERROR_VARIABLE log RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${prefix}: the player exited with ${status}:\n${log}")
  endif()
  file(READ ${dump} text)
  set(${prefix}_dump "${text}" PARENT_SCOPE)
  set(${prefix}_out "${out}" PARENT_SCOPE)
  set(${prefix}_log "${log}" PARENT_SCOPE)
endfunction()

# --- From the bundles -------------------------------------------------------------------
play(settings bundled --frames 90 --streaming-assets ${STREAMING} --press SettingsButton@20
     --audio-out ${WORK_DIR}/settings.wav)
if(settings_log MATCHES "Can not find UIRoot|\\[error\\]")
  message(FATAL_ERROR "errors with the bundles there:\n${settings_log}")
endif()
dump_text("${settings_dump}" "Canvas/mainPanel/game_title" title)
if(title STREQUAL "")
  message(FATAL_ERROR "the menu is not on screen:\n${settings_dump}")
endif()
string(JSON window ERROR_VARIABLE none GET "${settings_dump}" windows 0 class)
string(JSON depth ERROR_VARIABLE none GET "${settings_dump}" windows 0 depth)
if(NOT window STREQUAL "SettingsWindow" OR NOT depth EQUAL 100)
  message(FATAL_ERROR "the settings window is not open at depth 100:\n${settings_dump}")
endif()
# The window's opening sound (the sounds bundle's popup_open) is in the recording: it differs
# from one of the same frames without the tap once the window opens.
play(menu bundled --frames 90 --streaming-assets ${STREAMING} --audio-out ${WORK_DIR}/menu.wav)
execute_process(COMMAND sox -m -v 1 ${WORK_DIR}/settings.wav -v -1 ${WORK_DIR}/menu.wav -n
                        trim 0.3 0.6 stat
                ERROR_VARIABLE stat RESULT_VARIABLE status)
string(REGEX MATCH "Maximum amplitude: +([0-9.]+)" found "${stat}")
if(NOT status EQUAL 0 OR CMAKE_MATCH_1 LESS 0.01)
  message(FATAL_ERROR "no window sound in the recording:\n${stat}")
endif()

play(runs bundled --streaming-assets ${STREAMING} --autoplay 3)
string(REGEX MATCHALL "\\{\"levelBefore\"[^\n]*" lines "${runs_out}")
list(LENGTH lines count)
if(NOT count EQUAL 3 OR NOT runs_out MATCHES "\"levelBefore\":2,\"levelAfter\":3,\"won\":true")
  message(FATAL_ERROR "three timed runs were not won one after the other:\n${runs_out}\n${runs_log}")
endif()
if(runs_log MATCHES "\\[(warning|error)\\]")
  message(FATAL_ERROR "the runs had problems:\n${runs_log}")
endif()

# --- Without any bundle -----------------------------------------------------------------
file(READ ${WORK_DIR}/bundled/GameData.data saved HEX)
play(none bundled --frames 120 --streaming-assets ${WORK_DIR}/empty
     --press "Button menu_timed_run@20" --press "syPanel/Button start")
file(READ ${WORK_DIR}/bundled/GameData.data after HEX)
if(NOT saved STREQUAL after)
  message(FATAL_ERROR "the save changed in a run without bundles")
endif()
# (The line holds ";", which CMake's lists split at: it is counted by its start alone.)
string(REGEX MATCHALL "\\[warning\\] asset bundles missing" startup "${none_log}")
string(REGEX MATCH "\\[warning\\] asset bundles missing[^\n]*" line "${none_log}")
list(LENGTH startup count)
if(NOT count EQUAL 1 OR NOT line MATCHES "uiprefabs" OR NOT line MATCHES "levels_1_5"
   OR NOT line MATCHES "GameObject/Level \\(120 files\\)")
  message(FATAL_ERROR "expected one start-up warning naming the bundles and their levels:\n"
                      "${none_log}")
endif()
dump_text("${none_dump}" "Canvas/syPanel/Rules/no_levels" message)
if(NOT message MATCHES "pictures are missing")
  message(FATAL_ERROR "the timed run's panel does not say there is no level:\n${none_dump}")
endif()
dump_text("${none_dump}" "Canvas/syPanel/Rules/timed_title" title)
if(title STREQUAL "")
  message(FATAL_ERROR "the timed-run panel is not on screen:\n${none_dump}")
endif()
