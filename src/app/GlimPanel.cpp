#include "app/GlimPanel.h"

#include "common/CommandMenu.h"
#include "app/logic/DateOrder.h"
#include "app/UserLocale.h"
#include "app/WindowPlace.h"

#include <algorithm>

#include <wx/menu.h>
#include <wx/pen.h>

wxBEGIN_EVENT_TABLE(GlimPanel, PlotPanel)
    EVT_RIGHT_DOWN(GlimPanel::OnRightDown)
    // GTK reports a quick second press only as a double click.
    EVT_RIGHT_DCLICK(GlimPanel::OnRightDown)
    EVT_LEFT_DOWN(GlimPanel::OnLeftDown)
    EVT_MOTION(GlimPanel::OnMotion)
    EVT_LEFT_UP(GlimPanel::OnLeftUp)
wxEND_EVENT_TABLE()

GlimPanel::GlimPanel(wxWindow* parent, ClockState& state)
    : PlotPanel(parent),
      m_state(state),
      m_menu(nullptr),
      m_place(nullptr)
{
    // A new second changes a tube or two: put straight on screen, they cost
    // a fraction of a repaint of the window around them.
    ShowChangesNow(true);
}

GlimPanel::~GlimPanel()
{
    delete m_menu;
    m_menu = nullptr;
}

DateFormat GlimPanel::LocaleDateFormat()
{
    const UserLocale locale;
    return DateOrder::FromShortDateFormat(locale.ShortDateFormat().utf8_string());
}

void GlimPanel::PostRefresh()
{
    if (wxWindow* parent = GetParent())
        parent->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, wxID_REFRESH));
}

void GlimPanel::DrawBorder(int width)
{
    Drawing drawing(*this);
    if (width <= 0 || !m_memDC || !m_memDC->IsOk())
        return;
    // A neutral bevel from light outside to the face's black inside: it reads
    // as an edge on any desktop and leaves the tubes the brightest thing.
    static const wxColour kShades[] = {wxColour(0x9a, 0x9a, 0x9a), wxColour(0x5e, 0x5e, 0x5e),
                                       wxColour(0x30, 0x30, 0x30)};
    const wxSize size = BufferSize();
    // Each ring as four filled strips: a stroked outline leaves a corner
    // pixel to whatever lies below, which then changes with the tubes.
    m_memDC->SetPen(*wxTRANSPARENT_PEN);
    for (int i = 0; i < width && 2 * i < size.x && 2 * i < size.y; ++i)
    {
        m_memDC->SetBrush(wxBrush(kShades[std::min<int>(i, WXSIZEOF(kShades) - 1)]));
        const int w = size.x - 2 * i;
        const int h = size.y - 2 * i;
        m_memDC->DrawRectangle(i, i, w, 1);
        m_memDC->DrawRectangle(i, size.y - 1 - i, w, 1);
        m_memDC->DrawRectangle(i, i, 1, h);
        m_memDC->DrawRectangle(size.x - 1 - i, i, 1, h);
    }
    m_memDC->SetPen(m_pen);
    m_memDC->SetBrush(m_brush);
}

wxMenu* GlimPanel::ContextMenu()
{
    // Built when first opened: its toolkit widgets cost memory that a clock
    // nobody right-clicks would hold for nothing.
    if (!m_menu)
        m_menu = BuildContextMenu();
    return m_menu;
}

wxMenu* GlimPanel::BuildContextMenu()
{
    return CommandMenu::Build(CommandMenu::CONTEXT);
}

void GlimPanel::OnRightDown(wxMouseEvent& WXUNUSED(event))
{
    PopupMenu(ContextMenu(), wxDefaultPosition);
}

void GlimPanel::ShowMenuAtCorner()
{
    PopupMenu(ContextMenu(), wxPoint(0, 0));
}

void GlimPanel::UsePlace(WindowPlace* place)
{
    m_place = place;
}

WindowEdge::Edge GlimPanel::GripAt(const wxPoint& point) const
{
    const int margin = m_place ? m_place->Chrome(m_state.Settings().frameStyle).gripMargin : 0;
    if (margin <= 0)
        return WindowEdge::NONE;
    const wxSize size = GetClientSize();
    return WindowEdge::At(point.x, point.y, size.x, size.y, margin);
}

void GlimPanel::OnLeftDown(wxMouseEvent& event)
{
    if (m_place)
        m_place->BeginDrag(GripAt(event.GetPosition()), event.GetPosition(), GetMinSize());
}

void GlimPanel::OnMotion(wxMouseEvent& event)
{
    static const wxStockCursor kCursors[] = {
        wxCURSOR_ARROW,   wxCURSOR_SIZENWSE, wxCURSOR_SIZENS,   wxCURSOR_SIZENESW, wxCURSOR_SIZEWE,
        wxCURSOR_SIZEWE,  wxCURSOR_SIZENESW, wxCURSOR_SIZENS,   wxCURSOR_SIZENWSE,
    };
    if (m_place &&
        m_place->FollowDrag(event.GetPosition(), event.GetTimestamp(), event.LeftIsDown()))
        return;
    const WindowEdge::Edge edge = event.Dragging() ? WindowEdge::NONE : GripAt(event.GetPosition());
    SetCursor(wxCursor(kCursors[edge]));
    event.Skip();
}

void GlimPanel::OnLeftUp(wxMouseEvent& event)
{
    if (m_place)
        m_place->EndDrag(event.GetPosition(), event.GetTimestamp());
    event.Skip();
}
