# A rocket fired: an ignition pop, then a hissing motor roar that rushes away.
. "$SOUND_LIB"
mono pop.wav synth 0.06 sine 220/70 fade l 0 0.06 0.055
mono hiss.wav synth 0.5 whitenoise bandpass 2500 0.7q fade q 0.02 0.5 0.42 flanger 0 2 0 80 1.5 sine
mono roar.wav synth 0.5 sawtooth 140/60 synth 0.5 brownnoise amod fade q 0.01 0.5 0.45 lowpass 700
mix mixed.wav 0.8 pop.wav 0.9 hiss.wav 0.9 roar.wav
finish mixed.wav "$1" -3 highpass 60
