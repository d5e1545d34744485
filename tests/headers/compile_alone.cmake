# Compiles one share of the generated files of headers_alone, one after another, with the
# commands the build itself would use (read from compile_commands.json), so that ctest can
# run the shares side by side without two builds sharing one build folder. Only the
# compiler's front end runs (-fsyntax-only): it finds every error and warning a header can
# hold, while the object file of a lone #include would hold nothing worth making.
#   cmake -DBUILD_DIR=... -DLAUNCHER=... -DSHARE=i -DSHARES=n -P compile_alone.cmake
file(STRINGS ${BUILD_DIR}/compile_commands.json commands
  REGEX "\"command\": .*/headers_alone.dir/alone/")
list(LENGTH commands count)
if(count EQUAL 0)
  message(FATAL_ERROR "no compile command of headers_alone in ${BUILD_DIR}/compile_commands.json")
endif()
set(failures 0)
set(index 0)
foreach(line IN LISTS commands)
  math(EXPR mine "${index} % ${SHARES}")
  math(EXPR index "${index} + 1")
  if(NOT mine EQUAL SHARE)
    continue()
  endif()
  string(REGEX REPLACE "^ *\"command\": \"(.*)\",?$" "\\1" command "${line}")
  string(REPLACE "\\\"" "\"" command "${command}")
  string(REPLACE "\\\\" "\\" command "${command}")
  separate_arguments(argv UNIX_COMMAND "${command}")
  list(FIND argv "-o" output)
  list(REMOVE_AT argv ${output})
  list(REMOVE_AT argv ${output})
  list(APPEND argv -fsyntax-only)
  string(REGEX REPLACE ".* -c ([^ ]+).*" "\\1" source "${command}")
  execute_process(COMMAND ${LAUNCHER} ${argv} WORKING_DIRECTORY ${BUILD_DIR}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(SEND_ERROR "${source} does not compile on its own")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} headers do not compile on their own")
endif()
