#pragma once

#include "app/GlimPanel.h"

class wxMenu;

// What the tests may reach inside the clock panel, and no more: the panel
// keeps its members private, and names this class its friend.
class GlimPanelTestAccess
{
public:
    // The context menu the panel keeps, with its current marks; built as
    // when it is first opened.
    static wxMenu* Menu(GlimPanel& panel) { return panel.ContextMenu(); }
};
