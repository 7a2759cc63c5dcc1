// Device contexts: drawing state over a target bitmap, and every drawing
// operation of the graphics layer.
//
// THE ALPHA RULE. Every drawing operation of a device context (fills, lines,
// pixels, edges, text, gradients, PatBlt, and BitBlt/StretchBlt/TransparentBlt
// from a source without alpha: 1-, 4-, 8- and 24-bit) writes alpha 255 into
// every pixel it touches of a 32-bit target. BitBlt, StretchBlt and
// TransparentBlt from a 32-bit source into a 32-bit target carry alpha as data:
// all four bytes are copied, scaled or combined by the raster operation alike.
// Raster operations that ignore the source (PATCOPY, DSTINVERT, BLACKNESS,
// ...) are drawing and write alpha 255. Into a paletted target (1, 4, 8 bits)
// every colour is mapped to its nearest palette entry; an 8-bit grey bitmap
// (entry i = grey i) therefore receives grey levels.
//
// Coordinates. Drawing functions take logical coordinates; the device point
// is logical - window origin + viewport origin (translations only). A device
// context has one target: the bitmap selected into a memory DC, the bitmap of
// a bitmap DC, or the part of a window surface whose top-left is the DC's
// device (0, 0). Every operation is clipped to the clip region (kept in device
// coordinates, as SelectClipRgn gives it), the visible region of a surface DC
// and the target's bounds; coordinates anywhere, negative or far out, are
// simply clipped. Nothing here throws, and a bad handle changes nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Gdi.h"
#include "platform/gfx/Region.h"
#include "platform/gfx/Text.h"
#include "platform/gfx/Types.h"

