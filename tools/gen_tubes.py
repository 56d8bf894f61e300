#!/usr/bin/python3
"""Render GlimClock's numeral-tube artwork, program icon and About box pictures.

C XPM files are embedded in the program; the icon is also written as PNG files
in the hicolor theme's layout for installation. tools/gen_winres.py makes the
Windows resources from the same pictures: run it too after a change here.

Run from the repository root:
    /usr/bin/python3 tools/gen_tubes.py            # (re)write resources/
    /usr/bin/python3 tools/gen_tubes.py --check    # fail if committed files are stale
    /usr/bin/python3 tools/gen_tubes.py --sheet /tmp/sheet.png
"""

import argparse
import filecmp
import io
import math
import os
import sys
import tempfile

import numpy as np
from PIL import Image

SS = 8  # supersampling factor

TUBE_W, TUBE_H = 45, 64
LAMP_W = 20

# Front-to-back order of the cathodes inside the tube; deeper ones look smaller.
STACK = [1, 7, 4, 2, 6, 0, 9, 5, 3, 8]


def srgb_to_linear(hexcol):
    c = np.array([int(hexcol[i:i + 2], 16) / 255.0 for i in (1, 3, 5)])
    return np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)


def linear_to_srgb(x):
    x = np.clip(x, 0.0, 1.0)
    return np.where(x <= 0.0031308, x * 12.92, 1.055 * np.power(x, 1 / 2.4) - 0.055)


# ---------------------------------------------------------------- numeral paths
# Glyph units: height 1 (y from -0.5 top to +0.5 bottom, y down), x centred.

def _arc(cx, cy, rx, ry, a0, a1, step=2.0):
    n = max(2, int(abs(a1 - a0) / step) + 1)
    a = np.radians(np.linspace(a0, a1, n))
    return np.stack([cx + rx * np.cos(a), cy + ry * np.sin(a)], axis=1)


def _line(*pts, step=0.01):
    out = [np.array(pts[0], float)[None]]
    for p, q in zip(pts[:-1], pts[1:]):
        p, q = np.array(p, float), np.array(q, float)
        n = max(1, int(np.hypot(*(q - p)) / step))
        t = np.linspace(0, 1, n + 1)[1:, None]
        out.append(p + (q - p) * t)
    return np.concatenate(out)


def _bezier(p0, p1, p2, p3, n=60):
    t = np.linspace(0, 1, n)[:, None]
    p0, p1, p2, p3 = (np.array(p, float) for p in (p0, p1, p2, p3))
    return ((1 - t) ** 3 * p0 + 3 * (1 - t) ** 2 * t * p1
            + 3 * (1 - t) * t ** 2 * p2 + t ** 3 * p3)


def _join(*parts):
    return np.concatenate(parts)


def _six():
    loop = _arc(0.0, 0.215, 0.27, 0.285, 0, 360)
    stem = _bezier((0.20, -0.455), (0.02, -0.56), (-0.29, -0.42), (-0.27, 0.215))
    return [loop, stem]


def glyph(d):
    a = 0.28  # half width
    if d == 0:
        return [_arc(0, 0, a, 0.5, 0, 360)]
    if d == 1:
        return [_line((0.04, 0.5), (0.04, -0.5), (-0.11, -0.37))]
    if d == 2:
        top = _arc(0.0, -0.245, 0.265, 0.255, 195, 380)
        end = top[-1]
        tail = _bezier(end, (end[0] - 0.05, end[1] + 0.17), (-0.20, 0.30), (-0.28, 0.5))
        return [_join(top, tail, _line((-0.28, 0.5), (a, 0.5)))]
    if d == 3:
        top = _arc(-0.005, -0.265, 0.235, 0.235, 200, 450)
        bot = _arc(0.0, 0.225, a, 0.275, 270, 520)
        return [top, bot]
    if d == 4:
        return [_line((0.12, 0.5), (0.12, -0.5), (-0.28, 0.20), (a, 0.20))]
    if d == 5:
        bowl = _arc(0.0, 0.205, a, 0.295, 236, 515)
        return [_join(_line((0.26, -0.5), (-0.19, -0.5), tuple(bowl[0])), bowl)]
    if d == 6:
        return _six()
    if d == 7:
        return [_join(_line((-a, -0.5), (a, -0.5)),
                      _bezier((a, -0.5), (0.12, -0.22), (-0.04, 0.12), (-0.07, 0.5)))]
    if d == 8:
        return [_arc(0.0, -0.265, 0.225, 0.235, 0, 360),
                _arc(0.0, 0.225, a, 0.275, 0, 360)]
    if d == 9:
        return [-p for p in _six()]
    raise ValueError(d)


