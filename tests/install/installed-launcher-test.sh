#!/usr/bin/env bash
# Installs the build into a fresh prefix and starts the installed launcher from an unrelated
# working folder: it must find its content in PREFIX/share/wexmoor on its own, draw the start
# page without a window and play a few seconds of level 1 with the bot, and open no file of the
# build folder or the source tree while doing so (strace lists every file it opens). The desktop
# files come along: the menu entry, the icons, the metadata and the manual page, which must
# describe every option the launcher's --help lists.
#
# Usage: installed-launcher-test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/wexmoor-install-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

cmake --install "$build" --prefix "$scratch/prefix" > "$scratch/install.log" || {
    cat "$scratch/install.log"
    exit 1
}
prefix=$scratch/prefix
for path in bin/wexmoor share/wexmoor/hdpi/levels/levels.xml share/wexmoor/xxhdpi/levels/levels.xml \
    share/wexmoor/hdpi/fonts/OFL.txt share/applications/com.wexmoor.game.desktop \
    share/metainfo/com.wexmoor.game.metainfo.xml share/icons/hicolor/scalable/apps/wexmoor.svg \
    share/man/man6/wexmoor.6.gz share/doc/wexmoor/copyright; do
    [[ -s "$prefix/$path" ]] || fail "not installed: $path"
done
for size in 16 32 48 64 128 256 512; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/wexmoor.png
    [[ -s "$icon" ]] || fail "not installed: $icon"
    # PNG signature, then the IHDR chunk's width and height, big-endian.
    read -r width height < <(od -An -tu1 -j16 -N8 "$icon" |
        awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
    [[ "$width $height" == "$size $size" ]] || fail "$icon is ${width}x$height"
done

# The manual page is made from --help: every option the launcher knows is in it.
help=$("$prefix/bin/wexmoor" --help)
manual=$(gzip -dc "$prefix/share/man/man6/wexmoor.6.gz")
grep -q '^\.TH WEXMOOR "6"' <<< "$manual" || fail "the manual page is not in section 6"
options=$(grep -oE '^  --[a-z-]+' <<< "$help" | tr -d ' ')
[[ -n "$options" ]] || fail "no options in wexmoor --help"
for option in $options; do
    grep -qF -- "${option//-/\\-}" <<< "$manual" || fail "the manual page lacks $option"
done

mkdir "$scratch/elsewhere" "$scratch/home"
cd "$scratch/elsewhere"
# Nothing points at the build's content: no asset variable, a home of its own for the store.
run() {
    env -u WEXMOOR_ASSETS HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/data" \
        SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$@"
}
command -v strace > /dev/null || fail "strace is missing: run tools/install-deps.sh"
traced() {
    local log=$1
    shift
    # LeakSanitizer cannot work under ptrace and would fail a sanitizer build's run; the other
    # checks of AddressSanitizer stay on.
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" run strace -f -qq -e trace=%file -o "$log" "$@"
}
# Every path a traced run named (opened, looked at or executed), made absolute when relative.
named_paths() {
    grep -oE '"[^"]*"' "$1" | tr -d '"' | sed "s|^\([^/]\)|$PWD/\1|" | sort -u
}
inside() { # FOLDER LOG: the paths of LOG inside FOLDER
    named_paths "$2" | grep -E "^$1(/|$)" || true
}

# The start page, drawn offscreen.
traced "$scratch/start.trace" "$prefix/bin/wexmoor" --headless --frames 30 --mute \
    --screenshot "$scratch/start.png" || fail "the installed launcher did not draw the start page"
[[ -s "$scratch/start.png" ]] || fail "no picture of the start page"
# A few seconds of level 1, the bot playing.
summary=$(traced "$scratch/play.trace" "$prefix/bin/wexmoor" --headless --autoplay --level 1 --seconds 3 \
    --mute) || fail "the installed launcher did not play level 1"
echo "$summary"
grep -q '^autoplay level 1 ' <<< "$summary" || fail "no autoplay summary"

for trace in start play; do
    log=$scratch/$trace.trace
    grep -q "$prefix/share/wexmoor/" "$log" || fail "the $trace run read no content from $prefix/share/wexmoor"
    for folder in "$build" "$source"; do
        used=$(inside "$folder" "$log")
        [[ -z "$used" ]] || fail "the $trace run reached into $folder:"$'\n'"$used"
    done
done
[[ -e "$scratch/home/data/Wexmoor/Wexmoor/store.db" ]] || fail "the store is not in the user's data folder"
echo "the installed launcher ran from $PWD on its own content"
