# How the web player links: no threads (a plain static host gives no shared memory), memory
# that grows as the game needs, the browser's storage for the data folder, downloads, and the
# functions the page calls. The page (index.html) loads the .js written here; the content
# comes in a package of its own (scripts/web.sh). The C libraries are static, so what they
# need in turn comes from their pkg-config files' private lists.
pkg_check_modules(WEB_LIBS REQUIRED sdl2 SDL2_ttf fontconfig sndfile libzip libpng libunibreak libthai)
# HarfBuzz asks for threads, which this build has none of; the host's library folder is no
# place for a web build to look in.
set(web_link_flags ${WEB_LIBS_STATIC_LDFLAGS})
list(FILTER web_link_flags EXCLUDE REGEX "^-pthread$|^-L/usr/")
set(web_library_funcs ${CMAKE_CURRENT_BINARY_DIR}/web_library_funcs.json)
file(WRITE ${web_library_funcs} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
target_link_options(picpuzzle PRIVATE
  ${web_link_flags}
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1
  -sFETCH=1
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,ENV,FS,IDBFS,UTF8ToString,addRunDependency,removeRunDependency
  # SDL's browser audio calls these from its own JavaScript (a file: the build tool would take
  # their "$" for its own).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_library_funcs}
  -lidbfs.js)
set_target_properties(picpuzzle PROPERTIES SUFFIX ".js")
