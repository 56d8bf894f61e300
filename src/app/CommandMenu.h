#pragma once

class wxMenu;

// The items the clock's context menu and the tray menu share, from the frame
// styles to the stopwatch: the same labels and help, each menu with its own
// identifiers for the commands it handles itself.
class CommandMenu
{
public:
    struct Ids
    {
        int frameMovable, frameStandard, frameNone, stayOnTop;
        int dateDmy, dateMdy, dateYmd;
        int copyDateTime, copyIsoDateTime, stopwatch;
        int allWorkspaces, keepBelow;
    };

    static void AppendShared(wxMenu* menu, const Ids& ids);
};
