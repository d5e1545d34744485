cmake_minimum_required(VERSION 3.25)
# Installs the build into ROOT/installed with `cmake --install --prefix`, checks what the tree
# holds, and moves it to ROOT/moved: the tree the other install tests run. Arguments:
# BUILD_DIR, ROOT, BINDIR, DATADIR, MANDIR, CONTENT_DIR (the install folders, relative).
file(REMOVE_RECURSE ${ROOT})
file(MAKE_DIRECTORY ${ROOT}/elsewhere)
execute_process(
  COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${ROOT}/installed --strip
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${out}\n${err}")
endif()

set(expected
  ${BINDIR}/picpuzzle ${BINDIR}/savetool ${BINDIR}/tabledump ${BINDIR}/bundletool
  ${CONTENT_DIR}/resources/Scenes/game.json ${CONTENT_DIR}/resources/Config.bytes
  ${CONTENT_DIR}/streaming/AssetBundles/AssetBundles
  ${DATADIR}/applications/picpuzzle.desktop
  ${DATADIR}/metainfo/org.picpuzzle.picpuzzle.metainfo.xml
  ${MANDIR}/man6/picpuzzle.6.gz
  ${DATADIR}/doc/picpuzzle/copyright ${DATADIR}/doc/picpuzzle/changelog.gz)
foreach(size 16 22 24 32 48 64 128 256 512)
  list(APPEND expected ${DATADIR}/icons/hicolor/${size}x${size}/apps/picpuzzle.png)
endforeach()
foreach(file ${expected})
  if(NOT EXISTS ${ROOT}/installed/${file})
    message(FATAL_ERROR "the installed tree has no ${file}")
  endif()
endforeach()
# Tests, benchmarks and the content generators stay in the build.
file(GLOB programs RELATIVE ${ROOT}/installed/${BINDIR} ${ROOT}/installed/${BINDIR}/*)
list(SORT programs)
if(NOT programs STREQUAL "bundletool;picpuzzle;savetool;tabledump")
  message(FATAL_ERROR "the installed programs are ${programs}")
endif()

file(RENAME ${ROOT}/installed ${ROOT}/moved)
