#!/usr/bin/python3
"""Holds GlimClock's Windows resources against the artwork they are made from.

  check_resources.py static RC VERSION [-I DIR]...
      windres compiles the configured resource script into an object, as the
      Windows build does; the resources are read back from that object.
  check_resources.py wine RC VERSION [EXE] [-I DIR]...
      the same questions asked of Windows itself, under Wine in a throwaway
      prefix: a probe linked with the resources loads them with the calls the
      program and the shell make. With EXE, the probe also reads that
      program's resources (the real glimclock.exe).

RC is the .rc that cmake/WindowsResources.cmake configured; VERSION the
project's version. Without -I (the wxMSW headers) the toolkit's own
resources are left out. Needs x86_64-w64-mingw32-windres (and -gcc and wine
for the wine mode), python3-numpy and python3-pil.
"""

import argparse
import glob
import io
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

import numpy as np
from PIL import Image

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WINDRES = "x86_64-w64-mingw32-windres"
ICON_SIZES = (16, 20, 24, 32, 40, 48, 64, 128, 256)
RT_ICON, RT_BITMAP, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 2, 14, 16, 24

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL: " + what, file=sys.stderr)
    return ok


# ---------------------------------------------------------------- the artwork

def read_xpm(path):
    """(RGB array, transparent mask) of one of the program's XPM files."""
    with open(path) as f:
        strings = re.findall(r'"([^"]*)"', f.read())
    w, h, ncolours, cpp = map(int, strings[0].split())
    colours = {}
    for line in strings[1:1 + ncolours]:
        code, rest = line[:cpp], line[cpp:].split()
        value = rest[rest.index("c") + 1]
        colours[code] = None if value == "None" else tuple(bytes.fromhex(value[1:]))
    rgb = np.zeros((h, w, 3), np.uint8)
    clear = np.zeros((h, w), bool)
    for y, row in enumerate(strings[1 + ncolours:1 + ncolours + h]):
        for x in range(w):
            c = colours[row[x * cpp:(x + 1) * cpp]]
            if c is None:
                clear[y, x] = True
            else:
                rgb[y, x] = c
    return rgb, clear


def expected_bitmaps():
    """Resource name -> XPM picture, for every picture the program embeds as XPM
    and loads by name on Windows: the tubes and the About box's pictures."""
    out = {}
    for path in sorted(glob.glob(os.path.join(SOURCE, "resources", "tubes", "*.xpm"))
                       + glob.glob(os.path.join(SOURCE, "resources", "about", "*.xpm"))):
        out[os.path.splitext(os.path.basename(path))[0].upper()] = read_xpm(path)
    return out


def hicolor(size):
    path = os.path.join(SOURCE, "resources", "icons", "hicolor", "%dx%d" % (size, size), "apps", "glimclock.png")
    return path if os.path.exists(path) else None


def rgba_of_png(data):
    return np.asarray(Image.open(io.BytesIO(data)).convert("RGBA"))


PROGRAM_TEXTS = {"name": "GlimClock", "vendor": "Korvel Software",
                 "copyright": "Copyright \u00a9 2026 Korvel Software"}


def c_literal(text):
    return "".join(c if ord(c) < 128 else "".join("\\x%02X" % b for b in c.encode("utf-8")) for c in text)


def check_texts_are_the_programs():
    """The texts above must be what the program itself says: each stands as a
    C literal in its sources."""
    sources = ""
    for rel in ("src/common/logic/ProgramIdentity.cpp", "src/common/ProgramText.cpp"):
        with open(os.path.join(SOURCE, rel), encoding="utf-8") as f:
            sources += f.read()
    for key, text in PROGRAM_TEXTS.items():
        check('"%s"' % c_literal(text) in sources,
              "the program no longer says %r (%s): remake the resources with tools/gen_winres.py "
              "and update this test" % (text, key))


# ------------------------------------------------------------ resource files

def read_res(path):
    """[(type, name, data)] of a .res file; names and types are ints or
    upper-case strings, as Windows compares them."""
    def ident(buf, pos):
        if struct.unpack_from("<H", buf, pos)[0] == 0xFFFF:
            return struct.unpack_from("<H", buf, pos + 2)[0], pos + 4
        end = pos
        while struct.unpack_from("<H", buf, end)[0]:
            end += 2
        return buf[pos:end].decode("utf-16-le").upper(), end + 2

    with open(path, "rb") as f:
        buf = f.read()
    out, pos = [], 0
    while pos + 8 <= len(buf):
        size, header = struct.unpack_from("<II", buf, pos)
        rtype, p = ident(buf, pos + 8)
        name, _ = ident(buf, p)
        data = buf[pos + header:pos + header + size]
        if size or rtype:
            out.append((rtype, name, data))
        pos += header + ((size + 3) & ~3)
    return out


