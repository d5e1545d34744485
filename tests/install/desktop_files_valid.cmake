cmake_minimum_required(VERSION 3.25)
# The menu entry passes desktop-file-validate and the AppStream metadata passes
# `appstreamcli validate` (without the network) with nothing to say, and both name the game in
# the spreadsheet's languages. Arguments: DESKTOP, METAINFO, SHEET (the language spreadsheet).
foreach(check "desktop-file-validate;${DESKTOP}"
    "appstreamcli;validate;--no-net;--pedantic;--explain;${METAINFO}")
  execute_process(COMMAND ${check} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  list(GET check 0 tool)
  string(REGEX REPLACE "\n*✔ Validation was successful[^\n]*\n*" "" said "${out}${err}")
  if(NOT status EQUAL 0 OR NOT said STREQUAL "")
    message(FATAL_ERROR "${tool} (${status}):\n${out}${err}")
  endif()
endforeach()

# The game's title in Traditional Chinese and Russian, from the spreadsheet's row.
file(STRINGS ${SHEET} title ENCODING UTF-8 REGEX "^game_title\t")
string(REPLACE "\t" ";" title "${title}")
list(GET title 3 russian)
list(GET title 6 traditional)
file(READ ${DESKTOP} desktop)
file(READ ${METAINFO} metainfo)
if(NOT desktop MATCHES "\nName\\[ru\\]=${russian}\n" OR
   NOT desktop MATCHES "\nName\\[zh_TW\\]=${traditional}\n" OR
   NOT metainfo MATCHES "<name xml:lang=\"zh-Hant\">${traditional}</name>")
  message(FATAL_ERROR "the game's title is not translated:\n${desktop}\n${metainfo}")
endif()
