#!/usr/bin/python3
"""Draw Noctilog's small pictures into noctilog/res/.

Writes, with Pillow (Debian's python3-pil, which tools/install-deps installs):
  noctilog.ico        program icon, 32x32 and 16x16, 32 bits with transparency
  EDITER?.bmp         picture button: a pencil (edit the list)
  DISQUE_V?.bmp       picture button: a green floppy disk (log file)
  DISQUE_B?.bmp       picture button: a blue floppy disk (AVI file)
  RECHERCHE?.bmp      picture button: a magnifying glass (view the log)
  hand.png            pointing-hand cursor, hot spot at (12, 1)
  resources.qrc       Qt resource file listing all of the above under /res

and, with --hicolor DIR, the program icon for the desktop's icon theme, drawn
from the same pictures as noctilog.ico:
  DIR/NxN/apps/noctilog.png       N = 16 (the 16x16 picture), 32 (the 32x32
                                  one), 48, 64, 128, 256 (the 32x32 one with
                                  each pixel enlarged)
  DIR/scalable/apps/noctilog.svg  the 32x32 picture, one square per pixel

Every button comes in four states, named caption + suffix:
  U raised, D pressed (sunken, content 1 px right/down),
  F focused (raised with a dotted focus rectangle), X disabled (embossed).

All pictures use the classic 16-colour Windows palette; the buttons are
8-bit bitmaps of that palette.  Output is deterministic: running the script
twice gives identical bytes.

Usage: tools/draw_resources.py [output-directory]
       tools/draw_resources.py --hicolor DIR

It runs with Debian's own Python (/usr/bin/python3), the one python3-pil is
installed for, whatever other python3 comes first in PATH.
"""

import io
import math
import os
import struct
import sys
import xml.dom.minidom

from PIL import Image

# --------------------------------------------------------------------------
# Palette and pixel-map letters

PALETTE = [
    (0x00, 0x00, 0x00),  # 0  black
    (0x80, 0x00, 0x00),  # 1  maroon
    (0x00, 0x80, 0x00),  # 2  green
    (0x80, 0x80, 0x00),  # 3  olive
    (0x00, 0x00, 0x80),  # 4  navy
    (0x80, 0x00, 0x80),  # 5  purple
    (0x00, 0x80, 0x80),  # 6  teal
    (0xC0, 0xC0, 0xC0),  # 7  silver (button face)
    (0x80, 0x80, 0x80),  # 8  grey (button shadow)
    (0xFF, 0x00, 0x00),  # 9  red
    (0x00, 0xFF, 0x00),  # 10 lime
    (0xFF, 0xFF, 0x00),  # 11 yellow
    (0x00, 0x00, 0xFF),  # 12 blue
    (0xFF, 0x00, 0xFF),  # 13 fuchsia
    (0x00, 0xFF, 0xFF),  # 14 aqua
    (0xFF, 0xFF, 0xFF),  # 15 white
]

K, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GREY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(8, 16)
CLEAR = None  # transparent pixel (icon and cursor only)

LETTERS = {
    '.': CLEAR,
    'K': K, 'r': MAROON, 'g': GREEN, 'o': OLIVE, 'n': NAVY, 'p': PURPLE,
    't': TEAL, 's': SILVER, 'd': GREY, 'R': RED, 'G': LIME, 'Y': YELLOW,
    'B': BLUE, 'M': FUCHSIA, 'C': AQUA, 'W': WHITE,
}


class Picture:
    """A width x height grid of palette indices (or CLEAR), row 0 at top."""

    def __init__(self, width, height, fill=CLEAR):
        self.width = width
        self.height = height
        self.px = [[fill] * width for _ in range(height)]

    def get(self, x, y):
        if 0 <= x < self.width and 0 <= y < self.height:
            return self.px[y][x]
        return CLEAR

    def put(self, x, y, c):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[y][x] = c

    def paste(self, other, dx, dy, recolour=None):
        for y in range(other.height):
            for x in range(other.width):
                c = other.px[y][x]
                if c is not CLEAR:
                    self.put(x + dx, y + dy, c if recolour is None else recolour)

    def copy(self):
        p = Picture(self.width, self.height)
        p.px = [row[:] for row in self.px]
        return p


