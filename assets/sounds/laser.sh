# A laser shot: the classic "pew", a bright tone diving fast, with a faint metallic echo.
. "$SOUND_LIB"
mono zap.wav synth 0.11 sine 2600/320 synth 0.11 square fmod 2600/320 fade l 0.002 0.11 0.1
mono shine.wav synth 0.06 sine 5200/900 fade l 0.001 0.06 0.055
mix mixed.wav 0.9 zap.wav 0.25 shine.wav
finish mixed.wav "$1" -5 pad 0 0.04 lowpass 6000 echo 0.8 0.6 25 0.3