# ------------------------------------------------------------------ raster ops

def distance_field(polys, w, h, rmax):
    """Distance to the nearest path point, exact within rmax of a path."""
    D = np.full((h, w), np.inf, np.float64)
    for poly in polys:
        for (x0, y0), (x1, y1) in zip(poly[:-1], poly[1:]):
            xa = max(int(math.floor(min(x0, x1) - rmax)), 0)
            xb = min(int(math.ceil(max(x0, x1) + rmax)) + 1, w)
            ya = max(int(math.floor(min(y0, y1) - rmax)), 0)
            yb = min(int(math.ceil(max(y0, y1) + rmax)) + 1, h)
            if xa >= xb or ya >= yb:
                continue
            ys, xs = np.mgrid[ya:yb, xa:xb] + 0.5
            dx, dy = x1 - x0, y1 - y0
            l2 = dx * dx + dy * dy
            if l2 > 0:
                t = np.clip(((xs - x0) * dx + (ys - y0) * dy) / l2, 0, 1)
            else:
                t = 0.0
            d = np.hypot(xs - x0 - t * dx, ys - y0 - t * dy)
            np.minimum(D[ya:yb, xa:xb], d, out=D[ya:yb, xa:xb])
    return D


def wire(D, r):
    return np.clip(r + 0.5 - D, 0.0, 1.0)


def blur(img, sigma):
    """Gaussian blur with zero outside the frame (light leaves the picture)."""
    h, w = img.shape
    pad = int(3 * sigma) + 2
    H, W = h + 2 * pad, w + 2 * pad
    buf = np.zeros((H, W))
    buf[pad:pad + h, pad:pad + w] = img
    fy = np.fft.fftfreq(H)[:, None]
    fx = np.fft.rfftfreq(W)[None, :]
    g = np.exp(-2 * (math.pi * sigma) ** 2 * (fx * fx + fy * fy))
    out = np.fft.irfft2(np.fft.rfft2(buf) * g, s=(H, W))
    return np.maximum(out[pad:pad + h, pad:pad + w], 0.0)


def hex_mesh(w, h, pitch, half_width, phase=(0.0, 0.0)):
    """Coverage of a hexagonal wire grid (1 on the wire)."""
    ys, xs = np.mgrid[0:h, 0:w] + 0.5
    px = (xs + phase[0]) / pitch
    py = (ys + phase[1]) / pitch
    s3 = math.sqrt(3)
    ax = np.mod(px, 1.0) - 0.5
    ay = np.mod(py, s3) - s3 / 2
    bx = np.mod(px - 0.5, 1.0) - 0.5
    by = np.mod(py - s3 / 2, s3) - s3 / 2
    near_a = ax * ax + ay * ay < bx * bx + by * by
    gx = np.abs(np.where(near_a, ax, bx))
    gy = np.abs(np.where(near_a, ay, by))
    edge = (0.5 - np.maximum(gx, 0.5 * gx + s3 / 2 * gy)) * pitch
    return np.clip(half_width + 0.5 - edge, 0.0, 1.0)


# ------------------------------------------------------------------- the scene

GLASS_DEEP = srgb_to_linear("#070504")
GLASS_RIM = srgb_to_linear("#2a2420")
WIRE_DARK = srgb_to_linear("#3a3028")
MESH_COL = srgb_to_linear("#2b2622")
GLOW_CORE = np.array([1.0, 0.55, 0.15])
GLOW_HALO = np.array([1.0, 0.26, 0.018])
GLOW_WIDE = np.array([1.0, 0.16, 0.010])


