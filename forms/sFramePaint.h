// Painting a skinned form: the whole frame (borders, title bar, icon,
// caption with the added title, menu line, size grip) and the client
// background are rendered once into the frame cache (the skin data's cache
// bitmap) and then copied to the window piece by piece. Rendering happens
// only while the cache is marked invalid (the skin data's BGChanged).
#pragma once

#include <cstdint>

#include "forms/sSkinProvider.h"
#include "platform/gfx/Gdi.h"

namespace velour {

// Renders the frame and client background into the frame cache when it is
// invalid; always leaves the updating state.
void RebuildFrameCache(RoZiveZazududo& p);
// WM_NCPAINT: region update, then the frame copied from the cache.
void PaintFrame(RoZiveZazududo& p);
// Copies the top band and the left, bottom and right borders of the cache to
// a context in window coordinates, rebuilding the cache first when needed.
void CopyFrameToDC(RoZiveZazududo& p, gfx::HDC dc);
// The client area (client coordinates) from the cache, or the plain colour.
void PaintClientBackground(RoZiveZazududo& p, gfx::HDC dc, bool notify);

// The title-bar band and the caption, steps of RebuildFrameCache.
void PaintTitleBar(RoZiveZazududo& p, const TsParentBg& bg);
void PaintIcon(RoZiveZazududo& p);
void PaintCaption(RoZiveZazududo& p);

// The title icon's geometry in the frame cache.
bool IconVisible(const RoZiveZazududo& p);
int32_t IconWidth(const RoZiveZazududo& p);
int32_t IconHeight(const RoZiveZazududo& p);
TRect IconRect(const RoZiveZazududo& p);

// The size grip: shown for gmRightBottom on a sizeable form that is not
// maximized; its place is in frame-cache coordinates.
bool GripShown(const RoZiveZazududo& p);
gfx::TPoint GripPosition(const RoZiveZazududo& p);
// Paints the grip into a context in frame-cache coordinates.
void PaintGrip(gfx::HDC dc, RoZiveZazududo& p);

}  // namespace velour
