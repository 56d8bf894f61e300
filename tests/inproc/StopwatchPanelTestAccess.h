#pragma once

#include "stopwatch/StopwatchPanel.h"

#include <wx/string.h>

class wxMenu;

// What the tests may read inside the stopwatch's display, and no more: the
// panel keeps its members private, and names this class its friend.
class StopwatchPanelTestAccess
{
public:
    // The reading's text as last drawn.
    static const wxString& Text(const StopwatchPanel& panel) { return panel.m_displayText; }
    static wxMenu* Menu(const StopwatchPanel& panel) { return panel.m_popupMenu; }
};