def glass(w, h):
    """Front view of a dark glass cylinder: bright rims, dark middle, domed top."""
    ys, xs = np.mgrid[0:h, 0:w] + 0.5
    u = (xs / w) * 2 - 1
    v = ys / h
    rim = np.clip(np.abs(u), 0, 1) ** 10
    body = GLASS_DEEP[None, None, :] * (1.0 + 0.6 * (1 - np.abs(u) ** 2))[..., None] * 0.7
    img = body + rim[..., None] * GLASS_RIM[None, None, :]
    # the dome: the envelope closes above the top ~7 %, seen as a brighter curved edge
    dome_y = 0.075 * (1 - np.sqrt(np.clip(1 - u * u, 0, 1)))
    dome = np.exp(-((v - dome_y) / 0.012) ** 2) * (0.35 + 0.65 * np.abs(u) ** 2)
    img += dome[..., None] * GLASS_RIM[None, None, :] * 0.9
    above = np.clip((dome_y - v) / 0.01, 0, 1)
    img *= (1 - 0.6 * above)[..., None]
    # the base sits in shadow
    img *= (1 - 0.55 * np.clip((v - 0.9) / 0.1, 0, 1) ** 1.5)[..., None]
    return img


def reflection(w, h):
    """Soft vertical streak of a window reflected on the left of the glass."""
    ys, xs = np.mgrid[0:h, 0:w] + 0.5
    u = (xs / w) * 2 - 1
    v = ys / h
    across = np.exp(-((u + 0.60) / 0.10) ** 4) * 0.055 + np.exp(-((u - 0.72) / 0.05) ** 2) * 0.012
    along = np.clip(v / 0.18, 0, 1) * np.clip((1 - v) / 0.25, 0, 1)
    along = along * along * (3 - 2 * along)
    return (across * along)[..., None] * np.array([0.85, 0.9, 1.0])[None, None, :]


