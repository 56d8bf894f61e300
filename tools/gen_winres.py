#!/usr/bin/python3
"""Make GlimClock's Windows resources from the artwork of gen_tubes.py.

Writes resources/windows/: the program icon as an ICO file, every picture the
program loads by name as a 24-bit BMP file, and the templates of the resource
script and the application manifest, which CMake fills in with the project's
version (cmake/WindowsResources.cmake).

Run from the repository root:
    /usr/bin/python3 tools/gen_winres.py            # (re)write resources/windows/
    /usr/bin/python3 tools/gen_winres.py --check    # fail if committed files are stale
"""

import argparse
import codecs
import os
import re
import struct
import sys

import numpy as np

# no byte code left in the source tree
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_tubes  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = "resources/windows"

# 20 and 40 are what Windows asks for at 125 % scale; 256 is stored as PNG.
ICO_SIZES = (16, 20, 24, 32, 40, 48, 64, 128, 256)
PNG_FROM = 256


# ------------------------------------------------------------------ pictures

def shown_pixels(rgb, alpha):
    """The picture as the Linux build shows it: the XPM's palette colours.
    A BMP has no transparency, so where the XPM is transparent it keeps the
    picture's own colour, which the About pictures have already blended over
    the background they stand on."""
    pal, idx, clear = gen_tubes.palette_image(rgb, alpha)
    out = pal[idx]
    out[clear] = rgb[clear]
    return out


def bmp24(rgb):
    h, w = rgb.shape[:2]
    stride = (w * 3 + 3) & ~3
    rows = b"".join(rgb[y, :, ::-1].tobytes().ljust(stride, b"\0") for y in range(h - 1, -1, -1))
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(rows), 0, 0, 14 + len(info))
    return head + info + rows


