#!/usr/bin/env python3
"""The include checker finds each kind of fault in a small tree, and passes a clean one."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_includes  # noqa: E402

CLEAN = {
    'common/logic/Version.h': '#pragma once\n#include <string>\n',
    'common/logic/Version.cpp': '#include "common/logic/Version.h"\n',
    'display/Panel.h': '#pragma once\n#include <wx/panel.h>\n#include "common/logic/Version.h"\n',
    'display/PanelGtk.cpp': '#include "display/Panel.h"\n#include <gtk/gtk.h>\n'
                            'void Sync() { setenv("GDK_SYNCHRONIZE", "1", 1); }\n',
    # Platform calls named in comments and strings are no calls.
    'display/Panel.cpp': '#include "display/Panel.h"\n'
                         '// Not localtime_r: the toolkit reads the zone. /* dlopen( */\n'
                         'const char* kNote = "tzset() is the C library\'s";\n',
    'common/logic/BootClockLinux.cpp': '#include "common/logic/Version.h"\n#include <unistd.h>\n'
                                       'int Boot() { tzset(); return CLOCK_BOOTTIME; }\n',
    'tray/Icon.h': '#pragma once\n',
    'app/MainFrame.cpp': '#include "tray/Icon.h"\n#include "display/Panel.h"\n',
    'app/MainApp.cpp': '#include "app/MainFrame.h"\n',
    'app/MainFrame.h': '#pragma once\n',
    'app/MainApp.h': '#pragma once\n',
}

# Each fault: the files it changes, and a word its report must hold.
FAULTS = [
    ('toolkit in logic', {'common/logic/Version.cpp': '#include <wx/string.h>\n'}, 'toolkit'),
    ('GTK in logic', {'common/logic/Version.h': '#include <gtk/gtk.h>\n'}, 'toolkit'),
    ('logic on wx code', {'common/logic/Version.cpp': '#include "display/Panel.h"\n'}, 'not logic'),
    ('display reaches up', {'display/PanelGtk.cpp': '#include "app/MainApp.h"\n'}, 'reaches up'),
    ('tray reaches up', {'tray/Icon.h': '#include "app/MainApp.h"\n'}, 'reaches up'),
    ('tray from elsewhere', {'display/Panel.h': '#include "tray/Icon.h"\n'}, 'only the main window'),
    ('include loop', {'tray/Icon.h': '#include "tray/Menu.h"\n',
                      'tray/Menu.h': '#include "tray/Icon.h"\n'}, 'loop'),
    ('the application and its window in a loop',
     {'app/MainFrame.h': '#pragma once\n#include "app/MainApp.h"\n'}, 'loop'),
    ('platform header in a neutral file', {'display/Panel.cpp': '#include <gdk/gdk.h>\n'},
     'platform header'),
    ('platform header in logic', {'common/logic/Version.cpp': '#include <dlfcn.h>\n'},
     'platform header'),
    ('toolkit in a platform file of logic',
     {'common/logic/BootClockLinux.cpp': '#include <wx/string.h>\n'}, 'toolkit'),
    ('platform call in a neutral file',
     {'display/Panel.cpp': 'void Sync() { setenv("GDK_SYNCHRONIZE", "1", 1); }\n'}, 'setenv'),
    ('platform call in logic',
     {'common/logic/Version.cpp': 'void Read(time_t t, tm* out) { localtime_r(&t, out); }\n'},
     'localtime_r'),
    ('platform call after a string with slashes',
     {'display/Panel.cpp': 'const char* kHome = "https://x/*"; void* h = dlopen("a", 0);\n'},
     'dlopen'),
    ('system path in a neutral file',
     {'common/logic/Version.cpp': 'const char* kSelf = "/proc/self/exe";\n'}, '/proc/self/exe'),
    ('loop through a platform file', {'tray/Menu.h': '#pragma once\n',
                                      'tray/MenuGtk.cpp': '#include "tray/Icon.h"\n',
                                      'tray/Icon.h': '#include "tray/Menu.h"\n'}, 'loop'),
]


def run(files):
    with tempfile.TemporaryDirectory() as src:
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(src, path)), exist_ok=True)
            with open(os.path.join(src, path), 'w', encoding='utf-8') as f:
                f.write(text)
        problems, _, _ = check_includes.check(src)
        return problems


def main():
    failures = []
    clean = run(CLEAN)
    if clean:
        failures.append(f'clean tree: {clean}')
    for name, change, word in FAULTS:
        found = run({**CLEAN, **change})
        if not any(word in p for p in found):
            failures.append(f'{name}: not found ({found})')
    for f in failures:
        print('FAIL', f)
    print(f'{len(FAULTS) + 1} trees, {len(failures)} failures')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
