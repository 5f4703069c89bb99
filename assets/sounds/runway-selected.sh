# Path reaches a runway: a light bell chime, C6 with a major third over it and bell partials.
. "$SOUND_LIB"
bell() { # bell OUT FREQ LENGTH: fundamental, octave and the inharmonic 2.76 partial of a small bell
    local out=$1 f=$2 len=$3
    mono "$out.1.wav" synth "$len" sine "$f" fade q 0.003 fade l 0 "$len" "$(calc "$len - 0.003")"
    mono "$out.2.wav" synth "$(calc "$len * 0.6")" sine "$(calc "$f * 2")" fade q 0.002 fade l 0 "$(calc "$len * 0.6")" "$(calc "$len * 0.6 - 0.002")"
    mono "$out.3.wav" synth "$(calc "$len * 0.3")" sine "$(calc "$f * 2.76")" fade q 0.002 fade l 0 "$(calc "$len * 0.3")" "$(calc "$len * 0.3 - 0.002")"
    mix "$out" 1.0 "$out.1.wav" 0.45 "$out.2.wav" 0.25 "$out.3.wav"
}
bell c.wav 1046.5 0.6
bell e.wav 1318.5 0.6
sx e.wav e-late.wav pad 0.06
mix mixed.wav 0.9 c.wav 0.7 e-late.wav
finish mixed.wav "$1" -5 pad 0 0.2 reverb 30 50 40 100 0
