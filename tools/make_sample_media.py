#!/usr/bin/env python3
"""Makes the sample's media: small sounds, a mixer, videos, pictures and the avatar models, into a source
folder for mavo-pack.

Usage: make_sample_media.py OUT_DIR

Sounds are tones written as WAV and turned into Ogg and MP3 by the ffmpeg tool; each sound is a
bundle of its own, as the game loads them. Videos are loose MP4 files. Pictures are PNG files
written with zlib. Nothing here is kept in git; what the host itself loads (the loading
backgrounds, the tips' sheet, the item pop tip's sound) belongs to the base content and is kept
there.
"""

import math
import pathlib
import struct
import subprocess
import sys
import wave
import zlib

import damage_font
import sample_controls_media
import sample_models
import sample_ui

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


def write_png(path, width, height, pixel):
    """An RGBA PNG; pixel(x, y) gives (r, g, b, a) bytes, y counted from the top."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(bytes(pixel(x, y)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
                     + chunk(b"IEND", b""))


def checker(x, y):
    """A two-tone checker of 8-pixel squares, light at the top left: floors and sampling tests."""
    light = ((x // 8) + (y // 8)) % 2 == 0
    return (220, 200, 170, 255) if light else (90, 110, 140, 255)


def spark(x, y, size=32):
    """A soft round glow for particles: white, its alpha falling off from the centre."""
    dx = (x + 0.5) / size * 2 - 1
    dy = (y + 0.5) / size * 2 - 1
    a = max(0.0, 1.0 - math.sqrt(dx * dx + dy * dy))
    return (255, 255, 255, int(round(255 * a * a)))


def glow(x, y, size=64):
    """A wide soft glow: white, its alpha easing out to nothing at the rim."""
    dx = (x + 0.5) / size * 2 - 1
    dy = (y + 0.5) / size * 2 - 1
    a = max(0.0, 1.0 - math.sqrt(dx * dx + dy * dy))
    return (255, 255, 255, int(round(255 * a * a * (3 - 2 * a))))


def mote(x, y, size=32):
    """A small bright point with a short halo: the motes that rise round an aura."""
    dx = (x + 0.5) / size * 2 - 1
    dy = (y + 0.5) / size * 2 - 1
    d2 = dx * dx + dy * dy
    a = min(1.0, math.exp(-d2 * 14) + 0.35 * max(0.0, 1 - math.sqrt(d2)) ** 2)
    return (255, 255, 255, int(round(255 * a)))


def star(x, y, size=64):
    """A four-pointed star with a round core: the sparks of a hit."""
    dx = abs((x + 0.5) / size * 2 - 1)
    dy = abs((y + 0.5) / size * 2 - 1)
    rays = max(math.exp(-dy * 22) * (1 - dx), math.exp(-dx * 22) * (1 - dy))
    core = math.exp(-(dx * dx + dy * dy) * 18)
    return (255, 255, 255, int(round(255 * min(1.0, rays + core))))


def make_effect_textures(out):
    # Each effect bundle carries the pictures its materials name.
    effects = out / "Effect" / "effects"
    write_png(effects / "fx_aura.mavo3d" / "glow.png", 64, 64, glow)
    write_png(effects / "fx_aura.mavo3d" / "mote.png", 32, 32, mote)
    write_png(effects / "fx_flash.mavo3d" / "glow.png", 64, 64, glow)
    write_png(effects / "fx_flash.mavo3d" / "star.png", 64, 64, star)
    write_png(effects / "fx_ui_glow.mavo3d" / "glow.png", 64, 64, glow)


def make_pictures(out):
    write_png(out / "Texture" / "checker.png", 64, 64, checker)
    write_png(out / "Texture" / "spark.png", 32, 32, spark)
    # Plain blocks of the media demo take their colour from the widget.
    write_png(out / "UI" / "Media" / "white.png", 4, 4, lambda x, y: (255, 255, 255, 255))


def wave_noise(x, y, size=64):
    """Smooth two-channel noise that tiles: the wave mask's ripple directions."""
    u, v = 2 * math.pi * x / size, 2 * math.pi * y / size
    r = 0.5 + 0.25 * math.sin(3 * u + math.cos(2 * v)) + 0.25 * math.sin(5 * v) * math.cos(u)
    g = 0.5 + 0.25 * math.cos(4 * v + math.sin(3 * u)) + 0.25 * math.sin(2 * u + v)
    return (int(255 * max(0.0, min(1.0, r))), int(255 * max(0.0, min(1.0, g))), 128, 255)


def wave_mask(x, y, size=64):
    """Bright toward the edges, clear in the middle: where the wave mask distorts and tints."""
    dx = (x + 0.5) / size * 2 - 1
    dy = (y + 0.5) / size * 2 - 1
    m = int(255 * max(0.0, min(1.0, (math.sqrt(dx * dx + dy * dy) - 0.35) / 0.6)))
    return (m, m, m, 255)


def make_image_effect_textures(out):
    # Each texture is a bundle of its own, as the image effects load them by item name.
    for name, pixel in (("EF_WaveNoise", wave_noise), ("EF_WaveMask", wave_mask)):
        write_png(out / "Texture" / "ImageEffect" / (name + ".mavo3d") / (name + ".png"), 64, 64, pixel)


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[3], file=sys.stderr)
        return 2
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    make_sounds(out)
    make_mixer(out)
    make_videos(out)
    make_pictures(out)
    sample_models.make_models(out)
    make_image_effect_textures(out)
    make_effect_textures(out)
    sample_ui.make_ui_pictures(out)
    sample_controls_media.make_controls(out)
    damage_font.make_damage_fonts(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
