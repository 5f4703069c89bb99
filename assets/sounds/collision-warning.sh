# Two aircraft too close: a short, urgent two-tone beep (played at most every 0.32 s).
. "$SOUND_LIB"
mono hi.wav synth 0.08 square 1244.5 synth 0.08 sine mix 1244.5 fade q 0.004 0.08 0.02
mono lo.wav synth 0.09 square 932.3 synth 0.09 sine mix 932.3 fade q 0.004 0.09 0.05 pad 0.085
mix mixed.wav 0.8 hi.wav 0.8 lo.wav
finish mixed.wav "$1" -10 lowpass 3200 highpass 300