def ico_bitmap(rgb, alpha):
    """One icon image as Windows keeps it: a 32-bit DIB of twice the height,
    the colours with their alpha, then a 1-bit mask for whoever ignores alpha."""
    h, w = rgb.shape[:2]
    bgra = np.dstack([rgb[..., ::-1], alpha])
    colour = b"".join(bgra[y].tobytes() for y in range(h - 1, -1, -1))
    mask_stride = ((w + 31) // 32) * 4
    clear = alpha < 128  # the XPM icons' rule for transparent
    mask = b"".join(np.packbits(clear[y]).tobytes().ljust(mask_stride, b"\0")
                    for y in range(h - 1, -1, -1))
    info = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    return info + colour + mask


def ico(images):
    """images: [(size, bytes)] in the order they are listed."""
    head = struct.pack("<HHH", 0, 1, len(images))
    offset = len(head) + 16 * len(images)
    entries, data = b"", b""
    for size, blob in images:
        side = 0 if size >= 256 else size  # 0 stands for 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(blob), offset + len(data))
        data += blob
    return head + entries + data


def icon_images(rendered):
    out = []
    for size in ICO_SIZES:
        hicolor = "resources/icons/hicolor/%dx%d/apps/glimclock.png" % (size, size)
        rgb, alpha = rendered[hicolor] if hicolor in rendered else gen_tubes.render_icon(size)
        blob = gen_tubes.png_bytes(rgb, alpha) if size >= PNG_FROM else ico_bitmap(rgb, alpha)
        out.append((size, blob))
    return out


def bitmap_names(rendered):
    """Every picture the program loads by name: the tubes and the About box's
    pictures, named as the XPM arrays are."""
    return sorted(rel for rel in rendered
                  if rel.startswith(("resources/tubes/", "resources/about/")) and rel.endswith(".xpm"))


# ------------------------------------------------- what the program says of itself

def program_identity():
    """Name, vendor and copyright as the About box shows them, read from the
    program's sources so the two cannot drift apart."""
    def grab(rel, pattern):
        with open(os.path.join(ROOT, rel), encoding="utf-8") as f:
            m = re.search(pattern, f.read(), re.S)
        if not m:
            sys.exit("gen_winres: %s no longer matches %r; update tools/gen_winres.py" % (rel, pattern))
        # a C string literal: its escapes are the bytes of UTF-8 text
        return codecs.escape_decode(m.group(1).encode("utf-8"))[0].decode("utf-8")

    literal = r'"((?:[^"\\]|\\.)*)"'
    identity = "src/common/logic/ProgramIdentity.cpp"
    return {
        "name": grab(identity, r"\bName\(\)\s*\{\s*return " + literal),
        "vendor": grab(identity, r"\bVendor\(\)\s*\{\s*return " + literal),
        "copyright": grab("src/common/ProgramText.cpp",
                          r"ProgramText::Copyright\(\)\s*\{\s*return wxString::FromUTF8\(" + literal),
    }


def rc_string(text):
    if any(c in text for c in '"\\\n'):
        sys.exit("gen_winres: %r needs escaping in a resource script" % text)
    return '"%s"' % text


def rc_template(names, ident):
    # CMake's configure_file fills in the @...@ values.
    lines = [
        "// Made by tools/gen_winres.py from the artwork and the program's own texts;",
        "// cmake/WindowsResources.cmake fills in the version and the paths.",
        "#pragma code_page(65001)",
        "#include <windows.h>",
        "",
        "// The only icon before wx's own in name order, so Explorer shows it.",
        'programicon ICON "@GLIMCLOCK_WINRES_DIR@/glimclock.ico"',
        "",
    ]
    for rel in names:
        sub = os.path.splitext(os.path.relpath(rel, "resources"))[0]
        name = os.path.basename(sub)
        lines.append('%-18s BITMAP "@GLIMCLOCK_WINRES_DIR@/%s.bmp"' % (name, sub))
    lines += [
        "",
        'CREATEPROCESS_MANIFEST_RESOURCE_ID RT_MANIFEST "@GLIMCLOCK_MANIFEST@"',
        "",
        "VS_VERSION_INFO VERSIONINFO",
        "FILEVERSION @GLIMCLOCK_VERSION_COMMAS@",
        "PRODUCTVERSION @GLIMCLOCK_VERSION_COMMAS@",
        "FILEFLAGSMASK VS_FFI_FILEFLAGSMASK",
        "FILEFLAGS 0",
        "FILEOS VOS_NT_WINDOWS32",
        "FILETYPE VFT_APP",
        "FILESUBTYPE VFT2_UNKNOWN",
        "BEGIN",
        '    BLOCK "StringFileInfo"',
        "    BEGIN",
        '        BLOCK "040904B0"  // US English, UTF-16',
        "        BEGIN",
        '            VALUE "CompanyName", %s' % rc_string(ident["vendor"]),
        '            VALUE "FileDescription", %s' % rc_string(ident["name"]),
        '            VALUE "FileVersion", "@PROJECT_VERSION@"',
        '            VALUE "InternalName", "glimclock"',
        '            VALUE "LegalCopyright", %s' % rc_string(ident["copyright"]),
        '            VALUE "OriginalFilename", "glimclock.exe"',
        '            VALUE "ProductName", %s' % rc_string(ident["name"]),
        '            VALUE "ProductVersion", "@PROJECT_VERSION@"',
        "        END",
        "    END",
        '    BLOCK "VarFileInfo"',
        "    BEGIN",
        '        VALUE "Translation", 0x409, 1200',
        "    END",
        "END",
        "",
        "// Standard cursors and pictures of the toolkit; leave them out only where",
        "// the toolkit's headers are not at hand. Its manifest would replace ours.",
        "#ifndef GLIMCLOCK_WITHOUT_WX_RC",
        "#define wxUSE_NO_MANIFEST 1",
        '#include "wx/msw/wx.rc"',
        "#endif",
        "",
    ]
    return "\n".join(lines)


def manifest_template(ident):
    return """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<!-- Made by tools/gen_winres.py; CMake fills in the version. -->
<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">
  <assemblyIdentity type="win32" name="%(id)s" version="@GLIMCLOCK_VERSION_DOTS@" processorArchitecture="amd64"/>
  <description>%(name)s</description>
  <dependency>
    <dependentAssembly>
      <assemblyIdentity type="win32" name="Microsoft.Windows.Common-Controls" version="6.0.0.0"
                        processorArchitecture="*" publicKeyToken="6595b64144ccf1df" language="*"/>
    </dependentAssembly>
  </dependency>
  <trustInfo xmlns="urn:schemas-microsoft-com:asm.v3">
    <security>
      <requestedPrivileges>
        <requestedExecutionLevel level="asInvoker" uiAccess="false"/>
      </requestedPrivileges>
    </security>
  </trustInfo>
  <compatibility xmlns="urn:schemas-microsoft-com:compatibility.v1">
    <application>
      <!-- Windows 10 and 11 -->
      <supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>
    </application>
  </compatibility>
  <application xmlns="urn:schemas-microsoft-com:asm.v3">
    <windowsSettings>
      <!-- the tubes are drawn for each monitor's own scale; dpiAware serves
           the Windows 10 releases that know no dpiAwareness -->
      <dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>
      <dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2, PerMonitor</dpiAwareness>
    </windowsSettings>
  </application>
</assembly>
""" % {"id": "%s.%s" % (re.sub(r"\W", "", ident["vendor"]), ident["name"]), "name": ident["name"]}


# ------------------------------------------------------------------- outputs

def outputs():
    """{relative path: bytes} of every file under resources/windows/."""
    rendered = gen_tubes.render_all()
    names = bitmap_names(rendered)
    ident = program_identity()
    out = {OUT + "/glimclock.ico": ico(icon_images(rendered))}
    for rel in names:
        rgb, alpha = gen_tubes.split(rendered[rel])
        sub = os.path.splitext(os.path.relpath(rel, "resources"))[0]
        out["%s/%s.bmp" % (OUT, sub)] = bmp24(shown_pixels(rgb, alpha))
    out[OUT + "/glimclock.rc.in"] = rc_template(names, ident).encode("utf-8")
    out[OUT + "/glimclock.manifest.in"] = manifest_template(ident).encode("utf-8")
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true",
                    help="compare with the committed files instead of writing them")
    args = ap.parse_args()
    files = outputs()
    committed = os.path.join(ROOT, OUT)
    if args.check:
        stale = []
        for rel, data in sorted(files.items()):
            path = os.path.join(ROOT, rel)
            if not os.path.exists(path) or open(path, "rb").read() != data:
                stale.append(rel)
        made = set(os.path.relpath(p, ROOT) for p in files)
        for dirpath, _, filenames in os.walk(committed):
            for f in filenames:
                rel = os.path.relpath(os.path.join(dirpath, f), ROOT)
                if rel not in made:
                    stale.append(rel + " (no longer made)")
        for rel in stale:
            print("stale: %s" % rel, file=sys.stderr)
        if stale:
            print("run /usr/bin/python3 tools/gen_winres.py and commit the result", file=sys.stderr)
        return 1 if stale else 0
    for rel, data in sorted(files.items()):
        path = os.path.join(ROOT, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        print("%-45s %7d bytes" % (rel, len(data)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
