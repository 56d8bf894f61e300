#pragma once

#include <wx/gdicmn.h>

#include <memory>

class wxTopLevelWindow;

// The window as a layer surface of a Wayland compositor that offers layer
// shell: in a layer above or below the windows, on every workspace, anchored
// to the top-left corner of one output with margins that put it at its
// place. Nothing here is loaded where no such compositor is.
class LayerSurface
{
public:
    // Makes the window a layer surface where the display is Wayland and the
    // compositor offers layer shell; null elsewhere. Only before the window
    // is first shown: the toolkit gives it its kind of surface then.
    static std::unique_ptr<LayerSurface> Make(wxTopLevelWindow* window);
    ~LayerSurface();
    LayerSurface(const LayerSurface&) = delete;
    LayerSurface& operator=(const LayerSurface&) = delete;

    enum Layer
    {
        BELOW_WINDOWS,
        ABOVE_WINDOWS
    };
    void SetLayer(Layer layer);

    // Puts the window's top-left corner at this point of the desktop, on the
    // output it lies on, or the nearest one.
    void Place(const wxPoint& topLeft);
    // Gives the surface this size. The toolkit's own sizing counts a frame
    // that a layer surface does not have.
    void Resize(const wxSize& size);
    // The window's place and size in the desktop's coordinates.
    wxRect Rect() const;
    // For a drag: the place moved by this much, on the same output. Placed
    // again when the drag ends, it goes to the output it then lies on.
    void MoveBy(const wxPoint& delta);
    // Whether a pointer event of this time (the compositor's, in ms) was
    // read against where the surface is now. The compositor reports the
    // pointer against the surface; until it has taken a move in, it reports
    // it against the old place, and a drag following those would overshoot.
    bool Settled(long eventTime) const;
    // Whether the compositor reports the pointer, while a button is held,
    // against where the surface was when it went down, however the surface
    // moved since (sway does), rather than against where it is.
    bool PointerFromPress() const;
    // The place for a window of this size centred on its output.
    wxPoint Centred(const wxSize& size) const;

    // Whether the output the surface was on has gone. The compositor then
    // takes the surface away and asks the window to close.
    bool OutputGone() const;
    // Whether that output went a moment ago: a request to close now comes
    // from the compositor, not the user.
    bool ClosedWithOutput() const;
    // Shows the window again on an output there is, at its place if that
    // lies on one.
    void Rehome(const wxPoint& topLeft);

    struct Library;

private:
    LayerSurface(wxTopLevelWindow* window, std::unique_ptr<Library> library);

    wxTopLevelWindow* m_window;
    std::unique_ptr<Library> m_library;
    wxPoint m_place;  // the top-left corner asked for, in the desktop's coordinates
    Layer m_layer = ABOVE_WINDOWS;
    bool m_layerSet = false;
};
