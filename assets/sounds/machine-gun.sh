# One machine-gun shot (the game repeats it at most every 0.069 s): a hard crack and a low punch.
. "$SOUND_LIB"
mono crack.wav synth 0.06 whitenoise bandpass 1800 0.8q fade 0 0.06 0.055 overdrive 8
mono punch.wav synth 0.05 sine 180/55 fade l 0 0.05 0.045
mono tail.wav synth 0.09 brownnoise lowpass 900 fade l 0.005 0.09 0.08
mix mixed.wav 0.8 crack.wav 1.0 punch.wav 0.6 tail.wav
finish mixed.wav "$1" -3 highpass 70
