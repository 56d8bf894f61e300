#!/usr/bin/env python3
"""Checks the source tree's structure from its #include lines and its calls.

- Files in a logic/ folder include no toolkit or GTK header, and only headers
  that are themselves in a logic/ folder.
- Only files named for a platform (FooGtk.cpp, FooLinux.cpp, FooPosix.cpp,
  FooX11.cpp, FooWayland.cpp, FooMsw.cpp) include a platform's header
  (PLATFORM_HEADER) or make one of the platform's calls (PLATFORM_CALLS);
  in logic/ too, where even those stay free of the toolkit.
- common, display, stopwatch, alarms and tray never include a header of app (the
  tray and the status item get the shared menu, the command identifiers and
  the settings from common); nothing but the main window includes a header
  of tray.
- No two units reach each other in a loop, not even the application object
  and its windows (a unit is a class's .h with its .cpp and its platform
  files beside it).
Prints every violation and exits 1 if there is one.
"""
import os
import re
import sys

TOOLKIT = re.compile(r'<(wx|gtk|gdk|glib|gio|pango|cairo|libayatana-appindicator|gtk-layer-shell)/')
LOCAL = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
ANY = re.compile(r'^\s*#\s*include\s+([<"][^">]+[">])')
PLATFORM_SUFFIXES = ('Gtk', 'Linux', 'Posix', 'X11', 'Wayland', 'Msw')
# Headers of one platform or of its toolkit.
PLATFORM_HEADER = re.compile(
    r'<(gtk/|gdk/|gdk-pixbuf|glib|gio/|pango/|cairo|X11/|wayland-|gtk-layer-shell/'
    r'|libayatana-appindicator/|dlfcn\.h|unistd\.h|sys/|langinfo\.h|fcntl\.h|pwd\.h'
    r'|windows\.h)')
# What the C library declares in standard headers all the same (<cstdlib>,
# <ctime>), so a platform call needs no platform header; and the strings
# that name one system's files. Calls are looked for in code alone, strings
# outside comments.
PLATFORM_CALLS = [(re.compile(pattern), why) for pattern, why in [
    (r'\b(dlopen|dlsym|dlclose)\s*\(', 'loading libraries'),
    (r'\b(setenv|unsetenv|putenv)\s*\(', 'the environment'),
    (r'\b(localtime_r|gmtime_r|tzset)\s*\(', 'the local time'),
    (r'\btm_(gmtoff|zone)\b', 'the local time'),
    (r'\bCLOCK_BOOTTIME\b', 'the boot clock'),
    (r'\bnl_langinfo\s*\(', "the locale's texts"),
    (r'\b(gtk|gdk)_\w+\s*\(', 'the toolkit'),
    (r'"/(proc|etc)/[^"\n]*"', "the system's files"),
    (r'"[^"\n]*\.so(\.\d+)*"', "a library's file name"),
]]
# Comments, and the strings and characters that may hold what looks like one.
COMMENT_OR_TEXT = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'',
                             re.DOTALL)
# Who may include whom: a subsystem below never reaches one above.
NOT_ABOVE = {'common': {'app', 'tray'}, 'display': {'app', 'tray'},
             'stopwatch': {'app', 'tray'}, 'alarms': {'app', 'tray'}, 'tray': {'app'}}
# The program's set of clocks creates the tray icon; a clock tells it of
# changes.
TRAY_CREATORS = {'app/MainFrame.cpp', 'app/ClockSet.cpp'}


def is_platform_file(path):
    return unit_of(path) != os.path.splitext(path)[0]


def without(text, strings):
    """The text with its comments, and its strings' contents if asked, blanked out."""
    def blank(m):
        token = m.group(0)
        if token[0] not in '"\'':
            return ' '
        return token[0] * 2 if strings else token
    return COMMENT_OR_TEXT.sub(blank, text)


def platform_calls(path, text):
    """Each platform call in a file that is not named for a platform."""
    code, bare = without(text, strings=False), without(text, strings=True)
    found = []
    for pattern, why in PLATFORM_CALLS:
        m = pattern.search(code if pattern.pattern.startswith('"') else bare)
        if m:
            what = m.group(0).rstrip('( \t\n')
            found.append(f'{path}: {what} outside a platform file ({why})')
    return found


def unit_of(path):
    stem, _ = os.path.splitext(path)
    for suffix in PLATFORM_SUFFIXES:
        if stem.endswith(suffix) and os.path.basename(stem) != suffix:
            stem = stem[:-len(suffix)]
    return stem


def main(src):
    problems, count, dependencies = check(src)
    for p in problems:
        print(p)
    print(f'{count} files, {dependencies} unit dependencies, {len(problems)} problems')
    return 1 if problems else 0


def check(src):
    """The problems found under src, the number of files and of unit dependencies."""
    problems = []
    files = []
    for root, _, names in os.walk(src):
        for name in names:
            if name.endswith(('.h', '.cpp')):
                files.append(os.path.relpath(os.path.join(root, name), src))
    edges = {}
    for path in sorted(files):
        with open(os.path.join(src, path), encoding='utf-8') as f:
            text = f.read()
        lines = text.splitlines()
        subsystem = path.split('/')[0]
        in_logic = '/logic/' in path
        neutral = not is_platform_file(path)
        if neutral:
            problems += platform_calls(path, text)
        for line in lines:
            m = ANY.match(line)
            if not m:
                continue
            target = m.group(1)
            if in_logic and TOOLKIT.search(target):
                problems.append(f'{path}: toolkit header {target} in logic')
            elif neutral and PLATFORM_HEADER.search(target):
                problems.append(f'{path}: platform header {target} outside a platform file')
            local = LOCAL.match(line)
            if not local:
                continue
            header = local.group(1)
            if not os.path.exists(os.path.join(src, header)):
                continue  # resources and the like
            if in_logic and '/logic/' not in header:
                problems.append(f'{path}: logic includes {header}, which is not logic')
            top = header.split('/')[0]
            if top in NOT_ABOVE.get(subsystem, ()):
                problems.append(f'{path}: {subsystem} reaches up into {header}')
            if top == 'tray' and subsystem != 'tray' and path not in TRAY_CREATORS:
                problems.append(f'{path}: only the main window may reach into {header}')
            a, b = unit_of(path), unit_of(header)
            if a != b:
                edges.setdefault(a, set()).add(b)
    problems += loops(edges)
    return problems, len(files), sum(len(v) for v in edges.values())


def loops(edges):
    """Strongly connected components with more than one unit (Tarjan)."""
    index, low, stack, on, found = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append('loop: ' + ' <-> '.join(sorted(component)))

    sys.setrecursionlimit(10000)
    for v in sorted(edges):
        if v not in index:
            visit(v)
    return found


if __name__ == '__main__':
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else 'src'))
