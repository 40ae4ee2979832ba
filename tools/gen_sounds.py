#!/usr/bin/env python3
"""Makes the game's sound clips by simple synthesis: clicks, whooshes, chimes, a thud and a
short looping pad for the music. Run at build time; the files are never committed.

    gen_sounds.py OUTPUT_FOLDER        writes OUTPUT_FOLDER/SFX/*.wav and OUTPUT_FOLDER/BGM/*.wav
    gen_sounds.py --list               prints the relative paths it would write

Mono, 16-bit PCM, 22050 Hz. The output is the same on every run (fixed noise seeds).
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050
TWO_PI = 2.0 * math.pi


def seconds(n):
    return int(round(n * RATE))


def envelope(i, count, attack, release):
    """A linear attack and release, in samples, around a flat middle."""
    if attack > 0 and i < attack:
        return i / attack
    if release > 0 and i > count - release:
        return max(0.0, (count - i) / release)
    return 1.0


def normalise(samples, peak):
    top = max((abs(s) for s in samples), default=0.0)
    if top <= 0:
        return samples
    return [s * peak / top for s in samples]


def lowpass(samples, cutoff_of):
    """A one-pole low-pass whose cutoff (Hz) may change per sample."""
    out = []
    state = 0.0
    for i, s in enumerate(samples):
        c = cutoff_of(i)
        a = 1.0 - math.exp(-TWO_PI * c / RATE)
        state += a * (s - state)
        out.append(state)
    return out


def noise(count, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(count)]


# ---------------------------------------------------------------------------------------
# Effects
# ---------------------------------------------------------------------------------------

def ui_button():
    """A soft click: a short high blip over a tick of noise."""
    count = seconds(0.09)
    tick = noise(count, 11)
    out = []
    for i in range(count):
        t = i / RATE
        blip = math.sin(TWO_PI * 1800.0 * t) * math.exp(-t * 60.0)
        click = tick[i] * math.exp(-t * 400.0)
        out.append(0.7 * blip + 0.4 * click)
    return normalise(out, 0.7)


def ui_window_out():
    """A window sliding away: a falling tone with a breath of noise."""
    count = seconds(0.35)
    air = lowpass(noise(count, 23), lambda i: 3000.0 - 2500.0 * i / count)
    out = []
    phase = 0.0
    for i in range(count):
        p = i / count
        freq = 900.0 * (1.0 - p) + 300.0 * p
        phase += TWO_PI * freq / RATE
        env = envelope(i, count, seconds(0.01), seconds(0.2))
        out.append(env * (0.5 * math.sin(phase) + 0.35 * air[i]))
    return normalise(out, 0.6)


def whoosh():
    """A transition whoosh: noise swelling through an opening filter, then fading."""
    count = seconds(0.8)
    raw = noise(count, 37)
    swept = lowpass(raw, lambda i: 300.0 + 4000.0 * math.sin(math.pi * i / count))
    out = []
    for i in range(count):
        p = i / count
        env = math.sin(math.pi * p) ** 2
        out.append(env * swept[i])
    return normalise(out, 0.7)


def bell(freqs, length, decay, seed_detune=0.0):
    """A bell: partials at the given frequencies, each ringing down exponentially."""
    count = seconds(length)
    out = []
    for i in range(count):
        t = i / RATE
        s = 0.0
        for n, f in enumerate(freqs):
            s += math.sin(TWO_PI * (f + seed_detune * n) * t) * math.exp(-t * decay * (1.0 + 0.6 * n)) / (1 + n)
        attack = min(1.0, i / seconds(0.004))
        out.append(attack * s)
    return normalise(out, 0.6)


def gallery_1():
    return bell([880.0, 1760.0, 2637.0, 3520.0], 1.2, 3.0, 0.7)


def gallery_2():
    return bell([1046.5, 2093.0, 3136.0, 4186.0], 1.2, 3.0, 0.5)


def poly_fuse_v2():
    """A sparkling arpeggio of four bell notes."""
    notes = [659.25, 830.61, 987.77, 1318.5]
    count = seconds(1.1)
    out = [0.0] * count
    for k, f in enumerate(notes):
        start = seconds(0.08 * k)
        for i in range(count - start):
            t = i / RATE
            out[start + i] += (math.sin(TWO_PI * f * t) + 0.3 * math.sin(TWO_PI * 2.0 * f * t)) * math.exp(-t * 4.5)
    return normalise(out, 0.6)


def poly_fuse_v3():
    """A heavy thud: a low tone dropping in pitch over a burst of dark noise."""
    count = seconds(0.5)
    dark = lowpass(noise(count, 53), lambda i: 600.0)
    out = []
    phase = 0.0
    for i in range(count):
        t = i / RATE
        freq = 40.0 + 110.0 * math.exp(-t * 18.0)
        phase += TWO_PI * freq / RATE
        body = math.sin(phase) * math.exp(-t * 7.0)
        hit = dark[i] * math.exp(-t * 30.0)
        out.append(body + 0.8 * hit)
    return normalise(out, 0.8)


# ---------------------------------------------------------------------------------------
# Music
# ---------------------------------------------------------------------------------------

def millions_of_pixels():
    """An 8-second pad of four chords that loops without a seam: every frequency is a whole
    number of cycles over the loop and every envelope is periodic."""
    length = 8.0
    count = seconds(length)
    base = 1.0 / length  # frequencies are multiples of this, so each voice ends in phase

    def snap(f):
        return round(f / base) * base

    chords = [
        [220.00, 277.18, 329.63, 440.00],  # A
        [185.00, 233.08, 277.18, 369.99],  # F#m
        [146.83, 185.00, 220.00, 293.66],  # D
        [164.81, 207.65, 246.94, 329.63],  # E
    ]
    chords = [[snap(f) for f in chord] for chord in chords]
    span = length / len(chords)
    out = []
    for i in range(count):
        t = i / RATE
        s = 0.0
        for k, chord in enumerate(chords):
            # A raised-cosine window per chord, overlapping its neighbours and wrapping at the
            # loop point, so the sum stays level.
            centre = (k + 0.5) * span
            d = (t - centre + length / 2.0) % length - length / 2.0
            w = max(0.0, math.cos(math.pi * d / (2.0 * span))) ** 2 if abs(d) < span * 1.0 else 0.0
            if w == 0.0:
                continue
            for n, f in enumerate(chord):
                voice = math.sin(TWO_PI * f * t) + 0.25 * math.sin(TWO_PI * 2.0 * f * t)
                s += w * voice / (1.0 + 0.5 * n)
        # A slow shimmer, periodic over the loop.
        s *= 0.85 + 0.15 * math.sin(TWO_PI * 2.0 * base * t)
        out.append(s)
    return normalise(out, 0.5)


CLIPS = {
    "SFX/ui_button": ui_button,
    "SFX/ui_window_out": ui_window_out,
    "SFX/corvatto_transition_whoosh": whoosh,
    "SFX/gallery_1": gallery_1,
    "SFX/gallery_2": gallery_2,
    "SFX/poly_fuse_v2": poly_fuse_v2,
    "SFX/poly_fuse_v3": poly_fuse_v3,
    "BGM/millions_of_pixels": millions_of_pixels,
}


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767.0))))) for s in samples)
    folder = os.path.dirname(path)
    os.makedirs(folder, exist_ok=True)
    temporary = path + ".tmp"
    with wave.open(temporary, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)
    os.replace(temporary, path)


def main(argv):
    if len(argv) == 2 and argv[1] == "--list":
        for name in CLIPS:
            print(name + ".wav")
        return 0
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = argv[1]
    for name, make in CLIPS.items():
        write_wav(os.path.join(root, name + ".wav"), make())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