class Scene:
    def __init__(self, w, h, glyph_h, wire_r, lit_r, cx=None, cy=None, mesh=True, cathodes=True,
                 ss=SS):
        SS = self.ss = ss
        self.w, self.h = w * SS, h * SS
        self.glyph_h = glyph_h * SS
        self.wire_r = wire_r * SS
        self.lit_r = lit_r * SS
        self.cx = (cx if cx is not None else w / 2) * SS
        self.cy = (cy if cy is not None else h / 2) * SS
        self.mesh = mesh
        self.cathodes = cathodes
        self._dist = {}

    def digit_dist(self, d):
        if d not in self._dist:
            depth = STACK.index(d)
            scale = self.glyph_h * (1.0 - 0.007 * depth)
            polys = [p * scale + np.array([self.cx, self.cy]) for p in glyph(d)]
            self._dist[d] = distance_field(polys, self.w, self.h, self.lit_r + 4)
        return self._dist[d]

    def path_field(self, points, r):
        """Coverage of a wire along `points` (1x pixels) of radius r."""
        SS = self.ss
        poly = _line(*[(x * SS, y * SS) for x, y in points], step=0.5)
        return wire(distance_field([poly], self.w, self.h, r * SS + 4), r * SS)

    def render(self, lit, dots=(), gain=1.0, glows=(), wires=()):
        """lit: digits glowing; dots: (x, y, r) glowing points in 1x pixels;
        glows: (points, r) glowing paths and wires: (points, r) dark ones.

        gain < 1 keeps many overlapping wires from burning out to white."""
        SS = self.ss
        w, h = self.w, self.h
        base = glass(w, h)

        lit_core = np.zeros((h, w))
        for d in lit:
            lit_core = np.maximum(lit_core, wire(self.digit_dist(d), self.lit_r))
        for (x, y, r) in dots:
            Dd = distance_field([np.array([[x * SS, y * SS]] * 2)], w, h, r * SS + 4)
            lit_core = np.maximum(lit_core, wire(Dd, r * SS))
        for (points, r) in glows:
            lit_core = np.maximum(lit_core, self.path_field(points, r))

        hs = self.glyph_h
        near = blur(lit_core, 0.030 * hs)
        mid = blur(lit_core, 0.085 * hs)
        wide = blur(lit_core, 0.30 * hs)
        ambient = wide * 2.0 + mid * 0.6

        # cathodes that are not lit, in stacking order; those in front of a lit one shade it
        front_lit = min((STACK.index(d) for d in lit), default=len(STACK))
        behind = np.zeros((h, w))
        infront = np.zeros((h, w))
        for d in STACK:
            if d in lit or not self.cathodes:
                continue
            m = wire(self.digit_dist(d), self.wire_r)
            if STACK.index(d) < front_lit:
                infront = np.maximum(infront, m)
            else:
                behind = np.maximum(behind, m)
        for (points, r) in wires:
            behind = np.maximum(behind, self.path_field(points, r))
        unlit_col = WIRE_DARK[None, None, :] + ambient[..., None] * GLOW_WIDE * 0.25
        img = base * (1 - behind[..., None]) + behind[..., None] * unlit_col

        light = (lit_core[..., None] * GLOW_CORE * 2.2 * (0.4 + 0.6 * gain)
                 + near[..., None] * GLOW_HALO * 2.2 * gain
                 + mid[..., None] * GLOW_HALO * 1.2 * gain
                 + wide[..., None] * GLOW_WIDE * 0.55 * gain)
        img = img + light
        k = 0.45 * infront[..., None]
        img = img * (1 - k) + k * unlit_col

        if self.mesh:
            pitch = 4.4 * SS
            mesh = hex_mesh(w, h, pitch, 0.30 * SS, phase=(0.27 * pitch, 0.0))
            ys = (np.mgrid[0:h, 0:w][0] + 0.5) / h
            xs = (np.mgrid[0:h, 0:w][1] + 0.5) / w
            extent = (np.clip((ys - 0.08) / 0.03, 0, 1) * np.clip((0.95 - ys) / 0.03, 0, 1)
                      * np.clip((1 - np.abs(xs * 2 - 1)) / 0.12, 0, 1))
            mesh *= extent
            mcol = MESH_COL[None, None, :] * 0.55 + ambient[..., None] * GLOW_WIDE * 0.30
            k = 0.32 * mesh[..., None]
            img = img * (1 - k) + k * mcol

        img = img + reflection(w, h)
        # film-like shoulder: hot cores saturate toward yellow-white
        img = 1 - np.exp(-img * 1.25)
        return linear_to_srgb(img)


def downsample(img, w, h):
    chans = []
    for c in range(3):
        im = Image.fromarray((img[..., c] * 255.0).astype(np.float32), mode="F")
        chans.append(np.asarray(im.resize((w, h), Image.Resampling.LANCZOS)))
    return np.clip(np.rint(np.stack(chans, axis=-1)), 0, 255).astype(np.uint8)


# ---------------------------------------------------------------- quantising

def quantise(rgb, max_colours=250):
    """Deterministic palette: median cut seed, refined by Lloyd iterations."""
    flat = rgb.reshape(-1, 3)
    uniq, inv = np.unique(flat, axis=0, return_inverse=True)
    inv = inv.reshape(-1)
    if len(uniq) <= max_colours:
        pal, idx = uniq.astype(np.float64), inv
    else:
        im = Image.fromarray(rgb, "RGB").quantize(
            colors=max_colours, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
        n = len(set(im.getdata()))
        pal = np.array(im.getpalette()[:3 * 256], np.float64).reshape(-1, 3)
        pal = pal[sorted(set(im.getdata()))][:n]
        pts = flat.astype(np.float64)
        wts = np.array([1.0, 1.2, 0.8])  # green matters most to the eye
        for _ in range(12):
            d = (((pts[:, None, :] - pal[None, :, :]) * wts) ** 2).sum(-1)
            idx = d.argmin(1)
            for j in range(len(pal)):
                sel = idx == j
                if sel.any():
                    pal[j] = pts[sel].mean(0)
        pal = np.rint(pal)
        d = (((pts[:, None, :] - pal[None, :, :]) * wts) ** 2).sum(-1)
        idx = d.argmin(1)
    pal = np.clip(np.rint(pal), 0, 255).astype(np.uint8)
    # collapse duplicates/unused and sort so the file is stable and diff-friendly
    out = pal[idx]
    uniq, inv = np.unique(out, axis=0, return_inverse=True)
    luma = uniq.astype(np.int64) @ np.array([299, 587, 114])
    order = np.lexsort((uniq[:, 2], uniq[:, 1], uniq[:, 0], luma))
    rank = np.empty_like(order)
    rank[order] = np.arange(len(order))
    return uniq[order], rank[inv.reshape(-1)].reshape(rgb.shape[:2])


CODE_CHARS = ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
              ".,:;-+=*#@$%&")  # no quote, backslash or '?', so no C escapes or trigraphs


