# Reading the player's --dump-screen JSON in the script tests.

# The text shown at PATH in the dump JSON, in OUT ("" when there is none).
function(dump_text json path out)
  set(found "")
  string(JSON count LENGTH "${json}" texts)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON p GET "${json}" texts ${i} path)
    if(p STREQUAL path)
      string(JSON found GET "${json}" texts ${i} text)
      break()
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()
