#!/usr/bin/env python3
"""Writes the Windows build's table of time zones from Unicode's CLDR data:
which Windows zone serves each IANA name (aliases included), the location
zones with their regions, and the cities and regions named in each of the
program's languages.

    gen_zone_table.py CLDR_COMMON_DIR OUTPUT LANGUAGE...
"""
import sys
import xml.etree.ElementTree as ET
from pathlib import Path


def c_string(text):
    out = []
    for byte in text.encode("utf-8"):
        ch = chr(byte)
        if ch in '"\\':
            out.append("\\" + ch)
        elif 0x20 <= byte < 0x7F:
            out.append(ch)
        else:
            out.append("\\%03o" % byte)
    return '"' + "".join(out) + '"'


def main():
    common = Path(sys.argv[1])
    output = Path(sys.argv[2])
    languages = sorted(set(sys.argv[3:]) | {"en"})

    windows = {}       # CLDR id -> Windows zone
    territory = {}     # location id -> its region's code
    for m in ET.parse(common / "supplemental/windowsZones.xml").iter("mapZone"):
        for zone in m.get("type").split():
            windows.setdefault(zone, m.get("other"))
            # 001 repeats a region's first zone as the Windows zone's
            # default; ZZ holds the fixed offsets, which are no places.
            if m.get("territory") not in ("001", "ZZ"):
                territory.setdefault(zone, m.get("territory"))

    # Other names of the same zone ("Asia/Kolkata" for CLDR's
    # "Asia/Calcutta", "UTC" for "Etc/UTC").
    aliases = {}
    for t in ET.parse(common / "bcp47/timezone.xml").iter("type"):
        names = (t.get("alias") or "").split()
        canonical = next((n for n in names if n in windows), None)
        if canonical:
            for name in names:
                if name not in windows:
                    aliases[name] = canonical
    rules = dict(windows)
    rules.update({a: windows[c] for a, c in aliases.items()})

    cities = []
    regions = []
    codes = sorted(set(territory.values()))
    for lang in languages:
        root = ET.parse(common / "main" / (lang + ".xml")).getroot()
        for zone in root.iter("zone"):
            city = zone.find("exemplarCity")
            if zone.get("type") in territory and city is not None and city.get("alt") is None:
                cities.append((lang, zone.get("type"), city.text))
        names = {}
        for t in root.iter("territory"):
            if t.get("alt") is None and t.get("type") in codes:
                names[t.get("type")] = t.text
        regions += [(lang, code, names[code]) for code in codes if code in names]

    lines = ["// Made by tools/gen_zone_table.py from CLDR; do not edit.", ""]
    lines.append("const ZoneRow kZones[] = {")
    lines += ["    {%s, %s}," % (c_string(k), c_string(v)) for k, v in sorted(rules.items())]
    lines.append("};")
    lines.append("const ZoneRow kLocations[] = {")
    lines += ["    {%s, %s}," % (c_string(k), c_string(v)) for k, v in sorted(territory.items())]
    lines.append("};")
    lines.append("const NameRow kCities[] = {")
    lines += ["    {%s, %s, %s}," % tuple(map(c_string, row)) for row in sorted(cities)]
    lines.append("};")
    lines.append("const NameRow kRegions[] = {")
    lines += ["    {%s, %s, %s}," % tuple(map(c_string, row)) for row in sorted(regions)]
    lines.append("};")
    output.write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
