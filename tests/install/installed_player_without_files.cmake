cmake_minimum_required(VERSION 3.25)
# The moved tree's player with its game files missing or damaged: one line naming the folder
# it looked in and how to name another, exit status 1, and the data folder's save untouched.
# Naming the files' new place with --assets plays again. Arguments: ROOT, BINDIR, CONTENT_DIR.
set(tree ${ROOT}/moved)
set(player ${tree}/${BINDIR}/picpuzzle)
set(content ${tree}/${CONTENT_DIR})
set(data ${ROOT}/elsewhere/saved)
file(REMOVE_RECURSE ${data})

function(run_player)
  execute_process(
    COMMAND ${player} --headless --autoplay 1 --seed 1 --data-dir ${data} ${ARGN}
    WORKING_DIRECTORY ${ROOT}/elsewhere
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
  set(status "${status}" PARENT_SCOPE)
endfunction()

# Every file of the data folder with its hash; the log is left out where LOG is "without".
function(data_folder_state var log)
  file(GLOB_RECURSE files RELATIVE ${data} ${data}/*)
  list(SORT files)
  set(state)
  foreach(f ${files})
    if(log STREQUAL "without" AND f MATCHES "^picpuzzle\\.log")
      continue()
    endif()
    file(MD5 ${data}/${f} hash)
    list(APPEND state "${f}=${hash}")
  endforeach()
  set(${var} "${state}" PARENT_SCOPE)
endfunction()

# A played game leaves a save behind.
run_player()
if(NOT status EQUAL 0 OR NOT EXISTS ${data}/GameData.data)
  message(FATAL_ERROR "the first run did not save (${status}):\n${err}")
endif()

function(expect_refusal case why log)
  data_folder_state(before ${log})
  run_player()
  data_folder_state(after ${log})
  set(line "picpuzzle: cannot play: the game's files should be in ${content}, but ${why}; reinstall picpuzzle, or name the folder that holds them with --assets DIR\n")
  if(NOT status EQUAL 1 OR NOT err STREQUAL line OR NOT out STREQUAL "")
    message(FATAL_ERROR "${case}: expected status 1 and the one line\n${line}got ${status}:\n${err}${out}")
  endif()
  if(NOT before STREQUAL after)
    message(FATAL_ERROR "${case}: the data folder changed:\n${before}\n---\n${after}")
  endif()
endfunction()

# No game files at all: nothing in the data folder is touched, not even the log.
file(RENAME ${content} ${content}.away)
expect_refusal("no files" "the folder is missing" with)
run_player(--assets ${content}.away)
if(NOT status EQUAL 0 OR NOT out MATCHES "\"levelBefore\"")
  message(FATAL_ERROR "--assets naming the moved files did not play (${status}):\n${err}")
endif()
file(RENAME ${content}.away ${content})

file(RENAME ${content}/resources ${content}/resources.away)
expect_refusal("no resources" "its resources folder is missing" with)
file(RENAME ${content}/resources.away ${content}/resources)

# A damaged scene: the reasons go to the log; the save and settings stay as they were.
set(scene ${content}/resources/Scenes/game.json)
file(RENAME ${scene} ${scene}.good)
file(READ ${scene}.good text LIMIT 4000)
file(WRITE ${scene} "${text}")
expect_refusal("a cut scene"
  "its scene \"Scenes/game\" cannot be read (picpuzzle.log in the data folder says why)" without)
file(RENAME ${scene}.good ${scene})
