#!/usr/bin/env bash
# Installs the build into a fresh prefix and starts the installed launcher from an unrelated
# working folder: it must find its content in PREFIX/share/wexmoor on its own and run two
# frames without a window.
#
# Usage: installed-launcher-test.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/wexmoor-install-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

cmake --install "$build" --prefix "$scratch/prefix" > "$scratch/install.log" || {
    cat "$scratch/install.log"
    exit 1
}
for path in bin/wexmoor share/wexmoor/hdpi/levels/levels.xml share/wexmoor/xxhdpi/levels/levels.xml; do
    [[ -e "$scratch/prefix/$path" ]] || { echo "not installed: $path"; exit 1; }
done

mkdir "$scratch/elsewhere" "$scratch/home"
cd "$scratch/elsewhere"
# Nothing points at the build's content: no asset variable, a home of its own for the store.
env -u WEXMOOR_ASSETS HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/data" \
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    "$scratch/prefix/bin/wexmoor" --headless --frames 2 --mute
echo "the installed launcher ran from $PWD"
