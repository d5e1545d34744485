# Reads every #include "..." of src/ and fails when one points against the layers:
#   engine        includes only the engine
#   framework     (core, sdk, table, localization, resources, objpool, sound, ui, ads) includes
#                 the engine and the framework
#   game          includes the framework, the engine and the game
#   app           includes anything
# and, across the layers: the backends (backends/...) are included only by the app and
# by each other, and the engine's test harness (testing/) by no one in src/.
# A folder missing from the table below fails too, so that a new folder takes its place on
# purpose.
#   cmake -DSOURCE_DIR=<repository>/src -P check_includes.cmake

set(layer_engine 0)
set(layer_framework 1)
set(layer_game 2)
set(layer_app 3)

# The layer of a folder of src/ ("engine/ui", "core/loop", ...); empty when it has none.
function(layer_of folder out)
  set(layer "")
  if(folder MATCHES "^(engine|backends|testing)(/|$)")
    set(layer engine)
  elseif(folder MATCHES "^(core|sdk|table|localization|resources|objpool|sound|ui|ads)(/|$)")
    set(layer framework)
  elseif(folder MATCHES "^game(/|$)")
    set(layer game)
  elseif(folder MATCHES "^app(/|$)")
    set(layer app)
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<repository>/src -P check_includes.cmake")
endif()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
list(SORT sources)
set(faults "")
foreach(source ${sources})
  get_filename_component(from ${source} DIRECTORY)
  layer_of("${from}" from_layer)
  if(from_layer STREQUAL "")
    string(APPEND faults "  ${source}: the folder ${from} has no layer in check_includes.cmake\n")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
    if(NOT included MATCHES "/")
      continue()  # a header beside the source, or a generated one
    endif()
    get_filename_component(to ${included} DIRECTORY)
    layer_of("${to}" to_layer)
    if(to_layer STREQUAL "")
      if(NOT EXISTS ${SOURCE_DIR}/${included})
        continue()  # not ours: a library's or a generated header
      endif()
      string(APPEND faults "  ${source}: includes \"${included}\", whose folder has no layer\n")
    elseif(to MATCHES "^testing(/|$)" AND NOT from MATCHES "^testing(/|$)")
      string(APPEND faults
        "  ${source}: includes \"${included}\"; the test harness is for tests only\n")
    elseif(to MATCHES "^backends(/|$)" AND NOT from MATCHES "^(app|backends)(/|$)")
      string(APPEND faults
        "  ${source}: includes \"${included}\"; only the app attaches a backend\n")
    elseif(${layer_${to_layer}} GREATER ${layer_${from_layer}})
      string(APPEND faults "  ${source} (${from_layer}): includes \"${included}\" "
        "(${to_layer}), a layer above it\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "includes against the layers (engine <- framework <- game <- app):\n"
    "${faults}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files of src/ include only downwards")
