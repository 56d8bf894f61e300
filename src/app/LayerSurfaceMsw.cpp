#include "app/LayerSurface.h"

#include <wx/toplevel.h>

// Layer shell is a Wayland compositor's; on Windows no layer surface is ever
// made, and the window is placed as Windows' own. The members below serve
// only the linker: nothing can call them without a surface.
struct LayerSurface::Library
{
};

std::unique_ptr<LayerSurface> LayerSurface::Make(wxTopLevelWindow*)
{
    return nullptr;
}

LayerSurface::LayerSurface(wxTopLevelWindow* window, std::unique_ptr<Library> library)
    : m_window(window), m_library(std::move(library))
{
}

LayerSurface::~LayerSurface() = default;

void LayerSurface::SetLayer(Layer layer)
{
    m_layer = layer;
}

void LayerSurface::Place(const wxPoint& topLeft)
{
    m_place = topLeft;
}

void LayerSurface::Resize(const wxSize&) {}

wxRect LayerSurface::Rect() const
{
    return wxRect(m_place, m_window->GetSize());
}

void LayerSurface::MoveBy(const wxPoint& delta)
{
    m_place += delta;
}

bool LayerSurface::Settled(long) const
{
    return true;
}

bool LayerSurface::PointerFromPress() const
{
    return false;
}

wxPoint LayerSurface::Centred(const wxSize&) const
{
    return m_place;
}

bool LayerSurface::OutputGone() const
{
    return false;
}

bool LayerSurface::ClosedWithOutput() const
{
    return false;
}

void LayerSurface::Rehome(const wxPoint& topLeft)
{
    m_place = topLeft;
}