def palette_image(rgb, alpha=None):
    """(palette, index image, transparent pixels) of a picture as XPM holds it:
    pixels under half covered are transparent."""
    clear = np.zeros(rgb.shape[:2], bool) if alpha is None else alpha < 128
    if clear.any() and not clear.all():
        # transparent pixels take an opaque one's colour, so they cost no palette entry
        rgb = rgb.copy()
        rgb[clear] = rgb[~clear][0]
    pal, idx = quantise(rgb)
    return pal, idx, clear


def xpm_text(name, rgb, alpha=None):
    """alpha: pixels under half covered are written transparent ("None")."""
    pal, idx, clear = palette_image(rgb, alpha)
    n = len(CODE_CHARS)
    codes = [CODE_CHARS[i // n] + CODE_CHARS[i % n] for i in range(len(pal))]
    h, w = idx.shape
    ncol = len(pal) + (1 if clear.any() else 0)
    lines = ["/* XPM */", "static const char *const %s_xpm[] = {" % name,
             '"%d %d %d 2",' % (w, h, ncol)]
    if clear.any():
        lines.append('"   c None",')
    lines += ['"%s c #%02X%02X%02X",' % (c, *p) for c, p in zip(codes, pal)]
    rows = ['"%s"' % "".join("  " if t else codes[i] for i, t in zip(row, trow))
            for row, trow in zip(idx, clear)]
    lines += [r + "," for r in rows[:-1]] + [rows[-1], "};", ""]
    return "\n".join(lines), len(pal)


# ------------------------------------------------------------------- outputs

def tube_scene():
    return Scene(TUBE_W, TUBE_H, glyph_h=0.735 * TUBE_H, wire_r=0.55, lit_r=1.05,
                 cy=TUBE_H * 0.515)


def lamp_scene():
    return Scene(LAMP_W, TUBE_H, glyph_h=0.735 * TUBE_H, wire_r=0.55, lit_r=1.05,
                 cathodes=False)


def render_all():
    """Returns {relative path: (array name, RGB uint8 image)}."""
    out = {}
    ts = tube_scene()
    for d in range(10):
        out["resources/tubes/tube_digit%d.xpm" % d] = downsample(
            ts.render([d]), TUBE_W, TUBE_H)
    out["resources/tubes/tube_alllit.xpm"] = downsample(ts.render(list(range(10)), gain=0.35), TUBE_W, TUBE_H)
    ls = lamp_scene()
    r = 2.4
    out["resources/tubes/tube_colon.xpm"] = downsample(
        ls.render([], dots=[(LAMP_W / 2, TUBE_H * 0.35, r), (LAMP_W / 2, TUBE_H * 0.65, r)]),
        LAMP_W, TUBE_H)
    out["resources/tubes/tube_point.xpm"] = downsample(
        ls.render([], dots=[(LAMP_W / 2, TUBE_H * 0.80, r)]), LAMP_W, TUBE_H)
    # no digit lit: the hours' tens of a 12-hour clock before ten
    out["resources/tubes/tube_dark.xpm"] = downsample(ts.render([]), TUBE_W, TUBE_H)
    for lit, name in ((True, "tube_pmlit"), (False, "tube_pmdark")):
        out["resources/tubes/%s.xpm" % name] = downsample(render_pm_lamp(ls, lit), LAMP_W, TUBE_H)
    for rel, item in render_about().items():
        out[rel] = item
    for size in ICON_SIZES:
        rgb, alpha = render_icon(size)
        if size in XPM_ICON_SIZES:
            out["resources/icons/programicon%d.xpm" % size] = (rgb, alpha)
        out["resources/icons/hicolor/%dx%d/apps/glimclock.png" % (size, size)] = (rgb, alpha)
    return out


def render_pm_lamp(scene, lit):
    """A small neon lamp high in the glass, lit in the afternoon: a short
    glowing rod between two leads that run down to the base. Unlit, the rod
    and the leads show as dark wire."""
    cx = LAMP_W / 2
    rod = ([(cx, TUBE_H * 0.20), (cx, TUBE_H * 0.32)], 2.3)
    leads = [([(cx + dx, TUBE_H * y0), (cx + dx, TUBE_H * 0.93)], 0.45)
             for dx, y0 in ((-2.6, 0.24), (2.6, 0.28))]
    # the bulb around the rod: a faint glass outline
    bulb = [(cx - 4.6, TUBE_H * 0.40), (cx - 4.6, TUBE_H * 0.17), (cx - 2.2, TUBE_H * 0.12),
            (cx + 2.2, TUBE_H * 0.12), (cx + 4.6, TUBE_H * 0.17), (cx + 4.6, TUBE_H * 0.40)]
    wires = leads + [(bulb, 0.35)]
    if lit:
        return scene.render([], glows=[rod], wires=wires)
    return scene.render([], wires=wires + [rod])


ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
XPM_ICON_SIZES = (16, 24, 32, 48, 64, 128)


def render_icon(size):
    """One tube showing a 3 on a transparent ground: (RGB uint8, alpha uint8)."""
    # a heavier wire than the clock's tubes, so it still reads at 16 px; big
    # sizes need less supersampling to stay smooth
    ss = max(2, min(SS, 512 // size))
    tw = size * 0.70
    sc = Scene(size, size, glyph_h=0.62 * size, wire_r=0.025 * size, lit_r=0.050 * size,
               cy=size * 0.54, mesh=False, ss=ss)
    img = sc.render([3])
    W = H = size * ss
    ys, xs = np.mgrid[0:H, 0:W] + 0.5
    # the tube's silhouette: a round-topped glass envelope
    cx = W / 2
    half = tw * ss / 2
    top = size * ss * 0.04 + half
    inside = np.where(ys < top,
                      half - np.hypot(xs - cx, (ys - top) * 1.0),
                      half - np.abs(xs - cx))
    inside = np.minimum(inside, size * ss * 0.97 - ys)
    m = np.clip(inside / (0.6 * ss) + 0.5, 0, 1)
    edge = np.exp(-(inside / (0.9 * ss)) ** 2)[..., None] * 0.35
    img = np.clip(img + edge * np.array([0.55, 0.45, 0.38]), 0, 1)
    return downsample(img, size, size), downsample_alpha(m, size, size)


def downsample_alpha(a, w, h):
    im = Image.fromarray((a * 255.0).astype(np.float32), mode="F")
    return np.clip(np.rint(np.asarray(im.resize((w, h), Image.Resampling.BOX))), 0, 255).astype(np.uint8)


# ------------------------------------------------------------ About box art

ABOUT_W, ABOUT_H = 33, 211
ABOUT_TOP = "#4277cc"     # lighter blue
ABOUT_BOTTOM = "#030a26"  # dark navy


def about_gradient(rows):
    """sRGB colour (0..1) of the About background at each of `rows` heights."""
    t = (np.arange(rows) + 0.5) / rows
    # eased so the lower two thirds, where the blue and green texts stand, are dark
    t = 1 - (1 - t) ** 1.8
    top = srgb_to_linear(ABOUT_TOP)
    bottom = srgb_to_linear(ABOUT_BOTTOM)
    lin = top[None, :] * (1 - t[:, None]) + bottom[None, :] * t[:, None]
    return linear_to_srgb(lin)


def over_background(rgb, alpha, y0, y1):
    """Composites a picture over the gradient rows it stands on in the dialog
    (y0..y1 as fractions of the dialog's height), so its soft edges blend in;
    pixels under half covered become transparent."""
    h = rgb.shape[0]
    grad = about_gradient(1000)
    rows = grad[np.clip(np.rint(np.linspace(y0, y1, h) * 999).astype(int), 0, 999)]
    a = alpha.astype(np.float64)[..., None] / 255.0
    out = rgb.astype(np.float64) / 255.0 * a + rows[:, None, :] * (1 - a)
    return np.clip(np.rint(out * 255.0), 0, 255).astype(np.uint8), alpha


def render_vendor_logo(w=60, h=62, ss=SS):
    """Korvel Software's mark: a K inside a ring, lit from the top left."""
    W, H = w * ss, h * ss
    u = ss * w / 60.0  # one pixel of the 60-pixel mark, so every size is the same drawing
    ys, xs = np.mgrid[0:H, 0:W] + 0.5
    cx, cy = W / 2, H / 2
    r = min(W, H) / 2 - 1.5 * u
    dist = np.hypot(xs - cx, ys - cy)
    disc = np.clip((r - dist) / ss + 0.5, 0, 1)
    ring_w = 0.11 * r
    ring = np.clip((ring_w / 2 - np.abs(dist - (r - ring_w / 2 - 0.5 * u))) / ss + 0.5, 0, 1)

    k = 0.52 * r  # the letter's half height
    kx = cx - 0.12 * r
    strokes = [
        np.array([[kx - 0.42 * k, cy - k], [kx - 0.42 * k, cy + k]]),
        np.array([[kx + 0.62 * k, cy - k], [kx - 0.30 * k, cy + 0.10 * k]]),
        np.array([[kx + 0.02 * k, cy - 0.22 * k], [kx + 0.70 * k, cy + k]]),
    ]
    letter = wire(distance_field([_line(*s, step=0.5) for s in strokes], W, H, 0.2 * k + 4), 0.17 * k)
    # the ends of the strokes are cut square by the ring's inner space
    letter *= np.clip((r - ring_w - 1.5 * u - dist) / ss + 0.5, 0, 1)

    shade = np.clip(0.5 + ((cx - xs) + (cy - ys)) / (2.4 * r), 0, 1)[..., None]
    face_top = srgb_to_linear("#17325f")
    face_bottom = srgb_to_linear("#07122b")
    face = face_bottom[None, None, :] * (1 - shade) + face_top[None, None, :] * shade
    ring_col = (srgb_to_linear("#1a7fe0")[None, None, :] * (1 - shade)
                + srgb_to_linear("#8fd8ff")[None, None, :] * shade)
    letter_col = (srgb_to_linear("#b9e4ff")[None, None, :] * (1 - shade)
                  + srgb_to_linear("#ffffff")[None, None, :] * shade)
    img = face
    img = img * (1 - ring[..., None]) + ring_col * ring[..., None]
    img = img * (1 - letter[..., None]) + letter_col * letter[..., None]
    return downsample(linear_to_srgb(img), w, h), downsample_alpha(disc, w, h)


def render_about():
    out = {}
    grad = np.clip(np.rint(about_gradient(ABOUT_H) * 255.0), 0, 255).astype(np.uint8)
    out["resources/about/aboutback.xpm"] = np.repeat(grad[:, None, :], ABOUT_W, axis=1)
    # where the two pictures stand in the dialog, as fractions of its height
    # each picture also at twice its size, for displays scaled 2x
    for scale, suffix in ((1, ""), (2, "_2x")):
        out["resources/about/programiconbmp%s.xpm" % suffix] = over_background(
            *render_icon(32 * scale), 0.04, 0.15)
        out["resources/about/vendorlogo%s.xpm" % suffix] = over_background(
            *render_vendor_logo(60 * scale, 62 * scale), 0.27, 0.47)
    return out


def split(item):
    return item if isinstance(item, tuple) else (item, None)


def png_bytes(rgb, alpha=None):
    a = np.full(rgb.shape[:2], 255, np.uint8) if alpha is None else alpha
    buf = io.BytesIO()
    Image.fromarray(np.dstack([rgb, a]), "RGBA").save(buf, format="PNG", compress_level=9)
    return buf.getvalue()


def write_all(root, images):
    counts = {}
    for rel, item in images.items():
        rgb, alpha = split(item)
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if rel.endswith(".png"):
            with open(path, "wb") as f:
                f.write(png_bytes(rgb, alpha))
            counts[rel] = 0
            continue
        name = os.path.splitext(os.path.basename(rel))[0]
        text, n = xpm_text(name, rgb, alpha)
        with open(path, "w", newline="\n") as f:
            f.write(text)
        counts[rel] = n
    return counts


def contact_sheet(images, path):
    def get(k):
        return images["resources/tubes/%s.xpm" % k]
    seq = ["tube_digit1", "tube_digit2", "tube_colon", "tube_digit3", "tube_digit4",
           "tube_colon", "tube_digit5", "tube_digit6", "tube_point", "tube_digit7",
           "tube_digit8", "tube_digit9", "tube_digit0", "tube_alllit", "tube_dark",
           "tube_pmdark", "tube_pmlit"]
    rows = []
    for scale in (1, 4):
        tiles = [np.asarray(Image.fromarray(get(k)).resize(
            (get(k).shape[1] * scale, TUBE_H * scale), Image.Resampling.BICUBIC)) for k in seq]
        rows.append(np.concatenate(tiles, axis=1))
    def flat(item):
        rgb, alpha = split(item)
        if alpha is None:
            return rgb
        a = alpha[..., None] / 255.0
        return np.rint(rgb * a + 90 * (1 - a)).astype(np.uint8)
    icon_row = [flat(images["resources/icons/hicolor/%dx%d/apps/glimclock.png" % (n, n)])
                for n in ICON_SIZES]
    back = np.asarray(Image.fromarray(images["resources/about/aboutback.xpm"]).resize(
        (ABOUT_W * 10, ABOUT_H * 2), Image.Resampling.NEAREST))
    about_row = [back, flat(images["resources/about/programiconbmp.xpm"]),
                 flat(images["resources/about/vendorlogo.xpm"])]
    width = max(max(r.shape[1] for r in rows), sum(i.shape[1] + 10 for i in icon_row))
    sheet = np.full((TUBE_H * 5 + 256 + ABOUT_H * 2 + 50, width, 3), 90, np.uint8)
    y = 10
    for r in rows:
        sheet[y:y + r.shape[0], :r.shape[1]] = r
        y += r.shape[0] + 10
    for row in (icon_row, about_row):
        x = 10
        for ic in row:
            sheet[y:y + ic.shape[0], x:x + ic.shape[1]] = ic
            x += ic.shape[1] + 10
        y += max(ic.shape[0] for ic in row) + 10
    Image.fromarray(sheet).save(path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true",
                    help="regenerate into a temp dir and compare with the committed files")
    ap.add_argument("--sheet", metavar="PATH", help="also write a PNG contact sheet")
    args = ap.parse_args()
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    images = render_all()
    if args.sheet:
        contact_sheet(images, args.sheet)
    if args.check:
        with tempfile.TemporaryDirectory() as tmp:
            write_all(tmp, images)
            stale = [rel for rel in sorted(images)
                     if not os.path.exists(os.path.join(root, rel))
                     or not filecmp.cmp(os.path.join(tmp, rel), os.path.join(root, rel), shallow=False)]
        for rel in stale:
            print("stale: %s" % rel, file=sys.stderr)
        return 1 if stale else 0
    for rel, n in sorted(write_all(root, images).items()):
        print("%-40s %3d colours" % (rel, n))
    return 0


if __name__ == "__main__":
    sys.exit(main())
