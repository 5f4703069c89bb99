# A missile leaving its rail: a sharp ignition crack, then a long rising rocket-motor whoosh
# that fades as the missile streaks away.
. "$SOUND_LIB"
mono crack.wav synth 0.05 whitenoise highpass 1800 fade l 0 0.05 0.045
mono thump.wav synth 0.12 sine 160/55 fade l 0 0.12 0.1
mono whoosh.wav synth 0.9 pinknoise bandpass 1400 1.2q fade q 0.04 0.9 0.7 flanger 0 1.5 0 60 0.8 sine
mono motor.wav synth 0.9 sawtooth 90/210 synth 0.9 brownnoise amod fade q 0.03 0.9 0.75 lowpass 900
mix mixed.wav 0.7 crack.wav 0.8 thump.wav 0.9 whoosh.wav 0.8 motor.wav
finish mixed.wav "$1" -3 highpass 50
