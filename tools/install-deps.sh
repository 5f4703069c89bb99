#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the content pipeline need.
# Does nothing when everything is already there, so `make` stays fast.
# With --web, what the browser build and its test need as well: Emscripten, Debian's
# Chromium, a source line for `apt-get source`, and the test's driver from npm.
set -euo pipefail
web=0
[ "${1:-}" = "--web" ] && web=1
root=$(cd "$(dirname "$0")/.." && pwd)

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libgles-dev libegl-dev libgl1-mesa-dri
  libpugixml-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 python3-pil python3-numpy
  librsvg2-bin sox libsox-fmt-all vorbis-tools lame
  fontforge python3-fontforge fonts-comic-neue
  libsdl2-tests
  clang libclang-rt-dev clang-format clang-tidy  # libclang-rt-dev: the sanitizers' and libFuzzer's runtimes
  default-jdk-headless
  help2man desktop-file-utils appstream strace dpkg-dev file  # the manual page, the .deb and its tests
)
if [ $web -eq 1 ]; then
  packages+=(emscripten chromium dpkg-dev tcl)
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

# The libraries' sources come from Debian's own archive: a deb-src entry beside the deb ones.
if [ $web -eq 1 ] && ! grep -rqs -e '^Types:.*deb-src' -e '^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  sources=/etc/apt/sources.list.d/wexmoor-src.sources
  echo "adding Debian's source entry ($sources)"
  printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm bookworm-updates' \
    'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' | $sudo tee "$sources" > /dev/null
  $sudo apt-get update -qq
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser test's driver, at the version tests/web/package-lock.json pins.
if [ $web -eq 1 ] && [ ! -d "$root/tests/web/node_modules/playwright-core" ]; then
  (cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
fi
