# A player who starts the game from a terminal sees nothing but the run's line through a won
# run; every line is in picpuzzle.log in the data folder, and --verbose shows them. Opening
# the window (SDL's offscreen driver, the machine's own audio driver) adds nothing either: on
# a machine without sound, ALSA's complaints and the note that the game is silent go to the
# log file only.
# Arguments: PLAYER (the picpuzzle binary), WORK_DIR.

function(play name)
  set(data ${WORK_DIR}/${name})
  file(REMOVE_RECURSE ${data})
  file(MAKE_DIRECTORY ${data})
  execute_process(COMMAND ${ARGN} --seed 1 --data-dir ${data}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name}: the player exited with ${status}:\n${err}")
  endif()
  if(ARGN MATCHES "--autoplay" AND NOT out MATCHES "\"won\":true")
    message(FATAL_ERROR "${name}: the run was not won:\n${out}")
  endif()
  if(NOT EXISTS ${data}/picpuzzle.log)
    message(FATAL_ERROR "${name}: no picpuzzle.log in the data folder")
  endif()
  file(READ ${data}/picpuzzle.log log)
  if(NOT log MATCHES "\\[info\\] random seed 1 ")
    message(FATAL_ERROR "${name}: the log file lacks the launch's lines:\n${log}")
  endif()
  set(err "${err}" PARENT_SCOPE)
  set(log "${log}" PARENT_SCOPE)
endfunction()

play(headless ${PLAYER} --headless --autoplay 1)
if(NOT err STREQUAL "")
  message(FATAL_ERROR "headless: the terminal showed:\n${err}")
endif()

play(verbose ${PLAYER} --headless --verbose --frames 10)
if(NOT err MATCHES "\\[info\\] random seed 1 ")
  message(FATAL_ERROR "verbose: the terminal lacks the information lines:\n${err}")
endif()

# The libraries SDL loads for a window and a sound card are unloaded again before exit, which
# leaves the leak checker with allocations of code it can no longer name.
play(window ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software
     ASAN_OPTIONS=detect_leaks=0 ${PLAYER} --frames 30 --screenshot ${WORK_DIR}/window/end.png)
if(NOT err STREQUAL "")
  message(FATAL_ERROR "window: the terminal showed:\n${err}")
endif()
if(log MATCHES "ALSA lib" AND NOT log MATCHES "\\[info\\] playing without sound")
  message(FATAL_ERROR "window: ALSA failed but the log does not say the game is silent:\n${log}")
endif()

# No sound device at all: the device is looked for while the first frame is made, and that it
# is missing is still one information line in the log, nothing on the terminal.
play(no_sound ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software
     SDL_AUDIODRIVER=no-such-audio-driver ASAN_OPTIONS=detect_leaks=0 ${PLAYER} --frames 5)
if(NOT err STREQUAL "")
  message(FATAL_ERROR "no_sound: the terminal showed:\n${err}")
endif()
string(REGEX MATCHALL "playing without sound" silent "${log}")
list(LENGTH silent silent_lines)
if(NOT silent_lines EQUAL 1 OR NOT log MATCHES "\\[info\\] playing without sound: SDL found no audio output")
  message(FATAL_ERROR "no_sound: the log does not say once that the game is silent:\n${log}")
endif()

# A won level that cannot be saved (here the save file's name is taken by a folder) is the one
# thing a normal run tells the terminal: the player's progress is not kept.
set(data ${WORK_DIR}/unsaved)
file(REMOVE_RECURSE ${data})
file(MAKE_DIRECTORY ${data}/GameData.data)
execute_process(COMMAND ${PLAYER} --headless --autoplay 1 --seed 1 --data-dir ${data}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT out MATCHES "\"won\":true")
  message(FATAL_ERROR "unsaved: the run did not end won (status ${status}):\n${out}${err}")
endif()
if(NOT err MATCHES "\\[warning\\] progress not saved: .*GameData.data")
  message(FATAL_ERROR "unsaved: the terminal does not say the progress was lost:\n${err}")
endif()

# No display: the scene is loaded while the window opens, but a window that cannot open is
# still the one line on the terminal, the exit status 1, and nothing saved.
set(data ${WORK_DIR}/no_display)
file(REMOVE_RECURSE ${data})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=no-such-video-driver ASAN_OPTIONS=detect_leaks=0
          ${PLAYER} --frames 1 --data-dir ${data}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 1 OR NOT err MATCHES "^picpuzzle: cannot open the game window \\(no display to open a window on: [^\n]*\\); to play without a display, run: picpuzzle --headless --autoplay 1\n$")
  message(FATAL_ERROR "no_display: exit status ${status}, the terminal showed:\n${err}")
endif()
if(EXISTS ${data}/GameData.data OR EXISTS ${data}/settings.json)
  message(FATAL_ERROR "no_display: a launch without a window saved progress or settings")
endif()
