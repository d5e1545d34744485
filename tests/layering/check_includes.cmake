# Reads every #include "..." of src/ and fails when a file includes a header of a folder its
# own folder's target does not link. RULES (tests/layering/CMakeLists.txt writes it from the
# target graph) gives, per target, the folders it owns and the folders it may use. A folder
# that belongs to no target fails too, so that a new folder takes its place on purpose.
#   cmake -DSOURCE_DIR=<repository>/src -DRULES=<build>/tests/layering/folder_rules.cmake
#         -P check_includes.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR OR NOT RULES)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<src> -DRULES=<folder_rules.cmake> -P check_includes.cmake")
endif()
include(${RULES})

foreach(target ${folder_targets})
  foreach(folder ${target_${target}_folders})
    set(owner_of_${folder} ${target})
  endforeach()
endforeach()

# The target owning <folder> (the nearest folder up the tree that a target names), and that
# named folder; both empty when no target owns it.
function(owner_of folder out_target out_folder)
  set(candidate ${folder})
  while(candidate)
    if(DEFINED owner_of_${candidate})
      set(${out_target} ${owner_of_${candidate}} PARENT_SCOPE)
      set(${out_folder} ${candidate} PARENT_SCOPE)
      return()
    endif()
    get_filename_component(candidate "${candidate}" DIRECTORY)
  endwhile()
  set(${out_target} "" PARENT_SCOPE)
  set(${out_folder} "" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
list(SORT sources)
set(faults "")
foreach(source ${sources})
  get_filename_component(from ${source} DIRECTORY)
  owner_of("${from}" from_target from_folder)
  if(NOT from_target)
    string(APPEND faults "  ${source}: the folder ${from} belongs to no target "
      "(src/CMakeLists.txt: picpuzzle_folders)\n")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
    if(NOT included MATCHES "/")
      continue()  # a header beside the source, or a generated one
    endif()
    get_filename_component(to ${included} DIRECTORY)
    owner_of("${to}" to_target to_folder)
    if(NOT to_target)
      if(EXISTS ${SOURCE_DIR}/${included})
        string(APPEND faults "  ${source}: includes \"${included}\", whose folder belongs to no target\n")
      endif()
      continue()  # not ours: a library's or a generated header
    endif()
    if(to_target STREQUAL from_target OR to_folder IN_LIST target_${from_target}_uses
       OR included IN_LIST target_${from_target}_uses_headers)
      continue()
    endif()
    string(REPLACE ";" ", " uses "${target_${from_target}_uses}")
    string(APPEND faults "  ${source}: includes \"${included}\": the folder ${from_folder} "
      "(target ${from_target}) may not use the folder ${to_folder} (target ${to_target}); "
      "${from_folder} may use ${uses}\n")
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "includes outside what their folder's target links "
    "(docs/layering.md):\n${faults}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files of src/ include only what their targets link")
