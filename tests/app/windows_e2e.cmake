# The game's windows through the real player, headless, the way a player uses them: the gear
# opens the settings, a language chosen there changes every text at once and stays after a
# restart (unless --lang names another), the sound switch is kept, the progress reset asks
# first, the pause button stops a run's clock, and a stored language the table does not know
# falls back to the system language with one warning.
# Arguments: PLAYER, SAVETOOL, WORK_DIR.
cmake_minimum_required(VERSION 3.19)
include(${CMAKE_CURRENT_LIST_DIR}/dump_texts.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/run_player.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(expect_top prefix expected)
  string(JSON top ERROR_VARIABLE none GET "${${prefix}_dump}" topWindow)
  if(NOT top STREQUAL "${expected}")
    message(FATAL_ERROR "${prefix}: the top window is \"${top}\", not ${expected}:\n"
                        "${${prefix}_dump}")
  endif()
endfunction()

# The text shown at PATH in the dump of PREFIX, in OUT ("" when there is none).
function(text_at prefix path out)
  dump_text("${${prefix}_dump}" "${path}" found)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(expect_text prefix path expected)
  text_at(${prefix} "${path}" shown)
  if(NOT shown STREQUAL "${expected}")
    message(FATAL_ERROR "${prefix}: ${path} shows \"${shown}\", not \"${expected}\"")
  endif()
endfunction()

function(saved_level data out)
  execute_process(COMMAND ${SAVETOOL} dump ${WORK_DIR}/${data}/GameData.data
                  OUTPUT_VARIABLE json RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the save file of ${data} cannot be read")
  endif()
  string(JSON level GET "${json}" level)
  set(${out} ${level} PARENT_SCOPE)
endfunction()

set(menu_title "Canvas/mainPanel/Button menu_timed_run/Label")
set(settings_title "UI Root/Canvas/NormalRoot/SettingsWindow(Clone)/Panel/settings_title")

# The gear opens the settings.
run_player(settings fresh 40 --press SettingsButton)
expect_top(settings SettingsWindow)
string(JSON shown ERROR_VARIABLE none GET "${settings_dump}" windows 0)
string(JSON class ERROR_VARIABLE none GET "${shown}" class)
string(JSON type ERROR_VARIABLE none GET "${shown}" type)
string(JSON depth ERROR_VARIABLE none GET "${shown}" depth)
if(NOT class STREQUAL "SettingsWindow" OR NOT type STREQUAL "Normal" OR NOT depth EQUAL 100)
  message(FATAL_ERROR "settings: the open window is reported as ${shown}, not "
                      "{\"class\": \"SettingsWindow\", \"type\": \"Normal\", \"depth\": 100}")
endif()
expect_text(settings "${settings_title}" "Settings")

# Russian, chosen in the language list, at once and after a restart without --lang; --lang
# still decides for its own run.
run_player(russian lang 100 --press SettingsButton --press LanguageButton@30
           --press Language_c_russian@70)
expect_top(russian SettingsWindow)
expect_text(russian "${menu_title}" "На время")
expect_text(russian "${settings_title}" "Настройки")
run_player(restarted lang 40 --press SettingsButton)
expect_text(restarted "${menu_title}" "На время")
expect_text(restarted "${settings_title}" "Настройки")
run_player(overridden lang 10 --lang en_US)
expect_text(overridden "${menu_title}" "Timed Run")

# The sound switch is kept in the stored setting "UI_SoundOff".
run_player(sound sound 60 --press SettingsButton --press SoundToggle@30)
file(READ ${WORK_DIR}/sound/settings.json stored)
string(JSON soundOff GET "${stored}" UI_SoundOff)
if(NOT soundOff EQUAL 1)
  message(FATAL_ERROR "UI_SoundOff is ${soundOff} after switching the sound off:\n${stored}")
endif()
run_player(soundRestart sound 40 --press SettingsButton)
expect_text(soundRestart
  "UI Root/Canvas/NormalRoot/SettingsWindow(Clone)/Panel/SoundToggle/State" "Off")

# Resetting the progress asks first: "ConfirmNo" keeps the level, "ConfirmYes" sets it to 0.
foreach(answer No Yes)
  file(MAKE_DIRECTORY ${WORK_DIR}/reset${answer})
  execute_process(COMMAND ${SAVETOOL} write ${WORK_DIR}/reset${answer}/GameData.data --level 7
                  RESULT_VARIABLE status)
  run_player(reset${answer} reset${answer} 110 --press SettingsButton
             --press ResetProgressButton@30 --press Confirm${answer}@70)
  saved_level(reset${answer} level)
  if(answer STREQUAL "No" AND NOT level EQUAL 7)
    message(FATAL_ERROR "ConfirmNo changed the saved level to ${level}")
  endif()
  if(answer STREQUAL "Yes" AND NOT level EQUAL 0)
    message(FATAL_ERROR "ConfirmYes left the saved level at ${level}")
  endif()
endforeach()

# A timed run, started from the menu's buttons, paused by its pause button: the run clock
# stands still for as long as the pause window stays open.
set(run --press "Button menu_timed_run@5" --press "Button start@20")
set(clock "Canvas/gamebgPanel/Hud/timeText")
run_player(paused pause 620 ${run} --press PauseButton@560)
expect_top(paused PauseWindow)
run_player(stillPaused pause 820 ${run} --press PauseButton@560)
expect_top(stillPaused PauseWindow)
text_at(paused "${clock}" early)
text_at(stillPaused "${clock}" late)
run_player(running pause 820 ${run})
text_at(running "${clock}" unpaused)
if(early STREQUAL "" OR NOT early STREQUAL late OR unpaused STREQUAL late)
  message(FATAL_ERROR "the run clock shows \"${early}\", then \"${late}\" while paused "
                      "(\"${unpaused}\" without the pause)")
endif()

# A stored language the table does not know: the system language, and one warning naming it.
file(MAKE_DIRECTORY ${WORK_DIR}/unknown)
file(WRITE ${WORK_DIR}/unknown/settings.json "{\"UI_Language\": \"c_klingon\"}")
run_player(unknown unknown 10)
expect_text(unknown "${menu_title}" "Timed Run")
string(REGEX MATCHALL "warning[^\n]*c_klingon" warnings "${unknown_log}")
list(LENGTH warnings count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one warning naming c_klingon:\n${unknown_log}")
endif()

# The windows' rectangles are reported where they show on the screen, as the menu's are.
string(JSON count LENGTH "${settings_dump}" buttons)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON path GET "${settings_dump}" buttons ${i} path)
  if(path MATCHES "SettingsWindow.*/CloseButton$")
    string(JSON left GET "${settings_dump}" buttons ${i} rect 0)
    string(JSON width GET "${settings_dump}" buttons ${i} rect 2)
    if(left LESS 0 OR left GREATER 1080 OR NOT width GREATER 100)
      message(FATAL_ERROR "the close button's rectangle is off the screen: ${left}, ${width}")
    endif()
    set(found_close TRUE)
  endif()
endforeach()
if(NOT found_close)
  message(FATAL_ERROR "the settings window's close button is not in the dump")
endif()
