#!/usr/bin/env bash
# `make web`: the game for a web browser, written to build-web/www (index.html, the script,
# the .wasm and the content package, and the other density's package, which a replay of a
# desktop recording fetches). In order: the Debian packages it needs; Emscripten's
# cache as a folder of the project, seeded from Debian's prebuilt one; the libraries, built
# once from Debian's sources (tools/web-deps.sh); the content of one density, from the
# desktop build (build/, configured by the caller); then the game.
#
# Settings: WEB_BUILD (default build-web), HOST_BUILD (default build), JOBS.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${WEB_BUILD:-$root/build-web}")
host=$(realpath -m "${HOST_BUILD:-$root/build}")
jobs=${JOBS:-$(nproc)}
density=hdpi
started=$(date +%s)

"$root/tools/install-deps.sh" --web

# Debian's cache has every system library prebuilt; a copy of it is ours to lock and use.
# It stays frozen (Debian's setting): nothing is built into it, and a port is never fetched.
export EM_CACHE=$out/emcache
# Debian's Python (Emscripten's tools run on it) and Debian's node modules (acorn, which
# Emscripten's JavaScript optimiser needs, even when another Node.js comes first on the PATH).
export EMSDK_PYTHON=/usr/bin/python3
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
if [ ! -e "$EM_CACHE/sysroot_install.stamp" ]; then
  echo "web: copying Emscripten's prebuilt cache to $EM_CACHE"
  rm -rf "$EM_CACHE"
  mkdir -p "$EM_CACHE"
  cp -r /usr/share/emscripten/cache/. "$EM_CACHE/"
  rm -f "$EM_CACHE/cache.lock"
fi

JOBS=$jobs "$root/tools/web-deps.sh" "$out"

echo "web: content ($density) from $host"
cmake --build "$host" --target wexmoor_content -j "$jobs" > /dev/null
content=$host/assets/$density

deps=$out/deps
game=$out/game
if [ ! -e "$game/CMakeCache.txt" ]; then
  PKG_CONFIG_PATH=$deps/lib/pkgconfig emcmake cmake -S "$root" -B "$game" -DCMAKE_BUILD_TYPE=Release \
    -DWEXMOOR_TESTS=OFF -DWEXMOOR_BENCH=OFF -DWEXMOOR_WEB_CONTENT="$content" \
    -DCMAKE_FIND_ROOT_PATH="$deps" -Dpugixml_DIR="$deps/lib/cmake/pugixml" > "$out/game-configure.log" 2>&1 ||
    { tail -30 "$out/game-configure.log" >&2; exit 1; }
fi
# The package is made when the game links: content newer than it links again.
if [ -e "$game/wexmoor.data" ] && [ -n "$(find "$content" -newer "$game/wexmoor.data" -print -quit)" ]; then
  rm -f "$game/wexmoor.html"
fi
echo "web: the game"
PKG_CONFIG_PATH=$deps/lib/pkgconfig cmake --build "$game" --target wexmoor -j "$jobs"

site=$out/www
rm -rf "$site"
mkdir -p "$site"
cp "$game/wexmoor.html" "$site/index.html"
cp "$game/wexmoor.js" "$game/wexmoor.wasm" "$game/wexmoor.data" "$site/"

# The page plays on hdpi art; a recording made on the desktop reports xxhdpi (339 dpi), and
# its replay takes that art, as the desktop did (web/pre.js fetches it). Packed again when
# its content is newer.
other=xxhdpi
package=$game/content-$other
if [ ! -e "$package.data" ] || [ -n "$(find "$host/assets/$other" -newer "$package.data" -print -quit)" ]; then
  echo "web: the $other package for replays"
  "$EMSDK_PYTHON" /usr/share/emscripten/tools/file_packager.py "$package.data" \
    --preload "$host/assets/$other@/assets/$other" --js-output="$package.js" > /dev/null
fi
cp "$package.js" "$package.data" "$site/"
size() { gzip -9 -c "$1" | wc -c; }
echo "web: $site ready in $(($(date +%s) - started)) s; wasm $(stat -c %s "$site/wexmoor.wasm") bytes" \
  "($(size "$site/wexmoor.wasm") gzipped), content $(stat -c %s "$site/wexmoor.data") bytes" \
  "($(size "$site/wexmoor.data") gzipped), script $(size "$site/wexmoor.js") bytes gzipped;" \
  "replays' $other package $(stat -c %s "$site/content-$other.data") bytes"
