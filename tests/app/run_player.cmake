# Shared by the player's end-to-end scripts: one headless run of the game with a screen dump.
# Needs PLAYER and WORK_DIR.

# Runs the game in data folder DATA for FRAMES frames with extra arguments; sets
# <prefix>_log and <prefix>_dump. A failing run ends the test.
function(run_player prefix data frames)
  set(dump ${WORK_DIR}/${prefix}.json)
  execute_process(
    COMMAND ${PLAYER} --headless --seed 7 --frames ${frames} --data-dir ${WORK_DIR}/${data}
            --dump-screen ${dump} ${ARGN}
    OUTPUT_QUIET ERROR_VARIABLE log RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${prefix}: the player exited with ${status}:\n${log}")
  endif()
  file(READ ${dump} text)
  set(${prefix}_dump "${text}" PARENT_SCOPE)
  set(${prefix}_log "${log}" PARENT_SCOPE)
endfunction()
