"""Sound recipes: effects (sounds/recipes.toml), music (sounds/music.toml) and spoken
lines (sounds/voices.toml) turned into command lists that build.py runs."""
import os
import shlex
import tomllib

from assetreg import sound

RATE = "22050"
# Repeatable mode: sox seeds its dither (applied whenever an effect's 32-bit result is written
# back as 16-bit samples) with a fixed number instead of the clock, so two builds of the tree
# give the same bytes.
SOX = ["sox", "-R"]
# espeak-ng opens the sound system even when it only writes a file, and where none has been
# set up yet for the user (a new machine, no ~/.config/pulse) the samples it writes differ
# from run to run. Pointed at a sound server that cannot exist, it gives up at once and
# speaks the same samples every time.
ESPEAK = ["env", "PULSE_SERVER=unix:/nonexistent", "espeak-ng"]


def encode(kbps):
    # mono, resampled low, small files; --quiet keeps the build log clean
    return ["lame", "--quiet", "-m", "m", "-b", str(kbps), "--resample", "22.05", "{tmp}/a.wav", "{out}"]


def sox(line):
    args = shlex.split(line)
    # every generated file is mono at RATE
    out = list(SOX)
    for a in args:
        out.append(a)
        if a == "-n":
            out += ["-r", RATE, "-c", "1"]
    return out


def notes(seq):
    for tok in seq.split():
        name, _, beats = tok.partition(":")
        yield name, float(beats or 1)


def voice_chain(seq, spb, lead, gain):
    """One sox command that plays the notes one after another (effect chains joined by ':')."""
    chain = []
    for name, beats in notes(seq):
        d = beats * spb
        if name == "r":
            chain += ["synth", f"{d:.3f}", "sine", "100", "vol", "0", ":"]
            continue
        tones = name.split(",")
        chain += ["synth", f"{d:.3f}", lead, tones[0]]
        for t in tones[1:]:
            chain += [lead, "mix", t]
        rel = min(d * 0.8, 0.6)
        chain += ["fade", "0.01", f"{d:.3f}", f"{rel:.3f}", "gain", str(gain), ":"]
    return chain[:-1]


def register(src_root):
    base = os.path.join(src_root, "sounds")
    with open(os.path.join(base, "recipes.toml"), "rb") as f:
        fx = tomllib.load(f)
    for rel, recipe in fx["effect"].items():
        steps = [sox(s) for s in recipe["steps"]]
        steps.append([*SOX, "{tmp}/a.wav", "{tmp}/n.wav", "gain", "-n", "-1"])
        steps.append(["mv", "{tmp}/n.wav", "{tmp}/a.wav"])
        sound(rel, steps + [encode(40)])

    with open(os.path.join(base, "music.toml"), "rb") as f:
        music = tomllib.load(f)
    for rel, t in music["track"].items():
        spb = 60.0 / t["bpm"]
        parts = [("m", t["melody"], t.get("lead", "pluck"), -4), ("b", t["bass"], "triangle", -10),
                 ("c", t["chords"], "sine", -17)]
        steps = []
        for tag, seq, lead, gain in parts:
            steps.append([*SOX, "-n", "-r", RATE, "-c", "1", f"{{tmp}}/{tag}.wav"] + voice_chain(seq, spb, lead, gain))
        tail = ["reverb", "35", "gain", "-n", "-2"]
        if t.get("repeat", 0):
            tail = ["repeat", str(t["repeat"])] + tail
        else:
            tail = ["pad", "0", "2.5", "reverb", "50", "fade", "0", "-0", "3", "gain", "-n", "-2"]
        steps.append([*SOX, "-m", "{tmp}/m.wav", "{tmp}/b.wav", "{tmp}/c.wav", "{tmp}/a.wav"] + tail)
        sound(rel, steps + [encode(48)])

    with open(os.path.join(base, "voices.toml"), "rb") as f:
        vo = tomllib.load(f)
    speak = [("line", rel, text, vo["voice"], vo["pitch"], vo["speed"]) for rel, text in vo["line"].items()]
    speak += [("laugh", rel, s["text"], s["voice"], s["pitch"], s["speed"]) for rel, s in vo["laugh"].items()]
    for kind, rel, text, voice, pitch, speed in speak:
        steps = [[*ESPEAK, "-v", voice, "-p", str(pitch), "-s", str(speed), "-w", "{tmp}/v.wav", text],
                 [*SOX, "{tmp}/v.wav", "-r", RATE, "-c", "1", "{tmp}/a.wav", "silence", "1", "0.02", "0.5%",
                  "reverse", "silence", "1", "0.02", "0.5%", "reverse", "highpass", "120", "treble", "4"] +
                 # a laugh bubbles: a quick tremolo turns the spoken syllables into giggles
                 (["tremolo", "7", "35"] if kind == "laugh" else []) + ["gain", "-n", "-1"]]
        sound(rel, steps + [encode(40)])
