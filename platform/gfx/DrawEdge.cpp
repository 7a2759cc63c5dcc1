// Classic 3-D edges in the system colours.
#include "platform/gfx/Dc.h"
#include "platform/gfx/DcCore.h"
#include "platform/gfx/DcPixels.h"
#include "platform/gfx/SysColors.h"

namespace gfx {
namespace {

struct EdgeColors {
  TColor top_left;
  TColor bottom_right;
};

// One border ring: the top-left colour on the top and left sides, the
// bottom-right colour on the right and bottom sides, which own the corners
// where the two meet (the shape two classic polylines give).
void DrawRing(detail::DcObject& dc, const TRect& r, uint32_t sides, EdgeColors colors) {
  if (r.IsEmpty()) return;
  const auto fill = [&](const TRect& band, TColor color) {
    detail::FillDeviceRect(dc, detail::ToDevice(dc.state, band), ColorToRGB(color), detail::kRopCopyPattern);
  };
  const int32_t right_end = (sides & BF_RIGHT) ? r.Right - 1 : r.Right;
  const int32_t bottom_end = (sides & BF_BOTTOM) ? r.Bottom - 1 : r.Bottom;
  if (sides & BF_TOP) fill({r.Left, r.Top, right_end, r.Top + 1}, colors.top_left);
  if (sides & BF_LEFT) fill({r.Left, r.Top, r.Left + 1, bottom_end}, colors.top_left);
  if (sides & BF_RIGHT) fill({r.Right - 1, r.Top, r.Right, r.Bottom}, colors.bottom_right);
  if (sides & BF_BOTTOM) fill({r.Left, r.Bottom - 1, r.Right, r.Bottom}, colors.bottom_right);
}

TRect Shrunk(const TRect& r, uint32_t sides) {
  return {r.Left + ((sides & BF_LEFT) ? 1 : 0), r.Top + ((sides & BF_TOP) ? 1 : 0),
          r.Right - ((sides & BF_RIGHT) ? 1 : 0), r.Bottom - ((sides & BF_BOTTOM) ? 1 : 0)};
}

}  // namespace

bool DrawEdge(HDC handle, TRect& rect, uint32_t edge, uint32_t flags) {
  detail::DcObject* dc = detail::LookupDc(handle);
  if (dc == nullptr) return false;
  const uint32_t sides = flags & BF_RECT;
  const bool outer = (edge & BDR_OUTER) != 0;
  const bool inner = (edge & BDR_INNER) != 0;

  EdgeColors outer_colors, inner_colors;
  TColor middle = clBtnFace;
  if (flags & BF_MONO) {
    outer_colors = {clWindowFrame, clWindowFrame};
    inner_colors = {clWindow, clWindow};
    middle = clWindow;
  } else if (flags & BF_FLAT) {
    outer_colors = {clBtnShadow, clBtnShadow};
    inner_colors = {clBtnFace, clBtnFace};
    middle = clWindow;
  } else {
    outer_colors = (edge & BDR_RAISEDOUTER) ? EdgeColors{cl3DLight, cl3DDkShadow} : EdgeColors{clBtnShadow, clBtnHighlight};
    inner_colors = (edge & BDR_RAISEDINNER) ? EdgeColors{clBtnHighlight, clBtnShadow} : EdgeColors{cl3DDkShadow, cl3DLight};
    // Soft edges put the stronger light (or shadow) outside.
    if ((flags & BF_SOFT) && outer && inner) std::swap(outer_colors.top_left, inner_colors.top_left);
  }

  TRect r = rect;
  if (outer) {
    DrawRing(*dc, r, sides, outer_colors);
    r = Shrunk(r, sides);
  }
  if (inner) {
    DrawRing(*dc, r, sides, inner_colors);
    r = Shrunk(r, sides);
  }
  if ((flags & BF_MIDDLE) && !r.IsEmpty()) {
    detail::FillDeviceRect(*dc, detail::ToDevice(dc->state, r), ColorToRGB(middle), detail::kRopCopyPattern);
  }
  if (flags & BF_ADJUST) rect = r;
  return true;
}

}  // namespace gfx