def from_map(rows, **extra):
    """Build a Picture from a list of equal-length strings of LETTERS."""
    letters = dict(LETTERS)
    letters.update(extra)
    width = len(rows[0])
    pic = Picture(width, len(rows))
    for y, row in enumerate(rows):
        if len(row) != width:
            raise ValueError('ragged pixel map row %d: %r' % (y, row))
        for x, ch in enumerate(row):
            pic.px[y][x] = letters[ch]
    return pic


def luminance(c):
    r, g, b = PALETTE[c]
    return (299 * r + 587 * g + 114 * b) // 1000


# --------------------------------------------------------------------------
# File writers: the pictures are handed to Pillow (BMP, ICO, PNG) and to the
# standard library's XML writer (SVG).

def palette_image(pic):
    """The picture as a 16-colour palette image (transparency as colour 0)."""
    img = Image.new('P', (pic.width, pic.height))
    img.putpalette([v for rgb in PALETTE for v in rgb])
    img.putdata([K if c is CLEAR else c for row in pic.px for c in row])
    return img


def rgba_image(pic):
    """The picture in true colour, transparent where it is CLEAR."""
    img = Image.new('RGBA', (pic.width, pic.height))
    img.putdata([(0, 0, 0, 0) if c is CLEAR else PALETTE[c] + (0xFF,)
                 for row in pic.px for c in row])
    return img


def _saved(img, fmt, **options):
    out = io.BytesIO()
    img.save(out, fmt, **options)
    return out.getvalue()


def bmp_bytes(pic):
    return _saved(palette_image(pic), 'BMP')


def ico_bytes(pics):
    images = [rgba_image(p) for p in pics]
    return _saved(images[0], 'ICO', bitmap_format='bmp',
                  sizes=[img.size for img in images],
                  append_images=images[1:])


def png_bytes(pic):
    return _saved(rgba_image(pic), 'PNG', compress_level=9)


def svg_bytes(pic):
    """The picture as squares of colour: one rectangle per run of one colour
    along a row, so that it stays sharp at any size."""
    doc = xml.dom.minidom.Document()
    svg = doc.appendChild(doc.createElement('svg'))
    for name, value in (('xmlns', 'http://www.w3.org/2000/svg'),
                        ('width', pic.width), ('height', pic.height),
                        ('viewBox', '0 0 %d %d' % (pic.width, pic.height)),
                        ('shape-rendering', 'crispEdges')):
        svg.setAttribute(name, str(value))
    for y, row in enumerate(pic.px):
        x = 0
        while x < pic.width:
            c = row[x]
            run = 1
            while x + run < pic.width and row[x + run] == c:
                run += 1
            if c is not CLEAR:
                rect = svg.appendChild(doc.createElement('rect'))
                for name, value in (('x', x), ('y', y), ('width', run),
                                    ('height', 1),
                                    ('fill', '#%02x%02x%02x' % PALETTE[c])):
                    rect.setAttribute(name, str(value))
            x += run
    return doc.toprettyxml(indent='', encoding='UTF-8')


