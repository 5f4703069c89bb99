# Aircraft landed: a warm rising major arpeggio (G5 C6 E6 G6) of soft bells with a little room.
. "$SOUND_LIB"
note() { # note OUT FREQ DELAY LENGTH: a bell-like note, every partial dying away on its own
    local out=$1 f=$2 delay=$3 len=$4
    mono "$out.f.wav" synth "$len" sine "$f" fade q 0.004 fade l 0 "$len" "$(calc "$len - 0.004")"
    mono "$out.o.wav" synth "$(calc "$len * 0.6")" sine "$(calc "$f * 2")" fade q 0.003 fade l 0 "$(calc "$len * 0.6")" "$(calc "$len * 0.6 - 0.003")"
    mono "$out.b.wav" synth "$(calc "$len * 0.25")" sine "$(calc "$f * 3.01")" fade q 0.002 fade l 0 "$(calc "$len * 0.25")" "$(calc "$len * 0.25 - 0.002")"
    mix "$out.m.wav" 1.0 "$out.f.wav" 0.35 "$out.o.wav" 0.15 "$out.b.wav"
    sx "$out.m.wav" "$out" pad "$delay"
}
note g5.wav 783.99 0 0.9
note c6.wav 1046.5 0.09 0.9
note e6.wav 1318.5 0.18 0.95
note g6.wav 1568.0 0.27 1.2
mix mixed.wav 0.7 g5.wav 0.7 c6.wav 0.7 e6.wav 0.8 g6.wav
finish mixed.wav "$1" -4 pad 0 0.4 reverb 40 50 60 100 5
