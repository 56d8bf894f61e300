#pragma once

#include "display/BufferSurface.h"
#include "display/PlotPanel.h"

class wxBrush;
class wxDC;
class wxFont;

// What the tests and the benchmark may reach inside a drawing panel, and no
// more: the panel keeps its members private, and names this class its
// friend.
class PlotPanelTestAccess
{
public:
    // Null while the panel holds no buffer.
    static const BufferSurface* Buffer(const PlotPanel& panel) { return panel.m_buffer.get(); }
    static wxDC* MemDC(const PlotPanel& panel) { return panel.m_memDC; }
    // The text font, made as for the first text drawn.
    static const wxFont& Font(PlotPanel& panel) { return panel.TextFont(); }
    static const wxBrush* BackgroundBrush(const PlotPanel& panel) { return panel.m_backgroundBrush; }
};
