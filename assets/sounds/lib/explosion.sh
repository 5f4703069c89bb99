# explosion OUT LENGTH DARKNESS BODY_HZ: the explosion the four bang recipes share, in layers
# whose decays get longer as they get darker, so the blast starts bright and rumbles on low:
# a sub-bass thump, a dark rumble, the mid blast, a bright crack and a crackle of debris.
explosion() {
    local out=$1 len=$2 dark=$3 body=$4
    local crack_len mid_len
    crack_len=$(calc "$len * 0.12")
    mid_len=$(calc "$len * 0.45")
    mono "$out.thump.wav" synth "$(calc "$len * 0.35")" sine "$body/$(calc "$body * 0.4")" fade l 0.002 "$(calc "$len * 0.35")" "$(calc "$len * 0.33")"
    mono "$out.rumble.wav" synth "$len" brownnoise lowpass "$(calc "420 / $dark")" lowpass "$(calc "420 / $dark")" fade l 0.004 "$len" "$(calc "$len * 0.92")"
    mono "$out.mid.wav" synth "$mid_len" pinknoise lowpass "$(calc "1800 / $dark")" fade l 0.002 "$mid_len" "$(calc "$mid_len * 0.9")" overdrive 6
    mono "$out.crack.wav" synth "$crack_len" whitenoise lowpass "$(calc "6000 / $dark")" fade l 0 "$crack_len" "$(calc "$crack_len * 0.9")"
    mono "$out.debris.wav" synth "$(calc "$len * 0.6")" whitenoise bandpass 2400 1q tremolo 23 90 tremolo 37 70 fade l 0.05 "$(calc "$len * 0.6")" "$(calc "$len * 0.5")"
    mix "$out.mix.wav" 1.0 "$out.thump.wav" 1.0 "$out.rumble.wav" 0.8 "$out.mid.wav" 0.5 "$out.crack.wav" 0.12 "$out.debris.wav"
    sx "$out.mix.wav" "$out" compand 0.005,0.3 6:-40,-30,-10 -4 -90 0.01
}
