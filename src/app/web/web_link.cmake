# How the web player links: no threads (a plain static host gives no shared memory), memory
# that grows as the game needs, the browser's storage for the data folder, downloads, and the
# functions the page calls. The page (index.html) loads the .js written here; the content
# comes in a package of its own (scripts/web.sh). The C libraries are static, so what they
# need in turn comes from their pkg-config files' private lists.
pkg_check_modules(WEB_LIBS REQUIRED sdl2 SDL2_ttf fontconfig sndfile libzip libpng)
target_link_options(picpuzzle PRIVATE
  ${WEB_LIBS_STATIC_LDFLAGS}
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1
  -sFETCH=1
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,ENV,FS,IDBFS,UTF8ToString,addRunDependency,removeRunDependency
  -lidbfs.js)
set_target_properties(picpuzzle PROPERTIES SUFFIX ".js")