def enlarged(pic, size):
    """The picture enlarged to size x size, each pixel becoming a block."""
    out = Picture(size, size)
    for y in range(size):
        for x in range(size):
            out.px[y][x] = pic.px[y * pic.height // size][x * pic.width // size]
    return out


# --------------------------------------------------------------------------
# Button glyphs, 13 x 13, drawn as pixel maps

PENCIL = from_map([
    "..........KK.",
    ".........KMMK",
    "........KMrMK",
    ".......KssKK.",
    "......KsdsK..",
    ".....KYYdK...",
    "....KYYoK....",
    "...KYYoK.....",
    "..KYYoK......",
    ".KWWoK.......",
    ".KWWK........",
    "KKKK.........",
    "KK...........",
])

# Floppy disk: body letter 'b', highlight 'h', filled in per accent.
FLOPPY_MAP = [
    ".............",
    ".KKKKKKKKKK..",
    ".KhbssssKsbK.",
    ".KhbssssKsbK.",
    ".KhbsssssbbK.",
    ".KhbbbbbbbbK.",
    ".KhWWWWWWWbK.",
    ".KhWddddWWbK.",
    ".KhWWWWWWWbK.",
    ".KhWdddWWWbK.",
    ".KbWWWWWWWbK.",
    ".KKKKKKKKKKK.",
    ".............",
]

FLOPPY_GREEN = from_map(FLOPPY_MAP, b=GREEN, h=LIME)
FLOPPY_BLUE = from_map(FLOPPY_MAP, b=NAVY, h=BLUE)

MAGNIFIER = from_map([
    "..KKKKK......",
    ".KWWCCCK.....",
    "KWWCCCCCK....",
    "KWCCCCCCK....",
    "KCCCCCCCK....",
    "KCCCCCCtK....",
    "KCCCCCttK....",
    ".KCCCttK.....",
    "..KKKKKdK....",
    ".......KrrK..",
    "........KrrK.",
    ".........KrrK",
    "..........KK.",
])


# --------------------------------------------------------------------------
# Button frames and states

BUTTON = 21
GLYPH_AT = 4  # glyph offset inside the button in the raised state


def _button_face():
    return Picture(BUTTON, BUTTON, SILVER)


def _raised(pic):
    n = BUTTON - 1
    for i in range(BUTTON):
        pic.put(i, 0, WHITE)
        pic.put(0, i, WHITE)
    for i in range(1, n):
        pic.put(i, n - 1, GREY)
        pic.put(n - 1, i, GREY)
    for i in range(BUTTON):
        pic.put(i, n, K)
        pic.put(n, i, K)


def _sunken(pic):
    n = BUTTON - 1
    for i in range(BUTTON):
        pic.put(i, 0, K)
        pic.put(0, i, K)
    for i in range(1, n):
        pic.put(i, 1, GREY)
        pic.put(1, i, GREY)
    for i in range(1, BUTTON):
        pic.put(i, n, WHITE)
        pic.put(n, i, WHITE)


def _focus_rect(pic):
    lo, hi = 3, BUTTON - 4
    for i in range(lo, hi + 1):
        for x, y in ((i, lo), (i, hi), (lo, i), (hi, i)):
            if (x + y) % 2 == 0:
                pic.put(x, y, K)


def _embossed(glyph):
    """Disabled look: dark parts become a grey shape with a white shadow."""
    ink = Picture(glyph.width, glyph.height)
    for y in range(glyph.height):
        for x in range(glyph.width):
            c = glyph.px[y][x]
            if c is not CLEAR and luminance(c) < 0x90:
                ink.px[y][x] = GREY
    return ink


def button_states(glyph):
    up = _button_face()
    _raised(up)
    up.paste(glyph, GLYPH_AT, GLYPH_AT)

    down = _button_face()
    _sunken(down)
    down.paste(glyph, GLYPH_AT + 1, GLYPH_AT + 1)

    focus = up.copy()
    _focus_rect(focus)

    off = _button_face()
    _raised(off)
    ink = _embossed(glyph)
    off.paste(ink, GLYPH_AT + 1, GLYPH_AT + 1, recolour=WHITE)
    off.paste(ink, GLYPH_AT, GLYPH_AT)

    return {'U': up, 'D': down, 'F': focus, 'X': off}


# --------------------------------------------------------------------------
# Program icon: a telescope on a tripod under a night sky with a ringed planet

ICON16 = from_map([
    "..nnnnnnnnnnnn..",
    ".nnnnnnnsnnnnnn.",
    "nnnWnnnnnnYYYnnn",
    "nnnnnnnnnYYYYons",
    "nnnnnnnnnYYYoWWn",
    "nnnnnnnnnWWWWonn",
    "nnYnnnnsWnooonnn",
    "nnnnnnnnnnnnnnWn",
    "nnnnnnnnWdnnnnnn",
    "nnnnnnWWsdnnnnnn",
    "nnnnWWssnnnnnnnn",
    "nnKWssnnnnnnWnnn",
    "nnnnnKnnnnnnnnnn",
    "nnnnsdsnnnnnnnnn",
    ".ggsgdgsggggggg.",
    "..gggggggggggg..",
])


def _rounded_square(size, radius, colour):
    pic = Picture(size, size)
    for y in range(size):
        for x in range(size):
            dx = max(radius - x - 0.5, x + 0.5 - (size - radius), 0)
            dy = max(radius - y - 0.5, y + 0.5 - (size - radius), 0)
            if dx * dx + dy * dy <= radius * radius:
                pic.px[y][x] = colour
    return pic


def _inside_polygon(px, py, poly):
    inside = False
    j = len(poly) - 1
    for i in range(len(poly)):
        xi, yi = poly[i]
        xj, yj = poly[j]
        if (yi > py) != (yj > py):
            if px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                inside = not inside
        j = i
    return inside


def _line(pic, x0, y0, x1, y1, colour):
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx = 1 if x0 < x1 else -1
    sy = 1 if y0 < y1 else -1
    err = dx + dy
    while True:
        pic.put(x0, y0, colour)
        if x0 == x1 and y0 == y1:
            return
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x0 += sx
        if e2 <= dx:
            err += dx
            y0 += sy


def icon32():
    size = 32
    pic = _rounded_square(size, 5, NAVY)

    # Ground: a dark hill along the bottom.
    for y in range(size):
        for x in range(size):
            if pic.px[y][x] is not CLEAR and y + 0.5 > 27 + (x - 22) ** 2 / 200:
                pic.px[y][x] = GREEN

    # Stars, one of them twinkling.
    for x, y, c in ((4, 5, WHITE), (11, 4, YELLOW), (16, 11, WHITE),
                    (5, 14, YELLOW), (28, 19, WHITE), (21, 21, YELLOW),
                    (3, 20, SILVER), (26, 25, SILVER), (15, 2, SILVER)):
        pic.put(x, y, c)
    for dx, dy in ((0, -1), (0, 1), (-1, 0), (1, 0)):
        pic.put(11 + dx, 4 + dy, OLIVE)

    # Ringed planet; the near side of the ring passes in front of the globe.
    cx, cy, r = 23.5, 8.5, 4.3
    tilt = math.radians(-20)
    ct, st = math.cos(tilt), math.sin(tilt)
    for y in range(size):
        for x in range(size):
            px, py = x + 0.5 - cx, y + 0.5 - cy
            u = px * ct + py * st
            v = -px * st + py * ct
            e = (u / 8.0) ** 2 + (v / 2.6) ** 2
            on_ring = 0.52 <= e <= 1.0
            if math.hypot(px, py) <= r:
                lit = (px + py) / r  # lit from the upper left
                c = YELLOW if lit < 0.5 else OLIVE
                if on_ring and v > 0:
                    c = WHITE
                pic.put(x, y, c)
            elif on_ring:
                pic.put(x, y, WHITE if v > 0 else SILVER)

    # Telescope tube from lower left, aimed up and to the right.
    ax, ay = 3.5, 24.0  # eyepiece end
    bx, by = 15.0, 15.0  # objective end
    length = math.hypot(bx - ax, by - ay)
    ux, uy = (bx - ax) / length, (by - ay) / length
    nx, ny = -uy, ux  # across the tube, towards its lower side
    for y in range(size):
        for x in range(size):
            px, py = x + 0.5 - ax, y + 0.5 - ay
            s = px * ux + py * uy
            t = px * nx + py * ny
            half = 1.5 + 0.8 * s / length
            if 0 <= s <= length and abs(t) <= half:
                if s > length - 2.5:
                    c = GREY  # dew cap
                elif t > half * 0.2:
                    c = SILVER
                else:
                    c = WHITE
                pic.put(x, y, c)
    # Eyepiece.
    pic.put(2, 24, K)
    pic.put(3, 25, K)
    pic.put(2, 25, GREY)
    # Mount and tripod.
    mx, my = 10, 22
    pic.put(mx, my, K)
    pic.put(mx, my + 1, K)
    for lx, ly in ((4, 30), (16, 30)):
        _line(pic, mx, my + 1, lx, ly, SILVER)
    _line(pic, mx, my + 1, mx, 30, GREY)
    return pic


def icon16():
    return ICON16.copy()


# --------------------------------------------------------------------------
# Pointing-hand cursor, hot spot at the fingertip (12, 1)

HAND = from_map([
    "................................",
    "...........KKK..................",
    "..........KWWWK.................",
    "..........KWWWK.................",
    "..........KWWWK.................",
    "..........KWWWK.................",
    "..........KWWWK.................",
    "..........KWWWK.................",
    "..........KWWWKKKK..............",
    "..........KWWWKWWWKKKK..........",
    "..........KWWWKWWWKWWWK.........",
    "..........KWWWKWWWKWWWKKK.......",
    "..........KWWWKWWWKWWWKWWK......",
    "..........KWWWKWWWKWWWKWWK......",
    ".....KKK..KWWWKWWWKWWWKWWK......",
    "....KWWWK.KWWWWWWWWWWWWWsK......",
    "....KWWWWKKWWWWWWWWWWWWWsK......",
    ".....KWWWWWWWWWWWWWWWWWWsK......",
    "......KWWWWWWWWWWWWWWWWWsK......",
    ".......KWWWWWWWWWWWWWWWWsK......",
    "........KWWWWWWWWWWWWWWWsK......",
    ".........KWWWWWWWWWWWWWWsK......",
    "..........KWWWWWWWWWWWWsK.......",
    "..........KWWWWWWWWWWWWsK.......",
    "...........KWWWWWWWWWWsK........",
    "...........KKKKKKKKKKKKK........",
    "...........KsssssssssdK.........",
    "...........KsssssssssdK.........",
    "...........KKKKKKKKKKKK.........",
    "................................",
    "................................",
    "................................",
])


# --------------------------------------------------------------------------

BUTTONS = [
    ('EDITER', PENCIL),
    ('DISQUE_V', FLOPPY_GREEN),
    ('DISQUE_B', FLOPPY_BLUE),
    ('RECHERCHE', MAGNIFIER),
]


HICOLOR_SIZES = (16, 32, 48, 64, 128, 256)


def hicolor_files():
    """The program icon for the desktop's icon theme, by path in the theme."""
    files = {}
    for size in HICOLOR_SIZES:
        pic = icon16() if size == 16 else enlarged(icon32(), size)
        files['%dx%d/apps/noctilog.png' % (size, size)] = png_bytes(pic)
    files['scalable/apps/noctilog.svg'] = svg_bytes(icon32())
    return files


def write_hicolor(out_dir):
    for name, data in hicolor_files().items():
        path = os.path.join(out_dir, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'wb') as f:
            f.write(data)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == '--hicolor':
        write_hicolor(sys.argv[2])
        return
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else \
        os.path.join(here, '..', 'noctilog', 'res')
    os.makedirs(out_dir, exist_ok=True)

    files = {}
    files['noctilog.ico'] = ico_bytes([icon32(), icon16()])
    for caption, glyph in BUTTONS:
        states = button_states(glyph)
        for suffix in 'UDFX':
            files['%s%s.bmp' % (caption, suffix)] = bmp_bytes(states[suffix])
    files['hand.png'] = png_bytes(HAND)

    qrc = ['<!DOCTYPE RCC>', '<RCC version="1.0">', '<qresource prefix="/res">']
    qrc += ['    <file>%s</file>' % name for name in files]
    qrc += ['</qresource>', '</RCC>', '']
    files['resources.qrc'] = '\n'.join(qrc).encode('ascii')

    for name, data in files.items():
        with open(os.path.join(out_dir, name), 'wb') as f:
            f.write(data)
        print('wrote %s (%d bytes)' % (name, len(data)))


if __name__ == '__main__':
    main()
