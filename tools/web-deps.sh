#!/usr/bin/env bash
# Builds the libraries the game links, for WebAssembly, once: SDL2, SDL2_image (PNG through
# its bundled stb_image), freetype and SDL2_ttf, SDL2_mixer (Ogg Vorbis through stb_vorbis,
# MP3 through dr_mp3, both bundled), SQLite and pugixml. The sources are Debian's own
# (`apt-get source`, unpacked into OUT/src); the results go to OUT/deps (include/, lib/,
# lib/pkgconfig/, lib/cmake/). A library whose stamp is there is not built again.
#
# Emscripten's cache is a folder of the project (EM_CACHE, set by the caller), and no
# -sUSE_* port flag is ever given, so nothing is fetched by Emscripten itself.
#
# Usage: tools/web-deps.sh OUT     (the caller has run tools/install-deps.sh --web)
set -euo pipefail

out=$(realpath -m "$1")
src=$out/src
deps=$out/deps
work=$out/deps-build
jobs=${JOBS:-$(nproc)}
: "${EM_CACHE:?EM_CACHE must name the Emscripten cache folder of the project}"
mkdir -p "$src" "$deps/lib/pkgconfig" "$work"

# Debian source package -> the folder its upstream tarball unpacks to.
declare -A folder=(
  [libsdl2]=SDL2-2.26.5 [libsdl2-image]=SDL2_image-2.6.3 [libsdl2-ttf]=SDL2_ttf-2.20.1
  [libsdl2-mixer]=SDL2_mixer-2.6.2 [freetype]=freetype-2.12.1 [sqlite3]=sqlite3-3.40.1
  [pugixml]=pugixml-1.13
)

# Unpacks the upstream tarball of a Debian source package (Debian's patches are for
# Debian's own build and are not needed here).
fetch() {
  local package=$1 dir=${folder[$1]}
  [ -d "$src/$dir" ] && return
  local download=$work/download
  mkdir -p "$download"
  if ! ls "$download/${package}_"*.orig.tar.* > /dev/null 2>&1; then
    (cd "$download" && apt-get source --download-only -qq "$package")
  fi
  local tarball
  tarball=$(ls "$download/${package}_"*.orig.tar.* | grep -v -e '\.asc$' -e '-ft2demos' -e '-ft2docs' -e '-www' | head -1)
  tar -xf "$tarball" -C "$src"
  [ -d "$src/$dir" ] || { echo "web-deps: $tarball did not unpack to $dir" >&2; exit 1; }
}

stamp() { echo "$deps/.built-$1"; }

# cmake_dep PACKAGE [cmake options...]: configure, build and install one CMake project.
cmake_dep() {
  local package=$1
  shift
  [ -e "$(stamp "$package")" ] && return
  fetch "$package"
  echo "web-deps: building $package"
  rm -rf "$work/$package"
  emcmake cmake -S "$src/${folder[$package]}" -B "$work/$package" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$deps" -DCMAKE_FIND_ROOT_PATH="$deps" -DCMAKE_PREFIX_PATH="$deps" \
    -DBUILD_SHARED_LIBS=OFF "$@" > "$work/$package.log" 2>&1 ||
    { tail -30 "$work/$package.log" >&2; exit 1; }
  cmake --build "$work/$package" -j "$jobs" >> "$work/$package.log" 2>&1 &&
    cmake --install "$work/$package" >> "$work/$package.log" 2>&1 ||
    { tail -30 "$work/$package.log" >&2; exit 1; }
  touch "$(stamp "$package")"
}

cmake_dep libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
cmake_dep pugixml -DPUGIXML_BUILD_TESTS=OFF
cmake_dep freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
sdl_addon=(-DSDL2_DIR="$deps/lib/cmake/SDL2")
cmake_dep libsdl2-image "${sdl_addon[@]}" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
cmake_dep libsdl2-ttf "${sdl_addon[@]}" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DFreetype_DIR="$deps/lib/cmake/freetype" -DFREETYPE_INCLUDE_DIRS="$deps/include/freetype2" \
  -DFREETYPE_LIBRARY="$deps/lib/libfreetype.a"
cmake_dep libsdl2-mixer "${sdl_addon[@]}" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_VORBIS=STB \
  -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON

# The add-ons write a pkg-config file only when built shared: the game's build finds them
# through these.
addon_pc() {
  local name=$1 version=$2 requires=$3
  cat > "$deps/lib/pkgconfig/$name.pc" << EOF
prefix=$deps
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $name
Description: $name (built for the web)
Version: $version
Requires: $requires
Libs: -L\${libdir} -l$name
Cflags: -I\${includedir}/SDL2
EOF
}
addon_pc SDL2_image 2.6.3 sdl2
addon_pc SDL2_ttf 2.20.1 "sdl2 freetype2"
addon_pc SDL2_mixer 2.6.2 sdl2

# SQLite: the one-file amalgamation is generated from the source tree with the host's
# compiler and tclsh, then compiled for the web. One thread, no loadable extensions.
if [ ! -e "$(stamp sqlite3)" ]; then
  fetch sqlite3
  echo "web-deps: building sqlite3"
  rm -rf "$work/sqlite3"
  mkdir -p "$work/sqlite3"
  (cd "$work/sqlite3" && "$src/${folder[sqlite3]}/configure" --disable-tcl > ../sqlite3.log 2>&1 &&
    make sqlite3.c >> ../sqlite3.log 2>&1) || { tail -30 "$work/sqlite3.log" >&2; exit 1; }
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c "$work/sqlite3/sqlite3.c" -o "$work/sqlite3/sqlite3.o"
  emar rcs "$deps/lib/libsqlite3.a" "$work/sqlite3/sqlite3.o"
  cp "$work/sqlite3/sqlite3.h" "$work/sqlite3/sqlite3ext.h" "$deps/include/"
  cat > "$deps/lib/pkgconfig/sqlite3.pc" << EOF
prefix=$deps
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SQLite
Description: SQL database engine (built for the web)
Version: 3.40.1
Libs: -L\${libdir} -lsqlite3
Cflags: -I\${includedir}
EOF
  touch "$(stamp sqlite3)"
fi
echo "web-deps: every library is in $deps"
