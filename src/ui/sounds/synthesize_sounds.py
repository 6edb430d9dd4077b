#!/usr/bin/env python3
"""Writes the five interface sounds as short mono WAV files, synthesised from sine tones.

Run from this folder after changing a sound; the WAV files are kept in the tree so the
build needs nothing but the files themselves.
"""
import math
import struct
import wave

RATE = 22050


def tone(frequency, start, length, level, decay):
    """A bell-like note: a sine with a soft second partial, a 5 ms attack and an exponential fall."""
    def sample(t):
        local = t - start
        if local < 0 or local > length:
            return 0.0
        attack = min(1.0, local / 0.005)
        envelope = attack * math.exp(-local * decay)
        partials = math.sin(2 * math.pi * frequency * local) + 0.25 * math.sin(4 * math.pi * frequency * local)
        return level * envelope * partials / 1.25
    return sample


def render(name, duration, notes):
    frames = bytearray()
    count = int(RATE * duration)
    fade = int(RATE * 0.01)
    for i in range(count):
        t = i / RATE
        value = sum(note(t) for note in notes)
        if i > count - fade:  # no click at the very end
            value *= (count - i) / fade
        value = max(-1.0, min(1.0, value))
        frames += struct.pack("<h", int(round(value * 32767)))
    with wave.open(name + ".wav", "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(bytes(frames))


C4, G4, C5, E5, G5, C6 = 261.63, 392.00, 523.25, 659.25, 783.99, 1046.50

render("sound-scan-start", 0.32, [tone(C5, 0.0, 0.32, 0.45, 9), tone(G5, 0.08, 0.24, 0.45, 9)])
render("sound-scan-finish", 0.55, [tone(C5, 0.0, 0.55, 0.4, 7), tone(E5, 0.09, 0.46, 0.4, 7),
                                   tone(G5, 0.18, 0.37, 0.4, 6)])
render("sound-clean-done", 0.6, [tone(G5, 0.0, 0.6, 0.35, 6), tone(C6, 0.06, 0.54, 0.35, 6),
                                  tone(C5, 0.0, 0.6, 0.25, 5)])
render("sound-tick", 0.04, [tone(2000, 0.0, 0.04, 0.5, 120)])
render("sound-stopped", 0.34, [tone(G4, 0.0, 0.34, 0.45, 9), tone(C4, 0.1, 0.24, 0.45, 9)])