def icon_entry_pixels(data):
    """(format, side, RGBA) of one RT_ICON image."""
    if data[:8] == b"\x89PNG\r\n\x1a\n":
        rgba = rgba_of_png(data)
        return "png", rgba.shape[1], rgba
    size, w, h2, planes, bpp, compression = struct.unpack_from("<IiiHHI", data)
    if not check(bpp == 32 and compression == 0 and h2 == 2 * w,
                 "icon image of %d px is %d-bit, compression %d, height %d" % (w, bpp, compression, h2)):
        return "bmp", w, None
    colour = np.frombuffer(data, np.uint8, w * w * 4, size).reshape(w, w, 4)[::-1]
    rgba = colour[..., [2, 1, 0, 3]]
    stride = ((w + 31) // 32) * 4
    mask_rows = np.frombuffer(data, np.uint8, stride * w, size + w * w * 4).reshape(w, stride)[::-1]
    mask = np.unpackbits(mask_rows, axis=1)[:, :w].astype(bool)
    # whoever draws with the mask alone must see the same outline
    check((mask == (rgba[..., 3] < 128)).all(), "the %d px icon's mask is not its alpha's outline" % w)
    return "bmp", w, rgba


def check_icon_pixels(size, rgba, label):
    ref = hicolor(size)
    if ref:
        want = np.asarray(Image.open(ref).convert("RGBA"))
        if check(rgba.shape == want.shape, "%s: %d px icon is %s" % (label, size, rgba.shape)):
            check((rgba == want).all(), "%s: the %d px icon differs from the hicolor icon" % (label, size))
        return
    # no hicolor picture of this size: it must be the same drawing as the next
    # larger one, seen smaller
    larger = min(s for s in ICON_SIZES if s > size and hicolor(s))
    want = np.asarray(Image.open(hicolor(larger)).convert("RGBA").resize((size, size), Image.Resampling.BOX))
    a = rgba[..., 3:] / 255.0
    b = want[..., 3:] / 255.0
    alpha_diff = np.abs(a - b).mean()
    colour_diff = np.abs(rgba[..., :3] * a - want[..., :3] * b).mean() / 255.0
    check(alpha_diff < 0.06 and colour_diff < 0.06 and 0 < (rgba[..., 3] == 0).sum() < size * size,
          "%s: the %d px icon is not the %d px drawing at its size (alpha %.3f, colour %.3f)"
          % (label, size, larger, alpha_diff, colour_diff))


def check_bitmap_pixels(name, rgb, want, label):
    want_rgb, clear = want
    if not check(rgb.shape == want_rgb.shape,
                 "%s: bitmap %s is %s, its XPM %s" % (label, name, rgb.shape, want_rgb.shape)):
        return
    wrong = ((rgb != want_rgb).any(axis=-1) & ~clear).sum()
    check(wrong == 0, "%s: bitmap %s differs from its XPM in %d pixels" % (label, name, wrong))


def version_quad(version):
    parts = [int(p) for p in version.split(".")]
    return tuple(parts + [0] * (4 - len(parts)))


NS = {"v1": "urn:schemas-microsoft-com:asm.v1", "v3": "urn:schemas-microsoft-com:asm.v3",
      "compat": "urn:schemas-microsoft-com:compatibility.v1",
      "ws05": "http://schemas.microsoft.com/SMI/2005/WindowsSettings",
      "ws16": "http://schemas.microsoft.com/SMI/2016/WindowsSettings"}


def check_manifest(data, version, label):
    """Windows ignores what stands in the wrong namespace, so each setting is
    looked up where Windows looks for it."""
    try:
        root = ET.fromstring(data)
    except ET.ParseError as e:
        check(False, "%s: the manifest is not XML: %s" % (label, e))
        return
    check(root.tag == "{%s}assembly" % NS["v1"] and root.get("manifestVersion") == "1.0",
          "%s: the manifest's root is %s" % (label, root.tag))
    own = root.find("v1:assemblyIdentity", NS)
    check(own is not None and own.get("version") == "%d.%d.%d.%d" % version_quad(version)
          and own.get("type") == "win32" and own.get("name"),
          "%s: the manifest's own identity is %s" % (label, own is not None and own.attrib))
    deps = [d.attrib for d in root.findall("v1:dependency/v1:dependentAssembly/v1:assemblyIdentity", NS)]
    check({"type": "win32", "name": "Microsoft.Windows.Common-Controls", "version": "6.0.0.0",
           "publicKeyToken": "6595b64144ccf1df"}.items() <= (deps[0].items() if deps else {}.items()),
          "%s: the manifest asks for the common controls %s" % (label, deps))
    levels = [e.get("level") for e in root.iter("{%s}requestedExecutionLevel" % NS["v3"])]
    check(levels == ["asInvoker"], "%s: execution levels %s" % (label, levels))
    oses = [e.get("Id") for e in root.findall("compat:compatibility/compat:application/compat:supportedOS", NS)]
    check("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}" in oses, "%s: supported systems %s" % (label, oses))
    settings = root.find("v3:application/v3:windowsSettings", NS)
    aware = settings.find("ws05:dpiAware", NS) if settings is not None else None
    awareness = settings.find("ws16:dpiAwareness", NS) if settings is not None else None
    check(aware is not None and aware.text.strip().lower() == "true/pm",
          "%s: dpiAware is %s" % (label, aware is not None and aware.text))
    # the first value this Windows knows wins
    check(awareness is not None and awareness.text.split(",")[0].strip().lower() == "permonitorv2",
          "%s: dpiAwareness is %s" % (label, awareness is not None and awareness.text))


def read_version_info(data):
    """(fixed file info tuple, {string: value}, translation) of an RT_VERSION."""
    def node(pos):
        length, vlen, vtype = struct.unpack_from("<HHH", data, pos)
        end = pos + length
        p = pos + 6
        k = p
        while struct.unpack_from("<H", data, k)[0]:
            k += 2
        key = data[p:k].decode("utf-16-le")
        p = (k + 2 + 3) & ~3
        vbytes = vlen * 2 if vtype == 1 else vlen
        value = data[p:p + vbytes]
        p = (p + vbytes + 3) & ~3
        children = []
        while p < end:
            child, p = node(p)
            children.append(child)
        return (key, vtype, value, children), (end + 3) & ~3

    (key, _, fixed, children), _ = node(0)
    sig, _, fms, fls, pms, pls, _, _, fos, ftype = struct.unpack_from("<10I", fixed)
    info = {"key": key, "signature": sig, "os": fos, "type": ftype,
            "file": (fms >> 16, fms & 0xFFFF, fls >> 16, fls & 0xFFFF),
            "product": (pms >> 16, pms & 0xFFFF, pls >> 16, pls & 0xFFFF)}
    strings, translation = {}, None
    for ckey, _, _, tables in children:
        if ckey == "StringFileInfo":
            for table_key, _, _, values in tables:
                for vkey, _, value, _ in values:
                    strings[(table_key.upper(), vkey)] = value.decode("utf-16-le").rstrip("\0")
        elif ckey == "VarFileInfo":
            for vkey, _, value, _ in tables:
                if vkey == "Translation":
                    translation = "%04x%04x" % struct.unpack_from("<HH", value)
    return info, strings, translation


def expected_strings(version):
    texts = PROGRAM_TEXTS
    return {"CompanyName": texts["vendor"], "FileDescription": texts["name"], "FileVersion": version,
            "InternalName": "glimclock", "LegalCopyright": texts["copyright"],
            "OriginalFilename": "glimclock.exe", "ProductName": texts["name"], "ProductVersion": version}


# --------------------------------------------------------------- static mode

def compile_rc(rc, obj, includes):
    cmd = [WINDRES, "-O", "coff", "-o", obj, rc]
    cmd += ["-I" + d for d in includes] or ["-DGLIMCLOCK_WITHOUT_WX_RC"]
    r = subprocess.run(cmd, capture_output=True, text=True)
    # windres warns of a second manifest or a clash of names and goes on
    check(r.returncode == 0 and not r.stderr.strip(), "windres: %s %s" % (r.returncode, r.stderr.strip()))
    return r.returncode == 0


def static(args, work):
    obj = os.path.join(work, "glimclock-rc.o")
    if not compile_rc(args.rc, obj, args.include):
        return
    res = os.path.join(work, "glimclock.res")
    subprocess.run([WINDRES, "-i", obj, "-O", "res", "-o", res], check=True)
    resources = read_res(res)
    by = {}
    for rtype, name, data in resources:
        by.setdefault(rtype, {})[name] = data
    label = "object"

    # Explorer shows the first icon group in the resource directory's order:
    # named ones by name, before numbered ones.
    groups = sorted(by.get(RT_GROUP_ICON, {}), key=lambda n: (isinstance(n, int), n))
    check(groups[:1] == ["PROGRAMICON"], "icon groups in order: %s" % groups)
    group = by.get(RT_GROUP_ICON, {}).get("PROGRAMICON", b"")
    if check(len(group) >= 6, "no icon group PROGRAMICON"):
        _, gtype, count = struct.unpack_from("<HHH", group)
        sizes = []
        for i in range(count):
            w, h, _, _, planes, bpp, nbytes, nid = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
            side = w or 256
            image = by.get(RT_ICON, {}).get(nid, b"")
            check(len(image) == nbytes, "icon image %d is %d bytes, its entry says %d" % (nid, len(image), nbytes))
            fmt, real, rgba = icon_entry_pixels(image)
            check((w, h) == (side % 256, side % 256) and real == side and bpp == 32 and planes == 1,
                  "icon entry %dx%d %d-bit holds a %d px image" % (w, h, bpp, real))
            # Windows wants the big one compressed and reads alpha from the small ones
            check(fmt == ("png" if side >= 256 else "bmp"), "the %d px icon is %s" % (side, fmt))
            if fmt == "png":
                check(image == open(hicolor(256), "rb").read(), "the 256 px icon is not the hicolor PNG")
            if rgba is not None:
                check_icon_pixels(side, rgba, label)
            sizes.append(side)
        check(gtype == 1 and sorted(sizes) == list(ICON_SIZES), "icon sizes %s" % sizes)

    want = expected_bitmaps()
    got = by.get(RT_BITMAP, {})
    check(sorted(got) == sorted(want) if not args.include else set(want) <= set(got),
          "bitmaps %s, wanted %s" % (sorted(got), sorted(want)))
    for name in sorted(set(want) & set(got)):
        data = got[name]
        size, w, h, _, bpp, compression = struct.unpack_from("<IiiHHI", data)
        # 24-bit, as the About box has always had them; the tubes too
        if not check(bpp == 24 and compression == 0 and h > 0,
                     "bitmap %s is %d-bit, compression %d, height %d" % (name, bpp, compression, h)):
            continue
        stride = (w * 3 + 3) & ~3
        rows = np.frombuffer(data, np.uint8, stride * h, size).reshape(h, stride)[::-1, :w * 3]
        check_bitmap_pixels(name, rows.reshape(h, w, 3)[..., ::-1], want[name], label)

    check_texts_are_the_programs()
    versions = by.get(RT_VERSION, {})
    if check(list(versions) == [1], "version resources %s" % list(versions)):
        info, strings, translation = read_version_info(versions[1])
        quad = version_quad(args.version)
        check(info["key"] == "VS_VERSION_INFO" and info["signature"] == 0xFEEF04BD, "version resource %s" % info)
        check(info["file"] == quad and info["product"] == quad, "version numbers %s, %s" % (info["file"], info["product"]))
        check(info["os"] == 0x40004 and info["type"] == 1, "file OS %#x, type %d" % (info["os"], info["type"]))
        check(translation == "040904b0", "translation %s" % translation)
        for key, value in expected_strings(args.version).items():
            check(strings.get(("040904B0", key)) == value, "%s is %r" % (key, strings.get(("040904B0", key))))
    manifests = by.get(RT_MANIFEST, {})
    if check(list(manifests) == [1], "manifests %s: Windows reads the one of id 1" % list(manifests)):
        check_manifest(manifests[1], args.version, label)


# ----------------------------------------------------------------- wine mode

def probe_lines(output):
    out = {"bitmap": {}, "icon": {}, "string": {}, "groupicon": []}
    for line in output.splitlines():
        kind, _, rest = line.partition(" ")
        if kind == "bitmap":
            name, _, rest = rest.partition(" ")
            out["bitmap"][name] = rest.split()
        elif kind == "icon":
            fields = rest.split()
            if fields[0].isdigit():
                out["icon"][int(fields[0])] = fields[1:]
        elif kind == "string":
            key, _, value = rest.partition(" ")
            out["string"][key] = value
        elif kind == "groupicon":
            out["groupicon"].append(rest)
        else:
            out[kind] = rest
    return out


def check_probe(report, version, label, exact):
    """exact: the module holds our bitmaps and no others."""
    check("end" in report, "%s: the probe stopped early" % label)
    check(report["groupicon"][:1] == ["PROGRAMICON"], "%s: icon groups in order: %s" % (label, report["groupicon"]))
    for size in ICON_SIZES:
        fields = report["icon"].get(size, ["missing"])
        # format, the picked entry's own size, the icon's size, named load, pixels
        if not check(len(fields) == 6 and fields[4] == "named",
                     "%s: the %d px icon: %s" % (label, size, " ".join(fields)[:80])):
            continue
        fmt, entry, w, h = fields[0], int(fields[1]), int(fields[2]), int(fields[3])
        check(entry == size and (w, h) == (size, size) and fmt == ("png" if size >= 256 else "bmp"),
              "%s: Windows picks a %s %d px image for %d px and makes it %dx%d" % (label, fmt, entry, size, w, h))
        bgra = np.frombuffer(bytes.fromhex(fields[5]), np.uint8).reshape(h, w, 4)
        check_icon_pixels(size, bgra[..., [2, 1, 0, 3]], label)
    want = expected_bitmaps()
    got = report["bitmap"]
    check(sorted(want) == sorted(got) if exact else set(want) <= set(got),
          "%s: bitmaps %s, wanted %s" % (label, sorted(got), sorted(want)))
    for name in sorted(set(want) & set(got)):
        fields = got[name]
        if not check(len(fields) == 4, "%s: bitmap %s: %s" % (label, name, " ".join(fields)[:80])):
            continue
        w, h = int(fields[0]), int(fields[1])
        bgrx = np.frombuffer(bytes.fromhex(fields[3]), np.uint8).reshape(h, w, 4)
        check(fields[2] == "24", "%s: bitmap %s loads as %s-bit" % (label, name, fields[2]))
        check_bitmap_pixels(name, bgrx[..., [2, 1, 0]], want[name], label)
    quad = "%d.%d.%d.%d" % version_quad(version)
    check(report.get("fixed") == "%s %s 0x40004 0x1" % (quad, quad), "%s: version %s" % (label, report.get("fixed")))
    check(report.get("translation") == "040904b0", "%s: translation %s" % (label, report.get("translation")))
    for key, value in expected_strings(version).items():
        check(report["string"].get(key) == value, "%s: %s reads %r" % (label, key, report["string"].get(key)))
    check_manifest(bytes.fromhex(report.get("manifest", "")), version, label)


def wine(args, work):
    obj = os.path.join(work, "glimclock-rc.o")
    if not compile_rc(args.rc, obj, args.include):
        return
    probe = os.path.join(work, "resource_probe.exe")
    subprocess.run(["x86_64-w64-mingw32-gcc", "-municode", "-O1", "-o", probe,
                    os.path.join(os.path.dirname(os.path.abspath(__file__)), "resource_probe.c"), obj,
                    "-lversion", "-lgdi32"], check=True)
    env = dict(os.environ, WINEPREFIX=os.path.join(work, "prefix"), WINEDEBUG="-all",
               WINEDLLOVERRIDES="mscoree,mshtml=")
    try:
        subprocess.run(["wineboot", "-i"], env=env, check=True, capture_output=True)
        subprocess.run(["wineserver", "-w"], env=env, check=True)
        runs = [("probe", [probe], True)]
        if args.exe:
            exe = os.path.abspath(args.exe)
            runs.append((os.path.basename(exe), [probe, "Z:" + exe.replace("/", "\\")], False))
        for label, cmd, own in runs:
            r = subprocess.run(["wine"] + cmd, env=env, capture_output=True, timeout=300)
            if not check(r.returncode == 0, "%s: the probe failed (%d): %s" % (label, r.returncode, r.stdout[-300:])):
                continue
            report = probe_lines(r.stdout.decode("utf-8"))
            if own:
                # the common controls 6 the manifest asks for come from the side-by-side store
                check("\\winsxs\\" in report.get("comctl", "").lower()
                      and "common-controls_6595b64144ccf1df_6." in report.get("comctl", "").lower(),
                      "%s: comctl32 is %s" % (label, report.get("comctl")))
            check_probe(report, args.version, label, own and not args.include)
    finally:
        subprocess.run(["wineserver", "-k"], env=env)
        subprocess.run(["wineserver", "-w"], env=env)


def main():
    global WINDRES
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("mode", choices=("static", "wine"))
    ap.add_argument("rc")
    ap.add_argument("version")
    ap.add_argument("exe", nargs="?")
    ap.add_argument("-I", dest="include", action="append", default=[])
    ap.add_argument("--windres", default=WINDRES)
    args = ap.parse_args()
    WINDRES = args.windres
    if args.exe and args.mode != "wine":
        ap.error("EXE is for the wine mode")
    work = tempfile.mkdtemp(prefix="glimwinres.")
    try:
        (static if args.mode == "static" else wine)(args, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        print("%d check(s) failed" % len(failures), file=sys.stderr)
        return 1
    print("Windows resources: all checks passed (%s)" % args.mode)
    return 0


if __name__ == "__main__":
    sys.exit(main())
