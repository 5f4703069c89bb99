#!/bin/sh
# Records the bot's sessions under tests/fixtures/replays again, with the launcher of a build
# folder (default build/), and writes each one's store beside it in the form the recorded-
# sessions test compares. Run it only when play was changed on purpose, and say why in the
# commit. The window session (window-level-1) was played by hand through a real window and is
# not recorded here. A fixture recorded by an older bot (bot-level-11-crash was chosen because
# that bot crashed there) may end differently when recorded again: check that it still shows
# what it was kept for.
#   tools/record-fixtures.sh [BUILD_DIR] [NAME ...]   e.g. tools/record-fixtures.sh build bot-level-7
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
[ $# -gt 0 ] && shift
launcher="$build/wexmoor"
[ -x "$launcher" ] || { echo "record-fixtures: no launcher at $launcher" >&2; exit 1; }
dir=tests/fixtures/replays

# name, seed, catalogue level: every bot fixture plays 120 s of game time.
all="bot-level-1:4:1 bot-level-4:4:4 bot-level-6:4:6 bot-level-7:4:7 bot-level-8:4:8 bot-level-9:4:9 bot-level-10:5:10
bot-level-11:4:11 bot-level-11-crash:13:11"
[ -n "${EXTRA_FIXTURES:-}" ] && all="$all $EXTRA_FIXTURES"

wanted="$*"
for entry in $all; do
    name=${entry%%:*}; rest=${entry#*:}; seed=${rest%%:*}; level=${rest#*:}
    if [ -n "$wanted" ]; then
        case " $wanted " in *" $name "*) ;; *) continue ;; esac
    fi
    store=$(mktemp -u /tmp/wexmoor-fixture-XXXXXX.db)
    "$launcher" --no-gl --autoplay --mute --level "$level" --seed "$seed" --seconds 120 \
        --store "$store" --record "$dir/$name.replay" > /dev/null
    sqlite3 "$store" "SELECT key, quote(value) FROM kv ORDER BY key" > "$dir/$name.store"
    rm -f "$store"
    echo "recorded $dir/$name: $(grep "^result \(landed\|crashed\|crash-frame\)" "$dir/$name.replay" | tr "\n" " ")"
done
