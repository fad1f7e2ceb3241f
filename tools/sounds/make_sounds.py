#!/usr/bin/env python3
"""Synthesises the game's sounds and music and writes them under assets/Asset/Audios/.

Python 3 standard library only for the synthesis; every sound is rendered to a 16-bit mono WAV,
then encoded to the file kind the game asks for: mp3 with `lame`, ogg (Vorbis) with `oggenc`
(Debian packages "lame" and "vorbis-tools"). The encoded files are committed, so a build needs no
encoder; run this script again only to change a sound.

    tools/sounds/make_sounds.py                # all sounds into assets/Asset/Audios/
    tools/sounds/make_sounds.py --only click   # one sound
    tools/sounds/make_sounds.py --wav DIR      # also keep the WAV renders in DIR

Renders are deterministic: the same script gives the same samples (noise comes from seeded
generators), and the encoders are run with fixed settings (oggenc with a fixed stream serial).
"""

import argparse
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 44100  # the game mixes at this rate; files at another rate are resampled as they load
TAU = 2.0 * math.pi


# ------------------------------------------------------------------ building blocks


def midi(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def n(name):
    """Note name to frequency: "C5", "F#4", "Bb3"."""
    base = NOTE[name[0]]
    rest = name[1:]
    if rest[0] == "#":
        base += 1
        rest = rest[1:]
    elif rest[0] == "b":
        base -= 1
        rest = rest[1:]
    return midi(12 * (int(rest) + 1) + base)


class Track:
    """A mono buffer of float samples. A looping track wraps what it mixes past its end round to
    its start, so that the tails of the last notes sound under the first ones and the loop has
    no seam."""

    def __init__(self, seconds, loop=False):
        self.data = [0.0] * int(round(seconds * RATE))
        self.loop = loop

    def __len__(self):
        return len(self.data)

    def mix(self, samples, at_seconds, gain=1.0):
        start = int(round(at_seconds * RATE))
        data = self.data
        size = len(data)
        for i, s in enumerate(samples):
            j = start + i
            if j >= size:
                if not self.loop:
                    break
                j %= size
            data[j] += s * gain

    def echo(self, delay_seconds, feedback, wet):
        """A feedback delay; on a loop the delay line runs round the loop until it settles."""
        d = int(round(delay_seconds * RATE))
        dry = self.data
        size = len(dry)
        line = [0.0] * size
        passes = 4 if self.loop else 1
        for _ in range(passes):
            for i in range(size):
                k = i - d
                if k < 0:
                    if not self.loop:
                        continue
                    k += size
                line[i] = dry[k] + feedback * line[k]
        self.data = [dry[i] + wet * line[i] for i in range(size)]

    def normalise(self, peak):
        top = max(1e-9, max(abs(s) for s in self.data))
        g = peak / top
        self.data = [s * g for s in self.data]

    def fade_edges(self, fade_in=0.002, fade_out=0.01):
        """Short linear ramps at both ends of a one-shot, so it neither starts nor stops with a click."""
        a = max(1, int(fade_in * RATE))
        b = max(1, int(fade_out * RATE))
        size = len(self.data)
        for i in range(min(a, size)):
            self.data[i] *= i / a
        for i in range(min(b, size)):
            self.data[size - 1 - i] *= i / b


def envelope(t, dur, attack, release, decay=None):
    """Attack ramp, then an exponential decay (time constant `decay`) or a hold, then a release."""
    if t < 0:
        return 0.0
    if t < attack:
        a = t / attack
    else:
        a = 1.0 if decay is None else math.exp(-(t - attack) / decay)
    if t > dur:
        r = 1.0 - (t - dur) / release if release > 0 else 0.0
        a *= max(0.0, r)
    return a


def voice(freq, dur, partials=((1, 1.0),), attack=0.005, release=0.05, decay=None,
          glide_to=None, glide_time=None, vibrato=(0.0, 0.0), detune=0.0):
    """One note: a sum of sine partials under an envelope. `glide_to` slides the pitch
    exponentially to that frequency over `glide_time`; `vibrato` is (rate Hz, depth in semitones);
    `detune` adds a second copy that many Hz apart (a soft chorus)."""
    total = dur + release
    count = int(total * RATE)
    out = [0.0] * count
    copies = [(0.0, 1.0)] if detune == 0 else [(-detune / 2, 0.5), (detune / 2, 0.5)]
    for shift, cg in copies:
        phases = [0.0] * len(partials)
        for i in range(count):
            t = i / RATE
            f = freq
            if glide_to is not None:
                gt = glide_time if glide_time else dur
                k = min(1.0, t / gt)
                f = freq * (glide_to / freq) ** k
            if vibrato[1]:
                f *= 2.0 ** (vibrato[1] * math.sin(TAU * vibrato[0] * t) / 12.0)
            f += shift
            s = 0.0
            for p, (mult, amp) in enumerate(partials):
                phases[p] += TAU * f * mult / RATE
                s += amp * math.sin(phases[p])
            out[i] += cg * s
    for i in range(count):
        out[i] *= envelope(i / RATE, dur, attack, release, decay)
    return out


BELL = ((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.05))
SOFT = ((1, 1.0), (2, 0.15))
TRIANGLE = ((1, 1.0), (3, -1 / 9), (5, 1 / 25), (7, -1 / 49))
WOOD = ((1, 1.0), (2.76, 0.35), (5.4, 0.1))


def bell(freq, dur=0.1, decay=0.25, partials=BELL, release=None):
    return voice(freq, dur, partials, attack=0.003, release=release if release is not None else decay * 3,
                 decay=decay)


def noise(seconds, seed, cutoff=0.3, highpass=False, attack=0.001, decay=0.05, release=None):
    """Filtered white noise under a decaying envelope. `cutoff` is a one-pole coefficient (0..1):
    small values are dark; `highpass` keeps what the low pass removes."""
    rng = random.Random(seed)
    count = int(seconds * RATE)
    out = []
    lp = 0.0
    for i in range(count):
        w = rng.uniform(-1.0, 1.0)
        lp += cutoff * (w - lp)
        s = (w - lp) if highpass else lp
        t = i / RATE
        env = (t / attack if t < attack else math.exp(-(t - attack) / decay))
        tail = release if release is not None else min(0.005, seconds / 4)
        if t > seconds - tail:
            env *= max(0.0, (seconds - t) / tail)
        out.append(s * env)
    return out


def sweep_noise(seconds, seed, c0, c1, level_curve):
    """Noise whose low-pass opens from c0 to c1; `level_curve(t01)` shapes its loudness."""
    rng = random.Random(seed)
    count = int(seconds * RATE)
    out = []
    lp = 0.0
    for i in range(count):
        k = i / count
        c = c0 + (c1 - c0) * k
        lp += c * (rng.uniform(-1.0, 1.0) - lp)
        out.append(lp * level_curve(k))
    return out


def kick(start_freq=150.0, end_freq=48.0, seconds=0.3, decay=0.1):
    count = int(seconds * RATE)
    out = []
    ph = 0.0
    for i in range(count):
        t = i / RATE
        f = end_freq + (start_freq - end_freq) * math.exp(-t / 0.03)
        ph += TAU * f / RATE
        # The last 20 ms fade out: a decay cut short would click.
        tail = min(1.0, (seconds - t) / 0.02)
        out.append(math.sin(ph) * math.exp(-t / decay) * min(1.0, t / 0.002) * tail)
    return out


def one_shot(seconds):
    return Track(seconds)


def finish(track, peak=0.8):
    track.fade_edges()
    track.normalise(peak)
    return track


# ------------------------------------------------------------------ the game's sounds


def s_click():
    t = one_shot(0.07)
    t.mix(voice(1400, 0.005, SOFT, attack=0.001, release=0.05, decay=0.012), 0, 0.9)
    t.mix(noise(0.02, 1, cutoff=0.6, highpass=True, decay=0.003), 0, 0.35)
    return finish(t, 0.6)


def s_special_ball_click():
    t = one_shot(0.38)
    t.mix(bell(n("A5"), 0.04, 0.09), 0.0, 0.6)
    t.mix(bell(n("E6"), 0.06, 0.12), 0.06, 0.7)
    t.mix(bell(n("A6"), 0.05, 0.08, partials=SOFT), 0.11, 0.3)
    return finish(t, 0.75)


def s_absorb():
    t = one_shot(0.6)
    body = voice(220, 0.48, SOFT, attack=0.12, release=0.1, glide_to=990, glide_time=0.5)
    fifth = voice(330, 0.48, SOFT, attack=0.12, release=0.1, glide_to=1480, glide_time=0.5)
    t.mix(body, 0, 0.5)
    t.mix(fifth, 0, 0.25)
    t.mix(sweep_noise(0.55, 2, 0.03, 0.5, lambda k: math.sin(math.pi * k) ** 2), 0, 0.6)
    t.mix(bell(n("E6"), 0.03, 0.08), 0.47, 0.35)
    return finish(t, 0.75)


def s_hammer():
    t = one_shot(0.45)
    t.mix(kick(190, 50, 0.4, 0.12), 0, 1.0)
    t.mix(noise(0.12, 3, cutoff=0.35, decay=0.03), 0, 0.6)
    t.mix(voice(710, 0.01, WOOD, attack=0.001, release=0.2, decay=0.06), 0.004, 0.25)
    return finish(t, 0.85)


def s_ball_born():
    t = one_shot(0.16)
    t.mix(voice(480, 0.01, SOFT, attack=0.003, release=0.12, decay=0.04, glide_to=860, glide_time=0.035), 0, 1.0)
    return finish(t, 0.6)


def s_ball_merge():
    t = one_shot(0.32)
    t.mix(voice(560, 0.01, SOFT, attack=0.003, release=0.12, decay=0.045, glide_to=820, glide_time=0.03), 0, 0.8)
    t.mix(voice(840, 0.01, SOFT, attack=0.003, release=0.16, decay=0.06, glide_to=1250, glide_time=0.03), 0.07, 0.7)
    t.mix(bell(n("G6"), 0.02, 0.05, partials=SOFT), 0.1, 0.15)
    return finish(t, 0.75)


def s_merge2048():
    t = one_shot(1.5)
    t.mix(kick(120, 40, 0.5, 0.18), 0, 0.7)
    for i, name in enumerate(["C5", "E5", "G5", "C6", "E6", "G6"]):
        t.mix(bell(n(name), 0.05, 0.28), 0.05 + 0.065 * i, 0.45)
    for name in ["C4", "E4", "G4", "C5"]:
        t.mix(voice(n(name), 0.7, SOFT, attack=0.08, release=0.5, vibrato=(5.5, 0.08), detune=1.5), 0.38, 0.18)
    rng = random.Random(4)
    for k in range(10):
        t.mix(bell(n(rng.choice(["C7", "E7", "G7", "D7"])), 0.01, 0.05, partials=SOFT), 0.45 + 0.07 * k, 0.12)
    return finish(t, 0.85)


def s_level_up():
    t = one_shot(1.05)
    for i, name in enumerate(["G4", "C5", "E5", "G5", "C6"]):
        t.mix(voice(n(name), 0.07, TRIANGLE, attack=0.004, release=0.12), 0.085 * i, 0.35)
    for name in ["C5", "E5", "G5"]:
        t.mix(bell(n(name), 0.3, 0.35, partials=SOFT), 0.43, 0.3)
    t.mix(bell(n("C7"), 0.02, 0.12, partials=SOFT), 0.45, 0.1)
    return finish(t, 0.8)


def s_level_up_clear():
    t = one_shot(1.2)
    run = ["C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6", "G6", "A6", "C7"]
    for i, name in enumerate(run):
        t.mix(bell(n(name), 0.02, 0.12), 0.045 * i, 0.3)
    t.mix(sweep_noise(0.6, 5, 0.02, 0.45, lambda k: math.sin(math.pi * k)), 0, 0.35)
    for name in ["C5", "E5", "G5", "B5"]:
        t.mix(voice(n(name), 0.35, SOFT, attack=0.03, release=0.3, vibrato=(6, 0.06)), 0.5, 0.15)
    return finish(t, 0.8)


def s_gamefinish_warning():
    t = one_shot(0.3)
    for at in (0.0, 0.13):
        t.mix(voice(n("A5"), 0.07, TRIANGLE, attack=0.004, release=0.04), at, 0.5)
    return finish(t, 0.7)


def s_gamefinish():
    t = one_shot(1.7)
    for i, name in enumerate(["G5", "E5", "D5", "C5"]):
        t.mix(voice(n(name), 0.16, TRIANGLE, attack=0.006, release=0.15), 0.18 * i, 0.3)
    for name in ["C4", "G4", "C5", "E5"]:
        t.mix(voice(n(name), 0.6, SOFT, attack=0.05, release=0.45, detune=1.2), 0.72, 0.17)
    return finish(t, 0.8)


def s_pp_fly():
    t = one_shot(0.18)
    t.mix(bell(n("B6"), 0.01, 0.05), 0, 0.6)
    t.mix(bell(n("E7"), 0.01, 0.06, partials=SOFT), 0.03, 0.45)
    return finish(t, 0.6)


def s_rainbow():
    t = one_shot(1.25)
    t.mix(voice(700, 0.3, SOFT, attack=0.02, release=0.04, glide_to=1900, glide_time=0.3), 0, 0.18)
    t.mix(noise(0.35, 6, cutoff=0.25, decay=0.09), 0.32, 0.7)
    t.mix(kick(100, 40, 0.3, 0.1), 0.32, 0.5)
    rng = random.Random(7)
    for _ in range(22):
        at = 0.36 + rng.uniform(0, 0.7)
        t.mix(noise(0.02, rng.randrange(1 << 30), cutoff=0.7, highpass=True, decay=0.004), at, 0.35)
    for k in range(8):
        name = rng.choice(["G6", "A6", "C7", "D7", "E7"])
        t.mix(bell(n(name), 0.01, 0.06, partials=SOFT), 0.42 + 0.08 * k, 0.15)
    return finish(t, 0.8)


def s_cash_panel_open():
    t = one_shot(0.8)
    for i, name in enumerate(["E6", "G6", "B6", "D7", "E7", "G7"]):
        t.mix(bell(n(name), 0.01, 0.07), 0.05 * i, 0.3)
    for name in ["E5", "G5", "B5"]:
        t.mix(voice(n(name), 0.25, SOFT, attack=0.03, release=0.25), 0.18, 0.17)
    return finish(t, 0.75)


def s_cash_panel_close():
    t = one_shot(0.4)
    t.mix(voice(n("E5"), 0.06, SOFT, attack=0.004, release=0.1), 0, 0.5)
    t.mix(voice(n("C5"), 0.08, SOFT, attack=0.004, release=0.18), 0.09, 0.5)
    t.mix(sweep_noise(0.25, 8, 0.4, 0.05, lambda k: (1 - k) ** 2), 0, 0.25)
    return finish(t, 0.65)


def s_task_open():
    t = one_shot(0.45)
    t.mix(sweep_noise(0.12, 9, 0.15, 0.6, lambda k: math.sin(math.pi * k)), 0, 0.5)
    t.mix(voice(n("G5"), 0.01, WOOD, attack=0.002, release=0.3, decay=0.1), 0.08, 0.5)
    t.mix(voice(n("D6"), 0.01, WOOD, attack=0.002, release=0.25, decay=0.08), 0.15, 0.35)
    return finish(t, 0.7)


def s_spin_rota():
    # The wheel turns 3.2 s with an exponential ease-out: ticks come fast, then slow to a stop.
    t = one_shot(3.3)
    tick = voice(1900, 0.003, WOOD, attack=0.001, release=0.03, decay=0.008)
    angle_per_tick = 30.0
    total = 1800.0
    at = 0.0
    passed = 0.0
    while True:
        passed += angle_per_tick
        if passed >= total:
            break
        # Inverse of p(t) = 1 - 2^(-10 t / T): the time at which the wheel has turned `passed`.
        k = passed / total
        at = -math.log2(1 - k * (1 - 2 ** -10)) * 3.2 / 10.0
        t.mix(tick, at, 0.4 + 0.3 * k)
    return finish(t, 0.6)


def s_ui_pop_open():
    t = one_shot(0.24)
    t.mix(voice(420, 0.06, SOFT, attack=0.004, release=0.12, decay=0.08, glide_to=820, glide_time=0.08), 0, 1.0)
    return finish(t, 0.6)


def s_ui_pop_close():
    t = one_shot(0.24)
    t.mix(voice(820, 0.06, SOFT, attack=0.004, release=0.12, decay=0.08, glide_to=400, glide_time=0.09), 0, 1.0)
    return finish(t, 0.6)


def s_fly_gift_open():
    t = one_shot(0.9)
    t.mix(noise(0.08, 10, cutoff=0.5, decay=0.02), 0, 0.4)
    for i, name in enumerate(["C5", "E5", "G5", "B5", "D6"]):
        t.mix(bell(n(name), 0.04, 0.25), 0.04 + 0.06 * i, 0.35)
    rng = random.Random(11)
    for k in range(6):
        t.mix(bell(n(rng.choice(["E7", "G7", "B6"])), 0.01, 0.04, partials=SOFT), 0.3 + 0.06 * k, 0.12)
    return finish(t, 0.8)


def s_lottery_1():
    t = one_shot(0.08)
    t.mix(voice(1600, 0.004, WOOD, attack=0.001, release=0.05, decay=0.01), 0, 1.0)
    return finish(t, 0.5)


def s_lottery_2():
    t = one_shot(1.0)
    t.mix(bell(n("C6"), 0.08, 0.25), 0, 0.5)
    t.mix(bell(n("G6"), 0.1, 0.35), 0.14, 0.5)
    for name in ["C5", "E5", "G5"]:
        t.mix(voice(n(name), 0.35, SOFT, attack=0.02, release=0.35), 0.14, 0.15)
    return finish(t, 0.8)


def s_filling():
    t = one_shot(0.65)
    for i in range(10):
        f = 380 * 1.12 ** i
        t.mix(voice(f, 0.01, SOFT, attack=0.003, release=0.07, decay=0.025, glide_to=f * 1.5, glide_time=0.025),
              0.05 * i, 0.5)
    t.mix(sweep_noise(0.55, 12, 0.05, 0.3, lambda k: 0.5 * math.sin(math.pi * k)), 0, 0.3)
    return finish(t, 0.7)


def s_roll():
    # Played every 400 ms while the drum turns: it ends within that.
    t = one_shot(0.38)
    for i in range(9):
        level = 0.5 + 0.5 * math.sin(math.pi * i / 8)
        t.mix(noise(0.05, 20 + i, cutoff=0.45, decay=0.015), 0.04 * i, level * 0.5)
        t.mix(voice(210, 0.005, SOFT, attack=0.001, release=0.04, decay=0.015), 0.04 * i, level * 0.25)
    return finish(t, 0.6)


def s_cancel_selection():
    t = one_shot(0.17)
    t.mix(voice(520, 0.03, SOFT, attack=0.003, release=0.1, decay=0.05, glide_to=300, glide_time=0.08), 0, 1.0)
    return finish(t, 0.55)


def s_failed():
    t = one_shot(1.4)
    for i, name in enumerate(["G4", "F#4", "F4"]):
        long = i == 2
        t.mix(voice(n(name), 0.5 if long else 0.22, TRIANGLE, attack=0.02, release=0.25,
                    vibrato=(5.0, 0.15 if long else 0.05)), 0.3 * i, 0.4)
    t.mix(voice(n("D3"), 0.7, SOFT, attack=0.05, release=0.3), 0.6, 0.25)
    return finish(t, 0.7)


def s_settlement():
    t = one_shot(1.7)
    for i, name in enumerate(["C5", "E5", "G5"]):
        t.mix(voice(n(name), 0.09, TRIANGLE, attack=0.004, release=0.08), 0.11 * i, 0.35)
    for name in ["C5", "E5", "G5", "C6"]:
        t.mix(voice(n(name), 0.6, TRIANGLE, attack=0.01, release=0.5, vibrato=(5.5, 0.05)), 0.36, 0.2)
    rng = random.Random(13)
    for k in range(10):
        t.mix(bell(n(rng.choice(["C7", "E7", "G7"])), 0.01, 0.05, partials=SOFT), 0.4 + 0.08 * k, 0.12)
    return finish(t, 0.85)


# ------------------------------------------------------------------ music

BPM = 120
BEAT = 60.0 / BPM
BAR = 4 * BEAT

CHORDS = {
    "C": ["C4", "E4", "G4"], "G": ["B3", "D4", "G4"], "Am": ["A3", "C4", "E4"], "F": ["A3", "C4", "F4"],
}
ROOT = {"C": "C3", "G": "G2", "Am": "A2", "F": "F2"}

# (beat in bar, note, length in beats)
MELODY_A = [
    [(0, "E5", 1), (1, "G5", 1), (2, "A5", 0.5), (2.5, "G5", 0.5), (3, "E5", 1)],
    [(0, "D5", 1), (1, "G5", 1), (2, "B5", 1), (3, "D6", 1)],
    [(0, "C6", 1.5), (1.5, "B5", 0.5), (2, "A5", 1), (3, "E5", 1)],
    [(0, "F5", 1), (1, "A5", 1), (2, "C6", 1), (3, "A5", 1)],
    [(0, "G5", 1), (1, "E5", 0.5), (1.5, "G5", 0.5), (2, "C6", 2)],
    [(0, "B5", 1), (1, "A5", 0.5), (1.5, "G5", 0.5), (2, "D5", 2)],
    [(0, "A5", 1), (1, "C6", 1), (2, "A5", 1), (3, "F5", 1)],
    [(0, "G5", 1.5), (1.5, "F5", 0.5), (2, "D5", 1), (3, "B4", 1)],
]
MELODY_B = [
    [(0, "C5", 0.5), (0.5, "E5", 0.5), (1, "G5", 1.5), (3, "E5", 0.5), (3.5, "G5", 0.5)],
    [(0, "B4", 1), (1, "D5", 1), (2, "G5", 2)],
    [(0, "A4", 0.5), (0.5, "C5", 0.5), (1, "E5", 1), (2, "A5", 1.5), (3.5, "G5", 0.5)],
    [(0, "F5", 2), (2, "E5", 1), (3, "C5", 1)],
    [(0, "E5", 1), (1, "G5", 1), (2, "C6", 1), (3, "D6", 1)],
    [(0, "B5", 2), (2, "G5", 1), (3, "D5", 1)],
    [(0, "C6", 1), (1, "A5", 1), (2, "F5", 1), (3, "A5", 1)],
    [(0, "G5", 2), (2, "D5", 1), (3, "B4", 1)],
]
PROGRESSION = ["C", "G", "Am", "F", "C", "G", "F", "G"]


def m_bgm():
    """The background tune: 16 bars at 120 beats a minute (32 s), a soft pad, a plucked bass,
    a bell melody with an echo and a quiet shaker; it loops without a seam."""
    bars = PROGRESSION * 2
    melody = MELODY_A + MELODY_B
    t = Track(len(bars) * BAR, loop=True)
    pad = Track(len(t) / RATE, loop=True)
    for b, chord in enumerate(bars):
        at = b * BAR
        for name in CHORDS[chord]:
            pad.mix(voice(n(name), BAR - 0.15, SOFT, attack=0.35, release=0.6, detune=1.4), at, 0.07)
        for beat in (0, 2):
            pad.mix(voice(n(ROOT[chord]), 0.6, TRIANGLE, attack=0.01, release=0.35, decay=0.45),
                    at + beat * BEAT, 0.2)
    lead = Track(len(t) / RATE, loop=True)
    for b, notes in enumerate(melody):
        for beat, name, length in notes:
            lead.mix(bell(n(name), length * BEAT * 0.6, 0.35, release=0.5), b * BAR + beat * BEAT, 0.16)
    lead.echo(BEAT * 0.75, 0.3, 0.28)
    for i in range(len(bars) * 8):
        accent = 1.0 if i % 2 else 0.55
        lead.mix(noise(0.05, 100 + i % 16, cutoff=0.7, highpass=True, decay=0.012), i * BEAT / 2, 0.05 * accent)
    for i, s in enumerate(pad.data):
        t.data[i] = s + lead.data[i]
    t.normalise(0.55)
    return t


def m_open():
    """The lottery draw's overlay: 4 bars (8 s) in the tune's key and tempo, a quick bright
    arpeggio over toms and a kick, so that it sits over the tune at half volume."""
    prog = ["C", "F", "G", "C"]
    t = Track(len(prog) * BAR, loop=True)
    for b, chord in enumerate(prog):
        at = b * BAR
        tones = [n(x) * 2 for x in CHORDS[chord]]
        pattern = [0, 1, 2, 1, 0, 1, 2, 2]
        for s in range(16):
            f = tones[pattern[s % 8]] * (2 if s % 8 == 6 else 1)
            t.mix(voice(f, 0.05, TRIANGLE, attack=0.003, release=0.08, decay=0.06), at + s * BEAT / 4, 0.12)
        for beat in range(4):
            t.mix(kick(140, 50, 0.3, 0.09), at + beat * BEAT, 0.45)
            t.mix(voice(n(ROOT[chord]), 0.2, TRIANGLE, attack=0.005, release=0.15, decay=0.2),
                  at + beat * BEAT, 0.25)
        for beat in (1.5, 3.25, 3.5, 3.75):
            t.mix(kick(260, 150, 0.18, 0.06), at + beat * BEAT, 0.25)
        for s in range(8):
            t.mix(noise(0.04, 200 + s, cutoff=0.7, highpass=True, decay=0.01), at + (s + 0.5) * BEAT / 2, 0.08)
    t.normalise(0.7)
    return t


# ------------------------------------------------------------------ the table of sounds

# name, file kind, render, mp3 bit rate (kb/s)
SOUNDS = [
    ("click", "ogg", s_click, None),
    ("special_ball_click", "ogg", s_special_ball_click, None),
    ("Absorb", "ogg", s_absorb, None),
    ("Hammer", "ogg", s_hammer, None),
    ("ball_born", "mp3", s_ball_born, 48),
    ("ball_merge", "mp3", s_ball_merge, 48),
    ("merge2048", "mp3", s_merge2048, 48),
    ("level_up", "mp3", s_level_up, 48),
    ("level_up_clear", "mp3", s_level_up_clear, 48),
    ("gamefinish_warning", "mp3", s_gamefinish_warning, 48),
    ("gamefinish", "mp3", s_gamefinish, 48),
    ("pp_fly", "mp3", s_pp_fly, 48),
    ("rainbow", "mp3", s_rainbow, 48),
    ("cash_panel_open", "mp3", s_cash_panel_open, 48),
    ("cash_panel_close", "mp3", s_cash_panel_close, 48),
    ("task_open", "mp3", s_task_open, 48),
    ("spin_rota", "mp3", s_spin_rota, 48),
    ("ui_pop_open", "mp3", s_ui_pop_open, 48),
    ("ui_pop_close", "mp3", s_ui_pop_close, 48),
    ("fly_gift_open", "mp3", s_fly_gift_open, 48),
    ("lottery_1", "mp3", s_lottery_1, 48),
    ("lottery_2", "mp3", s_lottery_2, 48),
    ("Filling", "mp3", s_filling, 48),
    ("Roll", "mp3", s_roll, 48),
    ("CancelSelection", "mp3", s_cancel_selection, 48),
    ("failed", "mp3", s_failed, 48),
    ("Settlement", "mp3", s_settlement, 48),
    ("BGM", "mp3", m_bgm, 48),
    ("open", "mp3", m_open, 48),
]


def write_wav(path, track):
    frames = bytearray()
    for s in track.data:
        v = int(round(max(-1.0, min(1.0, s)) * 32767))
        frames += struct.pack("<h", v)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


def encode(wav_path, out_path, kind, kbps, serial):
    if kind == "mp3":
        # Average bit rate rather than constant: only then does lame write its Xing/LAME frame
        # (frame count, encoder delay and padding) at these small rates, which gapless decoders
        # need to cut the encoder's silence, so that a loop has no gap. The rate is pinned to
        # the game's mixing rate: lame would drop to 32 kHz, and SDL2_mixer loses the last few
        # milliseconds of an MP3 that it has to resample while decoding.
        cmd = ["lame", "--quiet", "--noreplaygain", "-m", "m", "--resample", "44.1", "--abr", str(kbps),
               wav_path, out_path]
    elif kind == "ogg":
        cmd = ["oggenc", "--quiet", "-q", "2", "--serial", str(serial), "-o", out_path, wav_path]
    elif kind == "wav":
        shutil.copyfile(wav_path, out_path)
        return
    else:
        raise ValueError(kind)
    subprocess.run(cmd, check=True)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--out", default=os.path.join(root, "assets", "Asset", "Audios"))
    p.add_argument("--only", nargs="*", help="names of the sounds to make (default: all)")
    p.add_argument("--wav", help="also keep the WAV renders in this folder")
    args = p.parse_args()

    needed = {"mp3": "lame", "ogg": "oggenc"}
    missing = sorted({tool for _, kind, _, _ in SOUNDS if (tool := needed.get(kind)) and not shutil.which(tool)})
    if missing:
        sys.exit("missing encoders: %s (Debian: apt-get install lame vorbis-tools)" % " ".join(missing))

    os.makedirs(args.out, exist_ok=True)
    if args.wav:
        os.makedirs(args.wav, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for serial, (name, kind, render, kbps) in enumerate(SOUNDS, start=1):
            if args.only and name not in args.only:
                continue
            track = render()
            wav_path = os.path.join(args.wav or tmp, name + ".wav")
            write_wav(wav_path, track)
            out_path = os.path.join(args.out, "%s.%s" % (name, kind))
            encode(wav_path, out_path, kind, kbps, serial)
            print("%-20s %s  %6.2f s  %7d bytes" % (name, kind, len(track) / RATE, os.path.getsize(out_path)))


if __name__ == "__main__":
    main()
