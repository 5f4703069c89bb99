# A nuke, or a mothership crashing down: a huge, deep blast that rolls on for seconds.
. "$SOUND_LIB"
. "$(dirname "$SOUND_LIB")/explosion.sh"
explosion bang.wav 3.6 2.0 55
mono roll.wav synth 3.6 brownnoise lowpass 160 tremolo 1.7 40 fade q 0.3 3.6 3.0
mix both.wav 1.0 bang.wav 0.7 roll.wav
finish both.wav "$1" -2 pad 0 0.6 reverb 60 50 100 100 30
