# Helpers the sound recipes share. A recipe is `bash NAME.sh OUT.wav`, run by tools/sound.sh in
# an empty scratch folder ($WORK), and writes 44.1 kHz 16-bit WAV. SoX runs in repeatable mode
# (-R: fixed seeds for its noise generators) without dither, so a recipe always writes the same
# samples and the encoded file is byte-identical from build to build.
set -euo pipefail

RATE=44100

# sx ARGS...: SoX, repeatable, quiet unless something fails.
sx() { sox -R -D -V1 "$@"; }

# tone OUT.wav CHANNELS SYNTH-AND-EFFECTS...: synthesise from nothing.
tone() {
    local out=$1 channels=$2
    shift 2
    sx -r "$RATE" -n -b 16 -c "$channels" "$out" "$@"
}

# mono OUT.wav SYNTH-AND-EFFECTS...: the common case.
mono() {
    local out=$1
    shift
    tone "$out" 1 "$@"
}

# mix OUT.wav VOLUME A.wav [VOLUME B.wav ...]: sum the inputs, each scaled, padded to the longest.
mix() {
    local out=$1
    shift
    local args=()
    while [ $# -gt 0 ]; do
        args+=(-v "$1" "$2")
        shift 2
    done
    sx -m "${args[@]}" -b 16 "$out"
}

# finish IN.wav OUT.wav PEAK_DB [EFFECTS...]: final effects, then the peak set to PEAK_DB dBFS,
# with 3 ms fades so no effect starts or ends with a click.
finish() {
    local in=$1 out=$2 peak=$3
    shift 3
    local length
    sx "$in" -b 16 "$WORK/finish.wav" "$@"
    length=$(soxi -D "$WORK/finish.wav")
    sx "$WORK/finish.wav" -b 16 "$out" fade t 0.003 "$length" 0.003 norm "$peak"
}

# calc EXPRESSION: arithmetic for note frequencies and lengths (awk is always there, bc is not).
calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }
