# Feeds check_includes.cmake small trees of src/ with one include each and checks its verdict:
# an upward include inside the framework fails, naming both folders; a downward one passes.
#   cmake -DCHECK=check_includes.cmake -DRULES=folder_rules.cmake -DWORK_DIR=<dir> -P upward_includes.cmake

cmake_minimum_required(VERSION 3.25)

# case name | the including file | the header it includes | "fails" or "passes" | what the
# message must say
set(cases
  "core_to_ui|core/fps.cpp|ui/ui_manager.h|fails|the folder core .*the folder ui "
  "objpool_to_sound|objpool/pool_helper.cpp|sound/sound_manager.h|fails|the folder objpool .*the folder sound "
  "localization_to_table|localization/localization_mgr.cpp|table/excel_data_mgr.h|fails|the folder localization .*the folder table "
  "engine_to_backend|engine/engine.cpp|backends/backend.h|fails|the folder engine .*the folder backends "
  "game_to_harness|game/game_types.cpp|testing/harness.h|fails|the folder game .*the folder testing "
  "unowned_folder|newarea/thing.cpp|engine/log.h|fails|the folder newarea belongs to no target"
  "table_to_localization|table/excel_data_mgr.cpp|localization/localization_mgr.h|passes|"
  "ui_core_to_engine|ui/core/ui_tools.cpp|engine/scene.h|passes|")

set(faults "")
foreach(entry ${cases})
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 name)
  list(GET fields 1 from)
  list(GET fields 2 to)
  list(GET fields 3 expected)
  list(GET fields 4 pattern)
  set(tree ${WORK_DIR}/${name})
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/${from} "#include \"${to}\"\n")
  file(WRITE ${tree}/${to} "#pragma once\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -DRULES=${RULES} -P ${CHECK}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(REGEX REPLACE "[ \t\r\n]+" " " flat "${out}")
  if(expected STREQUAL "passes" AND NOT status EQUAL 0)
    string(APPEND faults "  ${name}: ${from} including ${to} should pass:\n${out}\n")
  elseif(expected STREQUAL "fails" AND status EQUAL 0)
    string(APPEND faults "  ${name}: ${from} including ${to} should fail\n")
  elseif(expected STREQUAL "fails" AND NOT flat MATCHES "${pattern}")
    string(APPEND faults "  ${name}: the message should match \"${pattern}\":\n${out}\n")
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "the include check judged wrongly:\n${faults}")
endif()
