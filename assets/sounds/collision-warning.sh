# Two aircraft too close: a short, urgent two-tone beep (played at most every 0.32 s). The
# tones are built from a square wave's first partials, which keeps the bite without the hiss
# a raw square wave folds into the top of the band.
. "$SOUND_LIB"
beep() { # beep OUT FREQ LENGTH DELAY
    local out=$1 f=$2 len=$3 delay=$4
    mono "$out.1.wav" synth "$len" sine "$f"
    mono "$out.3.wav" synth "$len" sine "$(calc "$f * 3")"
    mono "$out.5.wav" synth "$len" sine "$(calc "$f * 5")"
    mix "$out.m.wav" 1.0 "$out.1.wav" 0.33 "$out.3.wav" 0.2 "$out.5.wav"
    sx "$out.m.wav" "$out" fade q 0.004 "$len" 0.03 pad "$delay"
}
beep hi.wav 1244.5 0.08 0
beep lo.wav 932.3 0.09 0.085
mix mixed.wav 0.8 hi.wav 0.8 lo.wav
finish mixed.wav "$1" -10 highpass 300
