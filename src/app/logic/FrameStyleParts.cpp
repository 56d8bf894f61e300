#include "app/logic/FrameStyleParts.h"

FrameStyleParts FrameStyleParts::For(FrameStyle frameStyle)
{
    switch (frameStyle)
    {
        case FRAME_STANDARD: return {false, true, 3, 5};
        case FRAME_NONE: return {false, false, 1, 0};
        // The grips also serve the title-bar frame, whose own border may be
        // too thin to catch.
        default: return {true, true, 0, 5};
    }
}

FrameStyleParts FrameStyleParts::Unmanaged(FrameStyle frameStyle)
{
    return For(frameStyle == FRAME_NONE ? FRAME_NONE : FRAME_STANDARD);
}
