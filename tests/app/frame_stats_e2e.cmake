# --frame-stats on the real game, headless and in a window: one JSON object with every frame's
# CPU time and interval, their summaries and the time to the first frame.
# Arguments: PLAYER (the picpuzzle binary), WORK_DIR.
cmake_minimum_required(VERSION 3.19)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(stats ${WORK_DIR}/stats.json)
execute_process(
  COMMAND ${PLAYER} --headless --frames 40 --data-dir ${WORK_DIR}/data
          --press "Button menu_levels@5" --frame-stats ${stats}
  OUTPUT_QUIET ERROR_VARIABLE log RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS ${stats})
  message(FATAL_ERROR "the player exited with ${status} and no statistics:\n${log}")
endif()
file(READ ${stats} json)
string(JSON frames LENGTH "${json}" frames)
if(NOT frames EQUAL 40)
  message(FATAL_ERROR "40 frames ran, ${frames} are listed:\n${json}")
endif()
foreach(key cpu interval)
  string(JSON type TYPE "${json}" frames 39 ${key})
  if(NOT type STREQUAL "NUMBER")
    message(FATAL_ERROR "a frame's ${key} is ${type}:\n${json}")
  endif()
  foreach(figure median p99 max)
    string(JSON value GET "${json}" ${key} ${figure})
    if(value LESS 0)
      message(FATAL_ERROR "${key} ${figure} is ${value}")
    endif()
  endforeach()
endforeach()
string(JSON first GET "${json}" firstFrameMs)
if(NOT first GREATER 0)
  message(FATAL_ERROR "the first frame's time is ${first}")
endif()

# In a window (SDL's offscreen driver), through a picture opening: the first scene's textures
# are made ready before the first frame and the picture's uploaded as they come; every frame
# is listed, the first with no interval, and nothing went wrong on the way.
set(window_stats ${WORK_DIR}/window.json)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software
          SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
          ${PLAYER} --frames 70 --data-dir ${WORK_DIR}/window-data
          --press "Button menu_single@20" --press "Level 1@40" --frame-stats ${window_stats}
  OUTPUT_QUIET ERROR_VARIABLE log RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS ${window_stats} OR NOT log STREQUAL "")
  message(FATAL_ERROR "the windowed player exited with ${status}:\n${log}")
endif()
file(READ ${window_stats} json)
string(JSON frames LENGTH "${json}" frames)
string(JSON first_interval GET "${json}" frames 0 interval)
string(JSON last_interval GET "${json}" frames 69 interval)
string(JSON first GET "${json}" firstFrameMs)
if(NOT frames EQUAL 70 OR NOT first_interval EQUAL 0 OR NOT last_interval GREATER 0
   OR NOT first GREATER 0)
  message(FATAL_ERROR "the windowed run's statistics are not whole:\n${json}")
endif()

# An unwritable file is an error at exit, named.
execute_process(
  COMMAND ${PLAYER} --headless --frames 2 --data-dir ${WORK_DIR}/data
          --frame-stats ${WORK_DIR}/absent/folder/stats.json
  OUTPUT_QUIET ERROR_VARIABLE log RESULT_VARIABLE status)
if(status EQUAL 0 OR NOT log MATCHES "--frame-stats")
  message(FATAL_ERROR "an unwritable statistics file passed (${status}):\n${log}")
endif()

# Outputs that are not regular files: a full device fails the run, a folder is a usage error,
# and neither is replaced.
if(EXISTS /dev/full)
  execute_process(
    COMMAND ${PLAYER} --headless --frames 2 --data-dir ${WORK_DIR}/data --frame-stats /dev/full
    OUTPUT_QUIET ERROR_VARIABLE log RESULT_VARIABLE status)
  if(NOT status EQUAL 1 OR NOT log MATCHES "--frame-stats: /dev/full: write failed")
    message(FATAL_ERROR "--frame-stats /dev/full exited with ${status}:\n${log}")
  endif()
  if(NOT IS_SYMLINK /dev/full AND NOT EXISTS /dev/full)
    message(FATAL_ERROR "/dev/full is gone")
  endif()
  execute_process(COMMAND stat -c %F /dev/full OUTPUT_VARIABLE kind)
  if(NOT kind MATCHES "character special")
    message(FATAL_ERROR "/dev/full was replaced by a ${kind}")
  endif()
endif()
execute_process(
  COMMAND ${PLAYER} --headless --frames 2 --data-dir ${WORK_DIR}/data --dump-screen ${WORK_DIR}
  OUTPUT_QUIET ERROR_VARIABLE log RESULT_VARIABLE status)
if(NOT status EQUAL 2 OR NOT log MATCHES "--dump-screen: .* is a folder")
  message(FATAL_ERROR "--dump-screen FOLDER exited with ${status}:\n${log}")
endif()
