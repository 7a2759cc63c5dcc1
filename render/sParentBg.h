// Where the background behind a painted bitmap lies, and how a control asks
// its parent for it: the parent's rendered cache bitmap at an offset, or only
// a plain colour.
//
// The parent is asked through the skin command VC_GET_CACHE_INFO. Plain
// windows are asked with SendMessage; controls of the class library are asked
// through TsBgSource, which the class library implements with the control's
// own message handling (Perform for controls without a window).
#pragma once

#include <cstdint>

#include "image/sPixels.h"
#include "platform/gfx/Gdi.h"
#include "platform/gfx/Types.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/WinTypes.h"
#include "render/sMessages.h"

namespace velour {

using gfx::TColor;
using gfx::TRect;
using vcl::TBitmap;

// The background behind a bitmap being painted: background pixel behind
// destination pixel (x, y) of a rectangle with top-left (Left, Top) and item
// offset (pointX, pointY) is Bmp pixel (X + pointX + x - Left,
// Y + pointY + y - Top). Bmp is not owned and valid only during the painting
// call that received it.
struct TsParentBg {
  TBitmap* Bmp = nullptr;
  int32_t X = 0;
  int32_t Y = 0;
  TColor FillColor = 0;
  bool Ready = false;
};

// {bmp, x, y, clFuchsia, true}.
TsParentBg MakeParentBg(TBitmap* bmp, int32_t x, int32_t y);

// The background of an item painted at rectangle r with item offset
// `offset`, as the pixel painters take it: pixel (x, y) of the bitmap painted
// over Bmp pixel (X + x, Y + y). That is the one rule above with X moved by
// offset.X - r.Left (and Y alike), so holes show the same parent pixels as
// the background copied under the item, wherever the item lies in its
// bitmap.
TsParentBg ParentBgAtBitmap(const TsParentBg& bg, gfx::TPoint offset, const TRect& r);

// The transparent key given as a fill colour means no colour at all: what
// would take it is left as it is, so the key never reaches a picture.
constexpr bool IsNoColor(TColor c) { return c == TransparentKey; }

// The background of an object that knows nothing behind it: no bitmap, not
// ready, fill colour 0.
inline constexpr TsParentBg NoParentBg{};

// Answer kinds of TsBgRequest.Kind.
enum : uint8_t { kBgNoAnswer = 0, kBgPlainColor = 1, kBgCachedBitmap = 2 };

// The record a control sends to its parent with VC_GET_CACHE_INFO.
struct TsBgRequest {
  TBitmap* Bmp = nullptr;  // answer: the parent's cache bitmap
  TColor Color = 0;        // answer: the parent's plain colour
  // Answer with Bmp: where the asking control's origin lies in Bmp. For the
  // draw fallback: the control's offset in the parent.
  int32_t X = 0;
  int32_t Y = 0;
  TRect Rect;  // for drawing: the area to draw, in the control's coordinates
  uint8_t Kind = kBgNoAnswer;
  bool PleaseDraw = false;  // the parent should draw itself into DC when it has no cache
  gfx::HDC DC;
};

// The parent being asked for its background. The class library implements
// it for its controls; RequestParentBgOfWindow implements it for windows.
class TsBgSource {
 public:
  virtual ~TsBgSource() = default;
  // Delivers SM_VELOURCMD / VC_GET_CACHE_INFO with the request.
  virtual void AskCacheInfo(TsBgRequest& request) = 0;
  // Sends WM_ERASEBKGND and then WM_PAINT with the context, whose origin and
  // clip are already prepared.
  virtual void PaintInto(gfx::HDC dc) = 0;
  // The colour to report when nothing answered: for a control its answer to
  // VC_GET_COLOR, or its own colour when that is 0; for a window the
  // manager's base colour, or clBtnFace without a manager.
  virtual TColor FallbackColor() = 0;
  // Controls fill the requested rectangle with the fallback colour when
  // asked to draw; plain windows do not.
  virtual bool FillsWhenAskedToDraw() const = 0;
};

// Asks a parent for its background. True when it answered (Kind != 0). The
// incoming PleaseDraw asks for the draw fallback when there is no answer;
// please_draw is what the parent sees. Without an answer the request ends
// as a plain colour (Kind 1), or, after the draw fallback, as Kind 0.
bool RequestParentBg(TsBgRequest& request, TsBgSource& parent, bool please_draw);
// The same for a plain window, asked with SendMessage.
bool RequestParentBgOfWindow(TsBgRequest& request, win::HWND wnd, bool please_draw);
// The same for a control of the class library: through its window when it
// is a windowed control with a handle, else by direct dispatch (Perform);
// no handle is created. Without an answer its colour is its answer to
// VC_GET_COLOR, or its own colour when that is 0.
bool RequestParentBg(TsBgRequest& request, vcl::TControl& control, bool please_draw);

// Kind 2 gives MakeParentBg(Bmp, X, Y); anything else a background that is
// not ready and has the answered colour (system colours resolved).
TsParentBg ParentBgFromRequest(const TsBgRequest& request);

}  // namespace velour
