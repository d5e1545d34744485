# Through the player, headless: Thai chosen in the settings holds through a timed run. On the
# run's countdown, its first hint, its clock strip and its pause window every text is Thai (no
# Latin letter on screen), and the settings still name "ไทย" afterwards.
# Arguments: PLAYER, WORK_DIR.
cmake_minimum_required(VERSION 3.19)
include(${CMAKE_CURRENT_LIST_DIR}/dump_texts.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/run_player.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

# Every text of the dump, none of it in Latin letters; at least one text at each of PATHS.
function(expect_thai prefix)
  set(json "${${prefix}_dump}")
  string(JSON count LENGTH "${json}" texts)
  if(count EQUAL 0)
    message(FATAL_ERROR "${prefix}: no text on screen")
  endif()
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON text GET "${json}" texts ${i} text)
    string(JSON path GET "${json}" texts ${i} path)
    if(text MATCHES "[A-Za-z]")
      message(FATAL_ERROR "${prefix}: \"${text}\" at ${path} is not Thai")
    endif()
  endforeach()
  foreach(path IN LISTS ARGN)
    dump_text("${json}" "${path}" shown)
    if(shown STREQUAL "")
      message(FATAL_ERROR "${prefix}: nothing is shown at ${path}")
    endif()
  endforeach()
endfunction()

run_player(chosen data 100 --press SettingsButton --press LanguageButton@30
           --press Language_c_thai@70)

set(run --press "Button menu_timed_run@5" --press "Button start@20")
# Get Ready, one second in.
run_player(countdown data 80 ${run})
expect_thai(countdown "Canvas/djsPanel/Ready/countdown_ready")
# The first picture's hint, on the curtain.
run_player(hint data 400 ${run})
expect_thai(hint "Canvas/tipPanel/HintPage1/Curtain/Upper/Banner/tipText")
# The picture in play, then paused.
run_player(paused data 560 ${run} --press PauseButton@480)
expect_thai(paused "Canvas/gamebgPanel/Hud/hud_time" "Canvas/gamebgPanel/Hud/hud_to_solve"
            "UI Root/Canvas/PopupRoot/PauseWindow(Clone)/Panel/pause_title")

run_player(after data 40 --press SettingsButton)
dump_text("${after_dump}"
          "UI Root/Canvas/NormalRoot/SettingsWindow(Clone)/Panel/LanguageButton/CurrentLanguage"
          language)
if(NOT language STREQUAL "ไทย")
  message(FATAL_ERROR "after the run the settings name \"${language}\", not ไทย")
endif()