namespace gfx {

// ---------------------------------------------------------------------------
// Constants, standard values.

// Ternary raster operations of BitBlt, StretchBlt and PatBlt.
enum : uint32_t {
  SRCCOPY = 0x00CC0020,
  SRCPAINT = 0x00EE0086,
  SRCAND = 0x008800C6,
  SRCINVERT = 0x00660046,
  SRCERASE = 0x00440328,
  NOTSRCCOPY = 0x00330008,
  NOTSRCERASE = 0x001100A6,
  MERGECOPY = 0x00C000CA,
  MERGEPAINT = 0x00BB0226,
  PATCOPY = 0x00F00021,
  PATPAINT = 0x00FB0A09,
  PATINVERT = 0x005A0049,
  DSTINVERT = 0x00550009,
  BLACKNESS = 0x00000042,
  WHITENESS = 0x00FF0062,
};

// Stretch modes.
enum : int32_t { BLACKONWHITE = 1, WHITEONBLACK = 2, COLORONCOLOR = 3, HALFTONE = 4 };

// Binary raster operations of pens and brushes (SetROP2).
enum : int32_t {
  R2_BLACK = 1,
  R2_NOTMERGEPEN = 2,
  R2_MASKNOTPEN = 3,
  R2_NOTCOPYPEN = 4,
  R2_MASKPENNOT = 5,
  R2_NOT = 6,
  R2_XORPEN = 7,
  R2_NOTMASKPEN = 8,
  R2_MASKPEN = 9,
  R2_NOTXORPEN = 10,
  R2_NOP = 11,
  R2_MERGENOTPEN = 12,
  R2_COPYPEN = 13,
  R2_MERGEPENNOT = 14,
  R2_MERGEPEN = 15,
  R2_WHITE = 16,
};

// Background modes.
enum : int32_t { TRANSPARENT = 1, OPAQUE = 2 };

// Text alignment of TextOut.
enum : uint32_t {
  TA_NOUPDATECP = 0,
  TA_UPDATECP = 1,
  TA_LEFT = 0,
  TA_RIGHT = 2,
  TA_CENTER = 6,
  TA_TOP = 0,
  TA_BOTTOM = 8,
  TA_BASELINE = 24,
};
// SetTextAlign's answer for a bad handle.
constexpr uint32_t GDI_ERROR = 0xFFFFFFFF;

// GetDeviceCaps indexes.
enum : int32_t { HORZRES = 8, VERTRES = 10, BITSPIXEL = 12, PLANES = 14, LOGPIXELSX = 88, LOGPIXELSY = 90 };

// DrawEdge borders and flags.
enum : uint32_t {
  BDR_RAISEDOUTER = 0x1,
  BDR_SUNKENOUTER = 0x2,
  BDR_RAISEDINNER = 0x4,
  BDR_SUNKENINNER = 0x8,
  BDR_OUTER = BDR_RAISEDOUTER | BDR_SUNKENOUTER,
  BDR_INNER = BDR_RAISEDINNER | BDR_SUNKENINNER,
  BDR_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER,
  BDR_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER,
  EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER,
  EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER,
  EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER,
  EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER,
};
enum : uint32_t {
  BF_LEFT = 0x1,
  BF_TOP = 0x2,
  BF_RIGHT = 0x4,
  BF_BOTTOM = 0x8,
  BF_TOPLEFT = BF_TOP | BF_LEFT,
  BF_BOTTOMRIGHT = BF_BOTTOM | BF_RIGHT,
  BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM,
  BF_MIDDLE = 0x800,
  BF_SOFT = 0x1000,
  BF_ADJUST = 0x2000,
  BF_FLAT = 0x4000,
  BF_MONO = 0x8000,
};

// GradientFill.
struct TRIVERTEX {
  int32_t x = 0;
  int32_t y = 0;
  uint16_t Red = 0;
  uint16_t Green = 0;
  uint16_t Blue = 0;
  uint16_t Alpha = 0;
};
struct GRADIENT_TRIANGLE {
  uint32_t Vertex1 = 0;
  uint32_t Vertex2 = 0;
  uint32_t Vertex3 = 0;
};
struct GRADIENT_RECT {
  uint32_t UpperLeft = 0;
  uint32_t LowerRight = 0;
};
enum : uint32_t { GRADIENT_FILL_RECT_H = 0, GRADIENT_FILL_RECT_V = 1, GRADIENT_FILL_TRIANGLE = 2 };

// GetCurrentObject kinds are the OBJ_* values of Gdi.h.

// ---------------------------------------------------------------------------
// Creating device contexts.

// A memory DC. It draws nowhere until a bitmap is selected into it.
HDC CreateCompatibleDC(HDC reference = HDC{});
// A DC drawing into a bitmap it does not own (the canvas of a class-library
// bitmap). The bitmap must outlive the DC; it may be resized in between.
HDC CreateBitmapDC(Bitmap& target);
// A DC on a window surface. device_origin is where the DC's device (0, 0)
// lies in the surface; `visible` is the system clip in the DC's device
// coordinates: every operation is clipped to it and GetClipBox reflects it.
// owner is an opaque tag the window system reads back with DcOwner.
HDC CreateSurfaceDC(Bitmap& surface, TPoint device_origin, const Region& visible, uintptr_t owner);
// Replaces the visible region of a surface DC (the window moved, or was
// uncovered). Nothing for other DCs.
void SetSurfaceDCVisible(HDC dc, const Region& visible);
// The surface DC draws nowhere from now on (its window moved to another
// surface or lost its own); the handle stays valid until deleted.
void DetachSurfaceDC(HDC dc);
// The owner tag of a surface DC; 0 for other DCs and bad handles.
uintptr_t DcOwner(HDC dc);
// The bitmap a DC draws into (null when none), and where the DC's device
// (0, 0) lies in it.
Bitmap* DcTarget(HDC dc);
TPoint DcDeviceOrigin(HDC dc);
// Deletes a DC; the objects selected into it become deletable again.
bool DeleteDC(HDC dc);
// BITSPIXEL: the target's bits (32, the screen's, for surfaces and memory DCs
// without a bitmap selected);
// LOGPIXELSX/Y: 96; HORZRES/VERTRES: the target's size; PLANES: 1.
int32_t GetDeviceCaps(HDC dc, int32_t index);

// ---------------------------------------------------------------------------
// State.

// Saves the state (clip, origins, selected objects, modes, colours, text
// alignment, current position) and answers its level, 1 for the first save;
// 0 for a bad handle.
int32_t SaveDC(HDC dc);
// Restores level `level` (positive) or the level that many saves back
// (negative: -1 = the last); the levels above it are dropped. False, with
// nothing changed, for a level that does not exist.
bool RestoreDC(HDC dc, int32_t level);

bool SetViewportOrgEx(HDC dc, int32_t x, int32_t y, TPoint* previous = nullptr);
bool OffsetViewportOrgEx(HDC dc, int32_t dx, int32_t dy, TPoint* previous = nullptr);
bool GetViewportOrgEx(HDC dc, TPoint* origin);
bool SetWindowOrgEx(HDC dc, int32_t x, int32_t y, TPoint* previous = nullptr);
bool OffsetWindowOrgEx(HDC dc, int32_t dx, int32_t dy, TPoint* previous = nullptr);
bool GetWindowOrgEx(HDC dc, TPoint* origin);
// Logical to device and back, through both origins.
bool LPtoDP(HDC dc, TPoint* points, int32_t count);
bool DPtoLP(HDC dc, TPoint* points, int32_t count);

// Clipping. Regions are in device coordinates; rectangles in logical ones.
// These answer the complexity of the new clip (ERROR for a bad handle). The
// clip is what the DC adds to the visible region and the target's bounds;
// without one, everything visible may be painted.
// SelectClipRgn(dc, HRGN{}) removes the clip.
int32_t SelectClipRgn(HDC dc, HRGN rgn);
// clip = clip (mode) rgn; a DC without a clip counts as clipped to its
// target's bounds. RGN_COPY with HRGN{} removes the clip.
int32_t ExtSelectClipRgn(HDC dc, HRGN rgn, int32_t mode);
int32_t IntersectClipRect(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom);
int32_t ExcludeClipRect(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom);
int32_t OffsetClipRgn(HDC dc, int32_t dx, int32_t dy);
// The bounding box of what may be painted (clip ∩ visible ∩ target), in
// logical coordinates, and its complexity.
int32_t GetClipBox(HDC dc, TRect& box);
// Copies the DC's clip (device coordinates) into rgn: 1 when the DC has a
// clip, 0 when it has none (rgn unchanged), -1 for bad handles.
int32_t GetClipRgn(HDC dc, HRGN rgn);
bool RectVisible(HDC dc, const TRect& rect);
bool PtVisible(HDC dc, int32_t x, int32_t y);

// Selecting objects answers the previous object of that kind (0 for bad
// handles). A bitmap goes only into a memory DC, and into one DC at a time.
HBRUSH SelectObject(HDC dc, HBRUSH brush);
HPEN SelectObject(HDC dc, HPEN pen);
HFONT SelectObject(HDC dc, HFONT font);
HBITMAP SelectObject(HDC dc, HBITMAP bitmap);
// A region is copied into the clip, as SelectClipRgn; answers its complexity
// as an HGDIOBJ value, as the classic call does.
HGDIOBJ SelectObject(HDC dc, HRGN rgn);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, uint32_t kind);

