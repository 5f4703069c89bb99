"""The game's background music: a relaxed 96-second loop in C major at 100 beats a minute.

    python3 track-main.py OUT.wav

Five 8-bar sections (intro, theme, bridge, theme again, a calm outro that leads back to the
start): warm detuned pads, a round bass, a soft mallet melody with an arpeggio and a light
shaker-and-kick groove, all in a small synthetic room. The sound that rings past the last bar
is folded onto the first, so the loop has no seam. Every random draw comes from a fixed seed:
the same script always writes the same samples. Needs numpy.
"""

import sys
import wave

import numpy as np

RATE = 44100
BPM = 100
BEAT = 60.0 / BPM
BAR = 4 * BEAT
BARS = 40
LENGTH = BARS * BAR
TAIL = 5.0

# Chords as pitch classes of the root and a triad quality; one chord a bar.
CHORDS = {
    "C": (0, "maj"), "Dm": (2, "min"), "Em": (4, "min"), "F": (5, "maj"),
    "G": (7, "maj"), "Am": (9, "min"),
}
INTERVALS = {"maj": (0, 4, 7), "min": (0, 3, 7)}

SECTION_A = ["C", "G", "Am", "F", "C", "G", "F", "G"]
SECTION_B = ["Am", "F", "C", "G", "Am", "F", "Dm", "G"]
OUTRO = ["F", "G", "Em", "Am", "F", "G", "F", "G"]
PROGRESSION = SECTION_A + SECTION_A + SECTION_B + SECTION_A + OUTRO

# Melody: per bar a list of (beat, length in beats, MIDI note).
THEME = [
    [(0, 1, 76), (1, 1, 79), (2, 2, 84)],
    [(0, 1, 83), (1, 0.5, 81), (1.5, 0.5, 79), (2, 2, 74)],
    [(0, 1, 84), (1, 1, 83), (2, 1, 81), (3, 1, 76)],
    [(0, 3, 77), (3, 1, 81)],
    [(0, 1, 79), (1, 0.5, 76), (1.5, 0.5, 79), (2, 1, 84), (3, 1, 88)],
    [(0, 2, 86), (2, 1, 83), (3, 1, 79)],
    [(0, 1, 81), (1, 1, 84), (2, 1, 77), (3, 1, 81)],
    [(0, 3, 79), (3, 1, 74)],
]
BRIDGE = [
    [(0, 2, 81), (2, 1, 76), (3, 1, 81)],
    [(0, 2, 84), (2, 2, 81)],
    [(0, 1, 79), (1, 1, 76), (2, 1, 72), (3, 1, 76)],
    [(0, 3, 74), (3, 1, 79)],
    [(0, 1, 88), (1, 1, 86), (2, 1, 84), (3, 1, 81)],
    [(0, 1, 84), (1, 1, 81), (2, 2, 77)],
    [(0, 1, 77), (1, 1, 81), (2, 1, 86), (3, 1, 84)],
    [(0, 2, 83), (2, 2, 86)],
]
THEME_AGAIN = THEME[:7] + [[(0, 2, 79), (2, 1, 83), (3, 1, 86)]]
OUTRO_MELODY = [
    [(0, 4, 81)], [(0, 4, 83)], [(0, 4, 79)], [(0, 3, 76), (3, 1, 72)],
    [(0, 2, 77), (2, 2, 81)], [(0, 4, 79)], [(0, 4, 77)], [(0, 2, 74), (2, 2, 79)],
]
MELODY = [[]] * 8 + THEME + BRIDGE + THEME_AGAIN + OUTRO_MELODY


def frequency(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def chord_notes(name, low, high):
    """The chord's tones placed in [low, high): a simple voicing without big jumps."""
    root, quality = CHORDS[name]
    notes = []
    for interval in INTERVALS[quality]:
        pitch = (root + interval) % 12
        note = low + (pitch - low) % 12
        if note >= high:
            note -= 12
        notes.append(note)
    return sorted(notes)


class Track:
    """A stereo mix buffer with a little room: notes are added at a time (s) and pan (-1..1)."""

    def __init__(self, seconds):
        self.dry = np.zeros((int(seconds * RATE), 2))
        self.wet = np.zeros((int(seconds * RATE), 2))

    def add(self, start, signal, pan=0.0, room=0.3):
        first = int(round(start * RATE))
        last = min(first + len(signal), len(self.dry))
        if last <= first:
            return
        left = np.cos((pan + 1) * np.pi / 4)
        right = np.sin((pan + 1) * np.pi / 4)
        piece = signal[:last - first]
        stereo = np.stack([piece * left, piece * right], axis=1)
        self.dry[first:last] += stereo
        self.wet[first:last] += stereo * room


def envelope(n, attack, release, hold):
    """Attack-hold-release in samples counts from seconds, smooth (raised-cosine) edges."""
    env = np.ones(n)
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    h = int(hold * RATE)
    env[:a] = 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, a, endpoint=False))
    end = min(n, h + r)
    if h < n:
        env[h:end] = 0.5 + 0.5 * np.cos(np.linspace(0, np.pi, end - h, endpoint=False))
        env[end:] = 0
    return env


def pad(midi, seconds, rng):
    """A soft pad note: band-limited saw partials, two detuned voices, slow swell."""
    release = 1.6
    n = int((seconds + release) * RATE)
    t = np.arange(n) / RATE
    f = frequency(midi)
    signal = np.zeros(n)
    for detune in (-0.004, 0.0037):
        phase = rng.random() * 2 * np.pi
        for k in range(1, 9):
            if f * k * (1 + detune) > 9000:
                break
            signal += np.sin(2 * np.pi * f * k * (1 + detune) * t + phase * k) * (1.0 / k) * np.exp(-k / 3.0)
    # A slow wobble keeps the pad alive.
    signal *= 1.0 + 0.08 * np.sin(2 * np.pi * 0.21 * t + rng.random() * 6.28)
    return signal * envelope(n, 0.7, release, seconds) * 0.06


