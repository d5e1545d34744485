#!/usr/bin/env bash
# Builds the C libraries the web player links, with emscripten, from Debian's source
# packages, into build/web/sysroot. Emscripten's own ports download from the internet, so
# none is used. Each library is built once: a stamp file per library makes a second run quick.
# Sourced by scripts/web.sh, which has already installed the tools.
set -euo pipefail

web_dir=${WEB_DIR:?}
jobs=${JOBS:-4}
src_dir=$web_dir/src
sysroot=$web_dir/sysroot
apt_dir=$web_dir/apt
mkdir -p "$src_dir" "$sysroot"/{include,lib/pkgconfig} "$apt_dir"

# Private deb-src entries, one folder of apt state per suite; the system's sources are not
# touched. Every library comes from the system's own suite, but for the line-breaking ones (see
# below), whose sources the next release serves whole.
system_suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
apt_options() {
  local suite=$1 dir=$apt_dir/$1
  if [ ! -f "$dir/sources.list.d/picpuzzle-web.sources" ]; then
    mkdir -p "$dir"/{lists/partial,sources.list.d}
    cat >"$dir/sources.list.d/picpuzzle-web.sources" <<EOF_SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF_SOURCES
  fi
  apt_opts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$dir/sources.list.d"
    -o Dir::State::Lists="$dir/lists" -o Dir::Cache::pkgcache="" -o Dir::Cache::srcpkgcache="")
}

# Marks a library built; its sources and objects are not needed again.
built() {
  touch "$sysroot/.built-$1"
  rm -rf "$web_dir/lib-build/$1" "$2" "$src_dir"/*.tar.* "$src_dir"/*.dsc
}

# Unpacks Debian's source package $1 (from suite $2, the system's by default) under
# build/web/src and prints its folder.
fetch_source() {
  local package=$1 suite=${2:-$system_suite} dir
  dir=$(find "$src_dir" -maxdepth 1 -mindepth 1 -type d -name "$package-*" -print -quit)
  if [ -z "$dir" ]; then
    apt_options "$suite"
    # The lists are read once a run (this runs in a subshell: a file marks it).
    if [ ! -f "$apt_dir/$suite/lists/.read-$$" ]; then
      rm -f "$apt_dir/$suite"/lists/.read-*
      apt-get "${apt_opts[@]}" update -qq >&2
      touch "$apt_dir/$suite/lists/.read-$$"
    fi
    (cd "$src_dir" && apt-get "${apt_opts[@]}" source -qq --only-source "$package" >&2)
    dir=$(find "$src_dir" -maxdepth 1 -mindepth 1 -type d -name "$package-*" -print -quit)
  fi
  [ -n "$dir" ] || { echo "web-libs: no source folder for $package" >&2; exit 1; }
  echo "$dir"
}

# emconfigure and emcmake take pkg-config's search path from EM_PKG_CONFIG_PATH.
export EM_PKG_CONFIG_PATH=$sysroot/lib/pkgconfig PKG_CONFIG_PATH=$sysroot/lib/pkgconfig
export PKG_CONFIG_LIBDIR=$sysroot/lib/pkgconfig
export CFLAGS="-O2 -I$sysroot/include" CXXFLAGS="-O2 -I$sysroot/include" LDFLAGS="-L$sysroot/lib"
cmake_common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$sysroot"
  -DCMAKE_PREFIX_PATH="$sysroot" -DCMAKE_FIND_ROOT_PATH="$sysroot" -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_POLICY_DEFAULT_CMP0074=NEW -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node -DCMAKE_C_COMPILER_LAUNCHER= -DCMAKE_CXX_COMPILER_LAUNCHER=)

# Builds a CMake project: name, source package[/subfolder], extra cmake arguments.
cmake_lib() {
  local name=$1 package=${2%%/*} subfolder=
  [[ $2 == */* ]] && subfolder=/${2#*/}
  shift 2
  [ -f "$sysroot/.built-$name" ] && return 0
  echo "web-libs: building $name from $package" >&2
  local dir
  dir=$(fetch_source "$package")$subfolder
  rm -rf "$web_dir/lib-build/$name"
  emcmake cmake -S "$dir" -B "$web_dir/lib-build/$name" "${cmake_common[@]}" "$@" >&2
  cmake --build "$web_dir/lib-build/$name" -j"$jobs" >&2
  cmake --install "$web_dir/lib-build/$name" >&2
  built "$name" "${dir%"$subfolder"}"
}

# Builds an autotools project in its source folder: name, source package, configure arguments.
# The host names a 32-bit target every config.sub knows, so configure cross-compiles.
# A package written package/suite comes from that suite.
configure_lib() {
  local name=$1 package=${2%%/*} suite=
  [[ $2 == */* ]] && suite=${2#*/}
  shift 2
  [ -f "$sysroot/.built-$name" ] && return 0
  echo "web-libs: building $name from $package" >&2
  local dir
  dir=$(fetch_source "$package" "$suite")
  (cd "$dir" && [ -x configure ] || autoreconf -fi >&2)
  # Installed through a staging root: files configured for paths inside the page's file
  # system (fontconfig's) must not land in this machine's.
  local stage=$web_dir/lib-build/$name-root
  (cd "$dir" && emconfigure ./configure --prefix="$sysroot" --host=i686-pc-linux-gnu \
    --disable-shared --enable-static "$@" >&2 && emmake make -j"$jobs" >&2 &&
    emmake make install DESTDIR="$stage" >&2)
  cp -a "$stage$sysroot/." "$sysroot/"
  rm -rf "$stage"
  built "$name" "$dir"
}