// Setters answer the previous value (0 for a bad handle or an unknown value).
int32_t SetStretchBltMode(HDC dc, int32_t mode);
int32_t GetStretchBltMode(HDC dc);
int32_t SetROP2(HDC dc, int32_t rop2);
int32_t GetROP2(HDC dc);
int32_t SetBkMode(HDC dc, int32_t mode);
int32_t GetBkMode(HDC dc);
// Colours answer CLR_INVALID (as TColor) for a bad handle.
TColor SetBkColor(HDC dc, TColor color);
TColor GetBkColor(HDC dc);
TColor SetTextColor(HDC dc, TColor color);
TColor GetTextColor(HDC dc);
uint32_t SetTextAlign(HDC dc, uint32_t align);
uint32_t GetTextAlign(HDC dc);

// ---------------------------------------------------------------------------
// Drawing.

// Fills with the brush (ROP2 does not apply); a null brush fills nothing.
bool FillRect(HDC dc, const TRect& rect, HBRUSH brush);
// Fills with a solid colour (system colours resolved), as FillRect with a
// brush of that colour would, without a brush to create and delete.
bool FillSolidRect(HDC dc, const TRect& rect, TColor color);
// A one-pixel frame inside the rectangle in the brush's colour.
bool FrameRect(HDC dc, const TRect& rect, HBRUSH brush);
// Outline with the selected pen, inside filled with the selected brush. With
// the null pen the filled part is one pixel smaller at the right and bottom.
bool Rectangle(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom);
bool MoveToEx(HDC dc, int32_t x, int32_t y, TPoint* previous = nullptr);
// A line from the current position to (x, y), which is not drawn and
// becomes the current position.
bool LineTo(HDC dc, int32_t x, int32_t y);
// Lines through the points; the last point is not drawn.
bool Polyline(HDC dc, const TPoint* points, int32_t count);
// Answers the colour set (the nearest palette colour on paletted targets),
// CLR_INVALID outside the clip.
TColor SetPixel(HDC dc, int32_t x, int32_t y, TColor color);
// 0x00BBGGRR, or CLR_INVALID outside the clip.
TColor GetPixel(HDC dc, int32_t x, int32_t y);
// PATCOPY, PATINVERT, DSTINVERT, BLACKNESS, WHITENESS and any other ternary
// operation that ignores the source. Negative sizes extend left and up.
bool PatBlt(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t rop);
bool InvertRect(HDC dc, const TRect& rect);
// A dotted frame drawn by inverting every other pixel; drawing it twice
// erases it.
bool DrawFocusRect(HDC dc, const TRect& rect);
// Classic 3-D borders in the system colours. With BF_ADJUST the rectangle
// shrinks by the borders drawn.
bool DrawEdge(HDC dc, TRect& rect, uint32_t edge, uint32_t flags);
// Gouraud-shaded triangles (GRADIENT_FILL_TRIANGLE) or two-colour rectangles
// (GRADIENT_FILL_RECT_H/V). Channels are 16-bit; the 8-bit colour is the high
// byte. Pixels are sampled at their integer coordinates with a top-left rule,
// so triangles sharing an edge never paint a pixel twice and a rectangle's
// right and bottom (exclusive) coordinates are not painted. False for a bad
// vertex index or a mode that does not fit the mesh.
bool GradientFill(HDC dc, const TRIVERTEX* vertices, uint32_t vertex_count, const GRADIENT_TRIANGLE* mesh,
                  uint32_t mesh_count, uint32_t mode);
