#!/usr/bin/env python3
"""Makes the sample's media: small sounds, a mixer and videos, into a source folder for mavo-pack.

Usage: make_sample_media.py OUT_DIR

Sounds are tones written as WAV and turned into Ogg and MP3 by the ffmpeg tool; each sound is a
bundle of its own, as the game loads them. Videos are loose MP4 files. Nothing here is kept in git.
"""

import math
import pathlib
import struct
import subprocess
import sys
import wave

RATE = 22050


def tone(path, notes, seconds_per_note, volume=0.4):
    """A mono 16-bit WAV of the given notes (Hz) played one after another, with short fades."""
    frames = bytearray()
    per_note = int(RATE * seconds_per_note)
    fade = max(1, per_note // 20)
    for hz in notes:
        for i in range(per_note):
            envelope = min(1.0, i / fade, (per_note - i) / fade)
            frames += struct.pack("<h", int(32767 * volume * envelope * math.sin(2 * math.pi * hz * i / RATE)))
    path.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(bytes(frames))


def ffmpeg(*args):
    subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", *args], check=True)


def make_sounds(out):
    # name -> (folder, format, notes, seconds per note)
    sounds = {
        "common_click": ("Sound/Effect", "wav", [880], 0.08),
        "common_itempoptip": ("Sound/Effect", "ogg", [660, 990], 0.12),
        "skill_hit": ("Sound/Effect", "mp3", [220, 180, 140], 0.07),
        "bgm_city": ("Sound/BGM", "ogg", [262, 330, 392, 330], 0.5),
        "dialog_hello": ("Sound/Dialog", "mp3", [300, 350, 300], 0.2),
    }
    for name, (folder, kind, notes, seconds) in sounds.items():
        bundle = out / folder / (name + ".mavo3d")
        wav = bundle / (name + ".wav")
        tone(wav, notes, seconds)
        if kind != "wav":
            codec = {"ogg": "libvorbis", "mp3": "libmp3lame"}[kind]
            ffmpeg("-i", str(wav), "-c:a", codec, str(bundle / (name + "." + kind)))
            wav.unlink()


def make_mixer(out):
    path = out / "Builtin" / "SoundMixer.mixer"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(
        '{"groups": [\n'
        '  {"name": "EffectMusic", "parent": "Master"},\n'
        '  {"name": "BGMusic", "parent": "Master"},\n'
        '  {"name": "SpeekMusic", "parent": "Master"}\n'
        "]}\n"
    )


def make_videos(out):
    videos = {
        "Video/Story/story_intro.mp4": ("testsrc2=size=320x180:rate=15:duration=2", "sine=frequency=440:duration=2"),
        "Video/Skill/skill_cut.mp4": ("testsrc=size=240x136:rate=15:duration=1", None),
    }
    for name, (picture, sound) in videos.items():
        path = out / name
        path.parent.mkdir(parents=True, exist_ok=True)
        args = ["-f", "lavfi", "-i", picture]
        if sound:
            args += ["-f", "lavfi", "-i", sound, "-c:a", "aac", "-shortest"]
        ffmpeg(*args, "-c:v", "mpeg4", "-q:v", "5", "-pix_fmt", "yuv420p", str(path))


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    make_sounds(out)
    make_mixer(out)
    make_videos(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