# Debian's zlib source drops the Windows files its CMake list names; its own configure builds it.
if [ ! -f "$sysroot/.built-zlib" ]; then
  echo "web-libs: building zlib from zlib" >&2
  dir=$(fetch_source zlib)
  (cd "$dir" && emconfigure ./configure --static --prefix="$sysroot" >&2 &&
    emmake make -j"$jobs" libz.a >&2 && emmake make install >&2)
  built zlib "$dir"
fi
cmake_lib libpng libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_ROOT="$sysroot"
cmake_lib libzip libzip -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
  -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_COMMONCRYPTO=OFF \
  -DENABLE_WINDOWS_CRYPTO=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF \
  -DBUILD_DOC=OFF -DBUILD_OSSFUZZ=OFF
cmake_lib ogg libogg -DINSTALL_DOCS=OFF
cmake_lib vorbis libvorbis
cmake_lib flac flac -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DBUILD_DOCS=OFF \
  -DINSTALL_MANPAGES=OFF -DBUILD_CXXLIBS=OFF -DWITH_OGG=ON -DWITH_STACK_PROTECTOR=OFF
configure_lib opus opus --disable-doc --disable-extra-programs --disable-asm --disable-rtcd --disable-intrinsics --disable-stack-protector
cmake_lib sndfile libsndfile -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF \
  -DENABLE_EXTERNAL_LIBS=ON -DENABLE_MPEG=OFF -DENABLE_CPACK=OFF -DINSTALL_MANPAGES=OFF \
  -DENABLE_PACKAGE_CONFIG=ON
cmake_lib freetype freetype -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON
cmake_lib harfbuzz harfbuzz -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
  -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF
cmake_lib sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
  -DSDL_THREADS=OFF
cmake_lib sdl2-ttf libsdl2-ttf -DBUILD_SHARED_LIBS=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON \
  -DSDL2TTF_SAMPLES=OFF
# The table reader's MD5 comes from OpenSSL's libcrypto, as on the desktop; only that library
# is built, without assembler, threads, sockets or engines.
if [ ! -f "$sysroot/.built-crypto" ]; then
  echo "web-libs: building libcrypto from openssl" >&2
  dir=$(fetch_source openssl)
  # emconfigure would make OpenSSL's CROSS_COMPILE prefix "em"; the compilers are named here.
  (cd "$dir" && CROSS_COMPILE= ./Configure linux-generic32 no-asm no-threads no-shared no-dso \
    no-engine no-sock no-ui-console no-afalgeng no-tests --prefix="$sysroot" --libdir=lib \
    CC=emcc AR=emar RANLIB=emranlib >&2 &&
    make -j"$jobs" CROSS_COMPILE= build_generated >&2 &&
    make -j"$jobs" CROSS_COMPILE= libcrypto.a >&2 &&
    cp libcrypto.a "$sysroot/lib/" && rm -rf "$sysroot/include/openssl" &&
    cp -r include/openssl "$sysroot/include/")
  built crypto "$dir"
fi

# Header-only libraries come from the system's Debian packages
# (libfmt-dev, nlohmann-json3-dev, libcli11-dev).
mkdir -p "$sysroot/share/cmake"
for config in nlohmann_json CLI11; do
  [ -d "$sysroot/share/cmake/$config" ] || cp -r "/usr/share/cmake/$config" "$sysroot/share/cmake/"
done
for header_dir in fmt nlohmann CLI; do
  [ -d "$sysroot/include/$header_dir" ] || cp -r "/usr/include/$header_dir" "$sysroot/include/"
done

# The backend finds its fonts through fontconfig, on the web too (over the fonts the page
# ships, see web.sh); fontconfig reads its configuration with expat (without DTD processing,
# which a configuration file does not need and Debian's patched source breaks in CMake builds).
cmake_lib expat expat/expat -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF \
  -DEXPAT_BUILD_DOCS=OFF -DEXPAT_SHARED_LIBS=OFF -DEXPAT_DTD=OFF
configure_lib fontconfig fontconfig --disable-docs --disable-cache-build --disable-nls \
  --with-default-fonts=/fonts --with-baseconfigdir=/fontconfig --with-configdir=/fontconfig/conf.d \
  --with-templatedir=/fontconfig/conf.avail --with-cache-dir=/tmp/fontconfig-cache \
  --with-xmldir=/fontconfig --sysconfdir=/ --localstatedir=/tmp

# Lines break by libunibreak's rules, and in Thai at the words of libthai's dictionary (the
# dictionary is the system's libthai-data file, which the first screen's package carries).
# Debian 12's mirror no longer serves libunibreak's sources nor libthai's Debian changes, so
# these two come from Debian 13 (libthai the same release as the desktop's; libunibreak's
# newer rules break the game's texts at the same places, which the web test checks).
configure_lib unibreak libunibreak/trixie
configure_lib datrie libdatrie --disable-doxygen-doc
configure_lib thai libthai/trixie --disable-dict --disable-doxygen-doc
