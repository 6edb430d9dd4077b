#!/usr/bin/env python3
"""Draws the ready-made app icons and writes them as .icns files of PNG pictures.

Run by hand when the artwork changes; the results are committed to src/ui/appicons and nothing
is made at build time. Needs ImageMagick's `convert`.

    scripts/make-app-icons.py [output folder]
"""

import os
import struct
import subprocess
import sys
import tempfile

SIZE = 1024
# The tile: a rounded square with room around it, as desktop icons are drawn.
TILE = (100, 100, 824, 824)
TILE_RADIUS = 185
# .icns entry types of the PNG pictures written, by width.
PICTURES = [("ic07", 128), ("ic08", 256), ("ic09", 512)]


def rect(x, y, w, h, fill, extra=""):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{fill}" {extra}/>'


def folder(fill, dx=0, dy=0, scale=1.0, tab=None, extra=""):
    """A folder with a tab at its top left, centred on the tile: the back with its tab, then the front."""
    w, h = 440 * scale, 330 * scale
    x, y = 512 - w / 2 + dx, 540 - h / 2 + dy
    t, lip, r = 150 * scale, 44 * scale, 22 * scale
    back = (f'<path d="M {x} {y} h {t} l {lip} {lip} h {w - t - lip} v {h} h {-w} z" '
            f'fill="{tab or fill}" {extra}/>')
    front = rect(x, y + lip * 1.6, w, h - lip * 1.6, fill, f'rx="{r}" {extra}')
    return back + front


def sparkle(cx, cy, r, fill):
    k = r * 0.22
    return (f'<path d="M {cx} {cy - r} L {cx + k} {cy - k} L {cx + r} {cy} L {cx + k} {cy + k} '
            f'L {cx} {cy + r} L {cx - k} {cy + k} L {cx - r} {cy} L {cx - k} {cy - k} z" fill="{fill}"/>')


def blend(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def bands(colours):
    step = SIZE / len(colours)
    return "".join(rect(0, round(i * step), SIZE, round(step) + 1, c) for i, c in enumerate(colours))


def gradient(stops, steps=96):
    """A vertical blend through the stops, drawn as thin bands."""
    colours = []
    for i in range(steps):
        t = i / (steps - 1) * (len(stops) - 1)
        j = min(int(t), len(stops) - 2)
        colours.append(blend(stops[j], stops[j + 1], t - j))
    return bands(colours)


def film_strip(base, holes, frame):
    out = rect(0, 0, SIZE, SIZE, base)
    for y in (150, 800):
        for i in range(9):
            out += rect(130 + i * 90, y + 20, 44, 34, holes, 'rx="8"')
    out += rect(180, 260, 664, 500, frame, 'rx="28"')
    return out


ICONS = {
    "hero-bands": bands(["#f4c7a1", "#eaa27a", "#d9785a", "#b9553f"])
    + folder("#2b2622") + sparkle(700, 330, 60, "#fff4e0"),
    "exact-hero": rect(0, 0, SIZE, SIZE, "#d8b48a") + rect(0, 640, SIZE, 400, "#c99f72")
    + folder("#2f2b28", tab="#45403b") + sparkle(690, 350, 70, "#fff8ec"),
    "pink-folder": rect(0, 0, SIZE, SIZE, "#fde7ee") + folder("#f06f9b", tab="#f49bb9"),
    "little-window": rect(0, 0, SIZE, SIZE, "#e9edf2")
    + rect(240, 290, 544, 440, "#ffffff", 'rx="36" stroke="#2d3440" stroke-width="18"')
    + rect(249, 299, 526, 80, "#d5dbe4", 'rx="28"')
    + "".join(f'<circle cx="{300 + i * 50}" cy="339" r="16" fill="{c}"/>'
              for i, c in enumerate(["#ee6a5f", "#f5be4f", "#62c554"]))
    + folder("#2d3440", dy=50, scale=0.55),
    "risograph": rect(0, 0, SIZE, SIZE, "#f6f0e4")
    + folder("#2f6fd8", dx=-24, dy=18)
    + folder("#ff4f7a", dx=22, dy=-16),
    "blue-folder": rect(0, 0, SIZE, SIZE, "#e4eefb") + folder("#3d84e6", tab="#73a8f0"),
    "white-on-white": rect(0, 0, SIZE, SIZE, "#fbfbf9")
    + folder("#e7e7e2", dx=10, dy=14) + folder("#ffffff", tab="#f3f3ef", extra='stroke="#e2e2dc" stroke-width="6"'),
    "cool-paper": rect(0, 0, SIZE, SIZE, "#dfe6ea") + rect(0, 700, SIZE, 330, "#cdd6dc")
    + folder("#33383d", tab="#4b5258") + sparkle(690, 350, 60, "#f4f8fa"),
    "aurora": gradient(["#123a5a", "#1f8f8a", "#5fd6a4", "#8a6fe8"])
    + folder("#f4f7ff", tab="#d6ddf5") + sparkle(700, 320, 64, "#ffffff"),
    "film": film_strip("#1c1c1f", "#e9e9ee", "#3a3a42") + folder("#e9e9ee", scale=0.7),
    "warm-film": film_strip("#3a2418", "#f3d9b8", "#7a4a2c") + folder("#f3d9b8", scale=0.7),
}


def run(*args):
    subprocess.run(args, check=True)


def render(name, body, work):
    svg = os.path.join(work, f"{name}.svg")
    with open(svg, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
                f'viewBox="0 0 {SIZE} {SIZE}">{body}</svg>')
    art = os.path.join(work, f"{name}-art.png")
    run("convert", "-background", "none", svg, "-depth", "8", f"PNG32:{art}")
    # The tile's shape cuts the artwork: ImageMagick's SVG reader ignores clip paths.
    x, y, w, h = TILE
    mask = os.path.join(work, "mask.png")
    if not os.path.exists(mask):
        run("convert", "-size", f"{SIZE}x{SIZE}", "xc:none", "-fill", "white", "-draw",
            f"roundrectangle {x},{y} {x + w - 1},{y + h - 1} {TILE_RADIUS},{TILE_RADIUS}", f"PNG32:{mask}")
    full = os.path.join(work, f"{name}-full.png")
    run("convert", art, mask, "-compose", "DstIn", "-composite", "-depth", "8", f"PNG32:{full}")
    pictures = []
    for kind, width in PICTURES:
        out = os.path.join(work, f"{name}-{width}.png")
        run("convert", full, "-filter", "Lanczos", "-resize", f"{width}x{width}", "-strip", "-depth", "8",
            f"PNG32:{out}")
        with open(out, "rb") as f:
            pictures.append((kind, f.read()))
    return pictures


def icns(pictures):
    entries = b"".join(kind.encode() + struct.pack(">I", len(data) + 8) + data for kind, data in pictures)
    return b"icns" + struct.pack(">I", len(entries) + 8) + entries


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "src", "ui", "appicons")
    os.makedirs(target, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for name, body in ICONS.items():
            with open(os.path.join(target, f"AppIcon-{name}.icns"), "wb") as f:
                f.write(icns(render(name, body, work)))


if __name__ == "__main__":
    main()
