# Heavy rain, looped for as long as the rain lasts: a stereo bed of filtered noise (hiss of the
# drops, the mid-band patter and a low roar) with slow gusts. Seamless: the last second of a
# longer take is cross-faded into its first second, so the end runs on into the start.
. "$SOUND_LIB"
LOOP=8
FADE=1
take=$(calc "$LOOP + $FADE")
tone hiss.wav 2 synth "$take" whitenoise whitenoise highpass 3500 lowpass 9000
tone patter.wav 2 synth "$take" pinknoise pinknoise bandpass 1200 1.2q tremolo 0.37 25
tone roar.wav 2 synth "$take" brownnoise brownnoise lowpass 350 tremolo 0.21 35
mix rain.wav 0.35 hiss.wav 0.8 patter.wav 0.9 roar.wav
sx rain.wav body.wav trim "$FADE" "$(calc "$LOOP - $FADE")"
sx rain.wav head.wav trim 0 "$FADE" fade q "$FADE" 0 0
sx rain.wav tail.wav trim "$LOOP" "$FADE" fade q 0 "$FADE" "$FADE"
mix joint.wav 1.0 head.wav 1.0 tail.wav
sx joint.wav body.wav loop.wav
sx loop.wav -b 16 "$1" norm -12