def bass(midi, seconds):
    n = int((seconds + 0.12) * RATE)
    t = np.arange(n) / RATE
    f = frequency(midi)
    signal = np.sin(2 * np.pi * f * t) + 0.35 * np.sin(4 * np.pi * f * t) + 0.08 * np.sin(6 * np.pi * f * t)
    decay = 0.55 + 0.45 * np.exp(-t / 0.25)
    return signal * decay * envelope(n, 0.006, 0.12, seconds) * 0.22


def mallet(midi, seconds, level):
    """A soft mallet: a round fundamental and quickly fading upper partials, like a muted marimba."""
    ring = max(seconds, 0.4) + 0.6
    n = int(ring * RATE)
    t = np.arange(n) / RATE
    f = frequency(midi)
    signal = (np.sin(2 * np.pi * f * t) * np.exp(-t / 0.9)
              + 0.45 * np.sin(2 * np.pi * 2 * f * t) * np.exp(-t / 0.35)
              + 0.18 * np.sin(2 * np.pi * 3.98 * f * t) * np.exp(-t / 0.08))
    return signal * envelope(n, 0.004, 0.25, ring - 0.25) * level


def kick():
    n = int(0.32 * RATE)
    t = np.arange(n) / RATE
    sweep = 45 + 75 * np.exp(-t / 0.04)
    phase = 2 * np.pi * np.cumsum(sweep) / RATE
    return np.sin(phase) * np.exp(-t / 0.09) * 0.32


def shaker(rng, level):
    n = int(0.06 * RATE)
    t = np.arange(n) / RATE
    noise = rng.standard_normal(n)
    bright = np.diff(noise, prepend=0.0)
    return bright * np.exp(-t / 0.015) * envelope(n, 0.004, 0.01, 0.05) * level


def room_response(rng):
    """A small room: 1.8 s of decaying stereo noise, darker as it decays."""
    n = int(1.8 * RATE)
    t = np.arange(n) / RATE
    response = np.zeros((n, 2))
    for channel in range(2):
        noise = rng.standard_normal(n) * np.exp(-t / 0.45)
        smooth = np.convolve(noise, np.ones(6) / 6, mode="same")
        response[:, channel] = np.where(t < 0.3, noise, smooth)
    response[: int(0.012 * RATE)] = 0
    return response / np.sqrt((response ** 2).sum(axis=0))


def convolve(signal, response):
    size = 1
    while size < len(signal) + len(response):
        size *= 2
    out = np.zeros((len(signal) + len(response) - 1, 2))
    for channel in range(2):
        spectrum = np.fft.rfft(signal[:, channel], size) * np.fft.rfft(response[:, channel], size)
        out[:, channel] = np.fft.irfft(spectrum, size)[: out.shape[0]]
    return out


def compose():
    rng = np.random.default_rng(20240601)
    track = Track(LENGTH + TAIL)
    for bar, name in enumerate(PROGRESSION):
        start = bar * BAR
        section = bar // 8
        calm = section in (0, 4)
        for i, note in enumerate(chord_notes(name, 55, 67)):
            track.add(start, pad(note, BAR, rng), pan=(-0.5, 0.0, 0.5)[i], room=0.5)
        root = chord_notes(name, 36, 48)[0]
        root = 36 + (CHORDS[name][0] - 36) % 12
        bass_pattern = [(0, 1.5), (1.5, 0.5), (2, 2)] if not calm else [(0, 4)]
        for beat, length in bass_pattern:
            track.add(start + beat * BEAT, bass(root, length * BEAT * 0.95), room=0.1)
        # Arpeggio: chord tones in eighths, quiet, in the calm sections and under the bridge.
        if calm or section == 2:
            tones = chord_notes(name, 64, 76)
            pattern = [0, 1, 2, 1, 2, 0, 1, 2]
            level = 0.05 if section == 2 else 0.08
            for step, index in enumerate(pattern):
                track.add(start + step * BEAT / 2, mallet(tones[index], BEAT / 2, level), pan=0.35, room=0.45)
        for beat, length, note in MELODY[bar]:
            level = 0.13 if section != 4 else 0.09
            track.add(start + beat * BEAT, mallet(note, length * BEAT, level), pan=-0.15, room=0.55)
        # Groove: shaker from the fifth bar, kick with the theme, both thin out in the outro.
        if bar >= 4:
            for step in range(8):
                level = 0.05 if step % 2 else 0.025
                track.add(start + step * BEAT / 2, shaker(rng, level), pan=0.45, room=0.2)
        if 8 <= bar < 36:
            for beat in (0, 2):
                track.add(start + beat * BEAT, kick(), room=0.05)
    return track, rng


def render():
    track, rng = compose()
    mix = track.dry + convolve(track.wet, room_response(rng))[: len(track.dry)]
    loop_samples = int(round(LENGTH * RATE))
    # Fold what rings past the end back onto the start: the loop plays on without a seam.
    loop = mix[:loop_samples].copy()
    tail = mix[loop_samples:]
    loop[: len(tail)] += tail
    loop = np.tanh(loop * 1.2) / 1.2
    loop *= 0.89 / np.abs(loop).max()
    return np.round(loop * 32767).astype("<i2")


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    samples = render()
    with wave.open(sys.argv[1], "wb") as out:
        out.setnchannels(2)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(samples.tobytes())
    return 0


if __name__ == "__main__":
    sys.exit(main())
