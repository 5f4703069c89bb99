#!/usr/bin/env bash
# Builds the Debian package from the build folder with cpack (what `make package` runs, into a
# folder of its own), then reads it back with dpkg-deb: its fields, its dependencies (found by
# dpkg-shlibdeps from what the launcher links), its files, the desktop file and the AppStream
# metadata validated by their own tools, and the copyright file; then installs it into a scratch
# root with dpkg, starts the launcher there and removes it again.
#
# Usage: package-test.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/wexmoor-package-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}
for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate; do
    command -v "$tool" > /dev/null || fail "$tool is missing: run tools/install-deps.sh"
done

# gzip in place of the package's xz: the same files and fields in a third of the time (most of
# the content is PNG, Ogg and MP3, which neither compresses much further).
cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip \
    > "$scratch/cpack.log" 2>&1 || {
    cat "$scratch/cpack.log"
    fail "cpack did not build the package"
}
debs=("$scratch"/out/wexmoor_*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || fail "cpack made no single wexmoor_*.deb: $(ls "$scratch/out")"
deb=${debs[0]}
echo "built $(basename "$deb")"

field() { dpkg-deb --field "$deb" "$1"; }
[[ "$(field Package)" == wexmoor ]] || fail "package name $(field Package)"
[[ "$(field Section)" == games ]] || fail "section $(field Section)"
[[ "$(field Architecture)" == "$(dpkg --print-architecture)" ]] || fail "architecture $(field Architecture)"
version=$(field Version)
if git -C "$(dirname "$0")" rev-parse HEAD > /dev/null 2>&1; then
    commit=$(git -C "$(dirname "$0")" rev-parse --short=7 HEAD)
    [[ "$version" =~ ^[0-9]+(\.[0-9]+)*\+git[0-9]+\.$commit$ ]] || fail "version $version does not name commit $commit"
fi
depends=$(field Depends)
echo "Depends: $depends"
depended=$(tr ',' '\n' <<< "$depends" | sed -e 's/^ *//' -e 's/ .*//')
# What the launcher links, each as the Debian package of its shared library.
for library in libc6 libstdc++6 libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 \
    libgles2 libsqlite3-0 libpugixml1v5; do
    grep -qxF "$library" <<< "$depended" || fail "Depends lacks $library"
done
grep -q 'Progress is kept' <<< "$(field Description)" || fail "no long description"

contents=$(dpkg-deb --contents "$deb" | awk '{ print $6 }')
for path in ./usr/bin/wexmoor ./usr/share/wexmoor/hdpi/levels/levels.xml \
    ./usr/share/wexmoor/xxhdpi/fonts/KomikaWexmoor.ttf ./usr/share/wexmoor/xxhdpi/fonts/OFL.txt \
    ./usr/share/applications/com.wexmoor.game.desktop ./usr/share/metainfo/com.wexmoor.game.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/wexmoor.svg ./usr/share/icons/hicolor/48x48/apps/wexmoor.png \
    ./usr/share/man/man6/wexmoor.6.gz ./usr/share/doc/wexmoor/copyright; do
    grep -qxF "$path" <<< "$contents" || fail "the package lacks $path"
done
# Only the game: nothing of the build's tests, tools' outputs or development files.
stray=$(grep -vE '^\./(usr/?$|usr/(bin|share)/?$|usr/bin/wexmoor$|usr/share/(wexmoor|applications|metainfo|icons|man|doc)(/|$))' <<< "$contents" || true)
[[ -z "$stray" ]] || fail "files outside the game's places:"$'\n'"$stray"

dpkg-deb --extract "$deb" "$scratch/root"
root=$scratch/root
desktop-file-validate "$root/usr/share/applications/com.wexmoor.game.desktop" || fail "desktop file not valid"
grep -qx 'Exec=wexmoor' "$root/usr/share/applications/com.wexmoor.game.desktop" || fail "the menu entry does not start wexmoor"
if command -v appstreamcli > /dev/null; then
    appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/com.wexmoor.game.metainfo.xml" ||
        fail "AppStream metadata not valid"
else
    echo "appstreamcli missing: the metadata is not validated"
fi
[[ "$(stat -c %s "$root/usr/bin/wexmoor")" -lt "$(stat -c %s "$build/wexmoor")" ]] ||
    fail "the packaged launcher is not stripped"
copyright=$root/usr/share/doc/wexmoor/copyright
head -1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "copyright file not in Debian's format"
grep -q '^Copyright: The Wexmoor developers' "$copyright" || fail "the game's copyright is not stated"
grep -q '^License: OFL-1.1' "$copyright" || fail "the font's licence is not named"
grep -q 'SIL OPEN FONT LICENSE Version 1.1' "$copyright" || fail "the font's licence text is missing"
# Every line of a paragraph's text starts with a space; an empty line is " .".
! grep -qE '^ +$' "$copyright" || fail "copyright file has a blank continuation line"

# Installed into a scratch root of its own (its dependencies are the host's, hence
# --force-depends), the launcher runs from there, and removing the package leaves nothing.
if [[ "$(id -u)" -eq 0 ]]; then
    target=$scratch/target
    mkdir -p "$target/var/lib/dpkg/info" "$target/var/lib/dpkg/updates"
    touch "$target/var/lib/dpkg/status" "$target/var/lib/dpkg/available"
    dpkg --root="$target" --force-depends -i "$deb" > "$scratch/dpkg.log" 2>&1 || {
        cat "$scratch/dpkg.log"
        fail "dpkg could not install the package"
    }
    [[ "$(dpkg-query --admindir="$target/var/lib/dpkg" -W -f='${Status}' wexmoor)" == "install ok installed" ]] ||
        fail "dpkg does not list the package as installed"
    mkdir "$scratch/home"
    (cd "$scratch" && env -u WEXMOOR_ASSETS HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/data" \
        SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$target/usr/bin/wexmoor" --no-gl --frames 2 --mute) ||
        fail "the packaged launcher did not start"
    dpkg --root="$target" -r wexmoor > "$scratch/dpkg.log" 2>&1 || {
        cat "$scratch/dpkg.log"
        fail "dpkg could not remove the package"
    }
    left=$(cd "$target" && find . -mindepth 1 -not -path './var' -not -path './var/lib' -not -path './var/lib/dpkg*')
    [[ -z "$left" ]] || fail "removing the package left:"$'\n'"$left"
    [[ -e "$scratch/home/data/Wexmoor/Wexmoor/store.db" ]] || fail "the store is not in the user's data folder"
else
    echo "not root: the package is not installed into a scratch root"
fi
echo "the package is complete"
