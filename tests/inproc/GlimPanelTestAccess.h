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

    // The settings the panel shows, held by its window.
    static const ClockSettings& Settings(GlimPanel& panel) { return panel.m_state.Settings(); }
    static ClockState& State(GlimPanel& panel) { return panel.m_state; }

    // Changes settings in place, as a menu would but without the redraw it
    // asks for: `Edit(panel)->frameStyle = FRAME_NONE;`
    struct SettingsEdit
    {
        ClockState& state;
        ClockSettings settings;
        ~SettingsEdit() { state.Set(settings); }
        ClockSettings* operator->() { return &settings; }
    };
    static SettingsEdit Edit(GlimPanel& panel) { return {panel.m_state, panel.m_state.Settings()}; }
};
