# Button press: a short, soft wooden "tock" (a quickly falling sine) over a tiny bright tick.
. "$SOUND_LIB"
mono body.wav synth 0.08 sine 1100/520 fade l 0 0.08 0.075
mono overtone.wav synth 0.03 sine 2750/1600 fade l 0 0.03 0.028
mono tick.wav synth 0.012 whitenoise bandpass 3800 1.5q fade 0 0.012 0.011
mix mixed.wav 1.0 body.wav 0.3 overtone.wav 0.25 tick.wav
finish mixed.wav "$1" -5 lowpass 7000