bool GradientFill(HDC dc, const TRIVERTEX* vertices, uint32_t vertex_count, const GRADIENT_RECT* mesh,
                  uint32_t mesh_count, uint32_t mode);

// Blits. Source and destination are clipped independently; source pixels
// outside the source's target leave their destination pixels untouched.
// Copies within one bitmap may overlap (memmove semantics).
bool BitBlt(HDC dst, int32_t x, int32_t y, int32_t width, int32_t height, HDC src, int32_t src_x,
            int32_t src_y, uint32_t rop);
// Scales by the destination's stretch mode: HALFTONE averages by exact box
// coverage, colour and alpha alike; the others take the nearest pixel (alpha
// carried). A negative width or height on one side only mirrors.
bool StretchBlt(HDC dst, int32_t x, int32_t y, int32_t width, int32_t height, HDC src, int32_t src_x,
                int32_t src_y, int32_t src_width, int32_t src_height, uint32_t rop);
// Copies with nearest-pixel scaling, leaving out source pixels whose colour
// (B, G, R) equals the key.
bool TransparentBlt(HDC dst, int32_t x, int32_t y, int32_t width, int32_t height, HDC src, int32_t src_x,
                    int32_t src_y, int32_t src_width, int32_t src_height, TColor transparent);

// ---------------------------------------------------------------------------
// Text (the font selected, SYSTEM_FONT by default; text colour blended by
// glyph coverage; OPAQUE fills the text's box with the background colour).

// Answers the height of the text, 0 for an empty text or a bad handle.
int32_t DrawText(HDC dc, std::string_view utf8, TRect& rect, uint32_t format);
bool TextOut(HDC dc, int32_t x, int32_t y, std::string_view utf8);
bool GetTextExtentPoint32(HDC dc, std::string_view utf8, TSize& size);
bool GetTextMetrics(HDC dc, TextMetric& metrics);

}  // namespace gfx
