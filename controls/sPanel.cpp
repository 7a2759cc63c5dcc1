/*
 * Implements the skinned panel. WndProc first lets HandleSkinCommandFirst take the skin commands;
 * other messages go to HandleSkinned or HandleUnskinned. PaintPanel then picks one of two paths.
 * PaintCached rebuilds the cache through PrepareCache when it is stale and copies it out.
 * PaintPlain draws the border band through a temporary cache bitmap and fills or copies the
 * interior. Two SkinData fields tie the handlers to the painting: BGChanged marks the cache stale
 * on size, visibility, colour, position and font changes, and Updating holds painting back until
 * VC_PARENT_READY re-checks it.
 */
#include "controls/sPanel.h"

#include <memory>

#include "controls/sControlPaint.h"
#include "controls/sGraphicChildren.h"
#include "platform/gfx/Dc.h"
#include "platform/gfx/SysColors.h"
#include "platform/win/Codes.h"
#include "platform/win/Messages.h"
#include "platform/win/Paint.h"
#include "render/sGraphUtils.h"
#include "render/sMessages.h"
#include "skin/sSkinModel.h"

namespace velour {

VCL_IMPLEMENT_CLASS(TsPanel)

void TsPanel::DescribeClass(vcl::TClassBuilder<TsPanel>& b) {
  b.Object<TsCommonData>("SkinData", &TsPanel::SkinData);
  b.Event("OnPaint", &TsPanel::OnPaint);
}

namespace {

// The DC handle of the paint, erase and print messages arrives in WParam; zero means no DC was
// given.
gfx::HDC DcOf(vcl::TMessage& m) { return gfx::HDC{static_cast<uint32_t>(m.WParam)}; }

bool IsManager(const TsCommonData& data, win::LPARAM lparam) {
  // Skin commands carry the sending manager in LParam. The panel applies a command only when it
  // comes from its own manager.
  return reinterpret_cast<TsSkinManager*>(lparam) == data.SkinManager();
}

}  // namespace

TsPanel::TsPanel(vcl::TComponent* owner) : TPanel(owner) { SkinData.ControlKind = kind::kPanel; }

void TsPanel::Loaded() {
  TPanel::Loaded();
  SkinData.LoadedHook();
}

void TsPanel::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  TPanel::Notification(component, operation);
  SkinData.Notification(component, operation);
}

void TsPanel::Paint() {
  TPanel::Paint();
  // OnPaint runs on the panel's canvas only while the panel is showing.
  if (Showing() && OnPaint) OnPaint(this, &Canvas());
}

void TsPanel::PaintWindow(gfx::HDC dc) {
  TPanel::PaintWindow(dc);
  PaintPanel(dc, true);
}

int32_t TsPanel::CaptionInset() const {
  // Example: both bevels set, BevelWidth 2 and BorderWidth 3 give 2*2+3 = 7.
  const int32_t bevels = (BevelInner() != vcl::bvNone ? 1 : 0) + (BevelOuter() != vcl::bvNone ? 1 : 0);
  return BevelWidth() * bevels + BorderWidth();
}

TRect TsPanel::CaptionRect() const {
  const int32_t inset = CaptionInset();
  const TRect client = ClientRect();
  return TRect{client.Left + inset, client.Top + inset, client.Right - inset, client.Bottom - inset};
}

void TsPanel::PrepareCache() {
  // The cache is rebuilt only when the panel paints through it or forms are frozen.
  if (!SkinData.NeedsCachedPaint() && !FormsFrozen) return;
  SkinData.InitCacheBitmap();
  // The cache bitmap may still be missing after InitCacheBitmap; nothing is rebuilt then.
  if (!SkinData.CacheBitmap) return;
  TBitmap* cache = SkinData.CacheBitmap.get();
  // The order is skin background, then caption, then OnPaint, all on the cache canvas. Clearing
  // BGChanged afterwards lets later paints reuse the cache.
  PaintPanelItem(SkinData, Parent(), false, true, cache, {Left(), Top()}, gfx::RectOfSize(Width(), Height()), 0);
  WritePanelText(CaptionRect(), &cache->Canvas(), {});
  if (OnPaint) OnPaint(this, &cache->Canvas());
  SkinData.BGChanged = false;
}

void TsPanel::WritePanelText(const TRect& rect, vcl::TCanvas* canvas, gfx::HDC dc) {
  std::unique_ptr<vcl::TCanvas> temporary;
  if (canvas == nullptr) {
    // With neither a canvas nor a DC there is nothing to draw on. A temporary canvas is freed on
    // return.
    if (!dc) return;
    temporary = std::make_unique<vcl::TCanvas>();
    temporary->SetHandle(dc);
    canvas = temporary.get();
  }
  canvas->Font().Assign(Font());
  canvas->Brush().SetStyle(vcl::TBrushStyle::bsClear);
  const int32_t text_height = canvas->TextHeight("W");
  // The caption band is centred vertically in the whole panel, using the height of "W". Example:
  // Height 40 and text height 16 give top 12 and a band from 12 to 28.
  const int32_t top = (Height() - text_height) / 2;
  const TRect band{rect.Left, top, rect.Right, top + text_height};
  PaintControlText(*canvas, Caption(), Enabled(), false, SkinData, TextFlagsFor(*this, Alignment()), band);
}

void TsPanel::PaintPanel(gfx::HDC dc, bool notify_children) {
  if (!Showing() || !SkinData.Skinned(false)) return;
  const gfx::HDC target = dc ? dc : Canvas().Handle();
  // The cached path runs when the background needs caching and no custom colour is set, or when
  // forms are frozen.
  if ((SkinData.NeedsCachedPaint() && !SkinData.CustomColor()) || FormsFrozen) {
    PaintCached(target);
  } else {
    PaintPlain(target);
  }
  if (notify_children) NotifyChildrenParentReady(this);
}

void TsPanel::PaintCached(gfx::HDC target) {
  // While the panel is updating nothing is painted; the later VC_PARENT_READY redraws it.
  SkinData.Updating = SkinData.CheckUpdating();
  if (SkinData.Updating) return;
  // Staleness is read before HalfVisible is updated, so a previous partial paint forces this paint
  // to rebuild the cache.
  const bool stale = SkinData.HalfVisible || SkinData.BGChanged;
  if (SkinData.DependsOnParentBG()) {
    TRect box;
    gfx::GetClipBox(target, box);
    // Example: a 100x20 clip box on a 100x50 panel marks the panel half visible, so the next paint
    // rebuilds the cache.
    SkinData.HalfVisible = !(box.Width() == Width() && box.Height() == Height());
  } else {
    SkinData.HalfVisible = false;
  }
  if (stale && !SkinData.CacheFrozen) PrepareCache();
  // The cache is copied everywhere except over the graphic children, which are then painted on
  // top.
  SkinData.CopyCacheExceptChildren(*this, target, gfx::RectOfSize(Width(), Height()), {0, 0}, false);
  PaintGraphicChildren(target, *this, {0, 0});
}

void TsPanel::PaintPlain(gfx::HDC target) {
  SkinData.Updating = false;
  const int32_t band = SkinData.MaxBorderWidth();
  const TRect whole = gfx::RectOfSize(Width(), Height());
  {
    const TsSavedDC saved(target);
    // Graphic children are clipped out only inside this scope. The saved DC restores the clip
    // before PaintGraphicChildren runs.
    ExcludeGraphicChildren(target, *this, {0, 0});
    TsBgRequest request;
    // A custom colour, or having no parent, gives a plain-colour background instead of asking the
    // parent.
    if (SkinData.CustomColor() || Parent() == nullptr) {
      request.Kind = kBgPlainColor;
      request.Color = SkinData.CustomColor() ? gfx::ColorToRGB(Color()) : SkinData.GetBGColor(false, {});
    } else {
      RequestParentBg(request, *Parent(), false);
    }
    const TsGeneralData* section = SkinData.Section();
    const bool see_through = section != nullptr && section->Transparency == 100;
    // A fully transparent section (100) fills with the parent's colour instead of its own.
    const TColor fill = see_through ? gfx::ColorToRGB(request.Color) : SkinData.GetBGColor(false, {});
    const TRect inner{band, band, Width() - band, Height() - band};
    // The border is drawn into the cache bitmap, the interior is filled, and then only the border
    // band is copied from the cache onto the target.
    const auto paint_border = [&] {
      SkinData.InitCacheBitmap();
      if (!SkinData.CacheBitmap) return;
      const gfx::HDC cache = SkinData.CacheBitmap->Canvas().Handle();
      PaintControlBorder(cache, whole, band, 0, SkinData);
      FillDCRect(target, inner, fill);
      CopyDCBands(target, 0, 0, Width(), Height(), cache, 0, 0, band);
    };
    // A fully transparent section over a cached parent shows the parent's image inside the border.
    // Example: band 2 on a 100x50 panel copies 96x46 from the parent at request.X+2, request.Y+2.
    if (see_through && request.Kind == kBgCachedBitmap && request.Bmp != nullptr) {
      SkinData.Updating = SkinData.CheckUpdating();
      if (!SkinData.Updating) {
        const gfx::HDC parent = request.Bmp->Canvas().Handle();
        if (band > 0) {
          paint_border();
          gfx::BitBlt(target, band, band, Width() - 2 * band, Height() - 2 * band, parent, request.X + band,
                      request.Y + band, gfx::SRCCOPY);
        } else {
          gfx::BitBlt(target, 0, 0, Width(), Height(), parent, request.X, request.Y, gfx::SRCCOPY);
        }
      }
    } else if (band > 0) {
      paint_border();
    } else {
      FillDCRect(target, whole, fill);
    }
    WritePanelText(CaptionRect(), nullptr, target);
    if (OnPaint) OnPaint(this, &Canvas());
  }
  PaintGraphicChildren(target, *this, {0, 0});
  // Plain painting keeps no cache, so the bitmap is released here.
  SkinData.CacheBitmap.reset();
}

void TsPanel::CommonAndPanelDefault(vcl::TMessage& message) {
  if (!SkinData.CommonWndProc(message)) PanelDefault(message);
}

bool TsPanel::HandleSkinCommandFirst(vcl::TMessage& m) {
  switch (SkinCmdOfMessage(m)) {
    case VC_SKIN_SET:
      // VC_SKIN_SET goes to the children before the panel itself; VC_SKIN_REMOVE is applied to the
      // panel first, then relayed.
      ControlStyle().Exclude(vcl::csOpaque);
      RelayToChildren(this, m);
      if (IsManager(SkinData, m.LParam)) SkinData.CommonWndProc(m);
      return true;
    case VC_SKIN_REMOVE:
      ControlStyle().Exclude(vcl::csOpaque);
      if (IsManager(SkinData, m.LParam)) {
        SkinData.CommonWndProc(m);
        Invalidate();
      }
      RelayToChildren(this, m);
      return true;
    case VC_SKIN_REFRESH:
      if (IsManager(SkinData, m.LParam)) {
        SkinData.CommonWndProc(m);
        // The panel redraws only when it has a window handle and is not loading.
        if (HandleAllocated() && !ComponentState().Contains(vcl::csLoading)) {
          win::RedrawWindow(HandleOrZero(), nullptr, {},
                            win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_FRAME | win::RDW_UPDATENOW);
        }
      }
      RelayToChildren(this, m);
      return true;
    case VC_IS_SKINNED:
      m.Result = 1;
      return true;
    case VC_GET_CACHE_INFO: {
      // A stale cache is rebuilt before answering, so the child gets the current image.
      if (SkinData.BGChanged && !SkinData.CheckUpdating()) PrepareCache();
      auto& request = *reinterpret_cast<TsBgRequest*>(m.LParam);
      SkinData.AnswerCacheInfo(request, false, {});
      // When the client area is narrower than the panel, the offset given to the child is shifted
      // by the bevel and border inset.
      if (request.Kind == kBgCachedBitmap && !request.PleaseDraw && ClientWidth() != Width()) {
        request.X += CaptionInset();
        request.Y += CaptionInset();
      }
      return true;
    }
    case VC_GET_APPLICATION:
      SkinData.HandleSkinCommand(m);
      return true;
    default:
      return false;
  }
}

void TsPanel::WndProc(vcl::TMessage& m) {
  if (HandleSkinCommandFirst(m)) return;
  if (ReadyToPaint(this) && SkinData.Skinned(false)) {
    HandleSkinned(m);
  } else {
    HandleUnskinned(m);
  }
}

void TsPanel::HandleUnskinned(vcl::TMessage& m) {
  if (m.Msg == win::WM_ERASEBKGND) {
    // Unskinned, erasing is left to the inherited handler only when there is no OnPaint.
    if (!OnPaint) PanelDefault(m);
    return;
  }
  if (m.Msg == win::WM_PRINT) {
    if (OnPaint) OnPaint(this, &Canvas());
    // Prints by running OnPaint on the panel's canvas, then copying that canvas to the DC given,
    // if any.
    if (const gfx::HDC dc = DcOf(m); dc) gfx::BitBlt(dc, 0, 0, Width(), Height(), Canvas().Handle(), 0, 0, gfx::SRCCOPY);
    return;
  }
  PanelDefault(m);
}

void TsPanel::HandleSkinned(vcl::TMessage& m) {
  switch (SkinCmdOfMessage(m)) {
    // Zero means the message is not a skin command, so it goes on to the message switch below.
    case 0:
      break;
    case VC_PARENT_READY:
      if (SkinData.Updating) {
        SkinData.Updating = false;
        // Updating is re-checked from scratch. The panel redraws only once that check no longer
        // reports updating.
        SkinData.Updating = SkinData.CheckUpdating();
        if (!SkinData.Updating) {
          win::RedrawWindow(HandleOrZero(), nullptr, {},
                            win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_FRAME | win::RDW_UPDATENOW);
        }
      }
      // Children are always told that the parent is ready, whether or not the panel redrew.
      NotifyChildrenParentReady(this);
      return;
    case VC_GET_UPDATING:
      m.Result = SkinData.CheckUpdating() ? 1 : 0;
      return;
    default:
      if (!SkinData.HandleSkinCommand(m)) PanelDefault(m);
      return;
  }
  switch (m.Msg) {
    case win::WM_SIZE:
      SkinData.BGChanged = true;
      CommonAndPanelDefault(m);
      return;
    case win::WM_SETFOCUS:
    case win::WM_KILLFOCUS:
      PanelDefault(m);
      return;
    case win::WM_PAINT:
      HandlePaintMessage(m);
      return;
    case win::WM_ERASEBKGND:
      SkinData.Updating = SkinData.CheckUpdating();
      // Plain panels paint in the erase stage; cached panels wait for WM_PAINT. Result 1 reports
      // the background as erased either way.
      if (!SkinData.NeedsCachedPaint() && !SkinData.Updating) PaintPanel(DcOf(m), true);
      m.Result = 1;
      return;
    case win::WM_WINDOWPOSCHANGING:
      // Only sections with transparency take their look from the parent, so only they go stale
      // when moved.
      if (const TsGeneralData* s = SkinData.Section(); s != nullptr && s->Transparency != 0) SkinData.BGChanged = true;
      CommonAndPanelDefault(m);
      return;
    case win::WM_PRINT:
      HandlePrint(m);
      return;
    case vcl::CM_VISIBLECHANGED:
      SkinData.BGChanged = true;
      SkinData.Updating = false;
      PanelDefault(m);
      return;
    case vcl::CM_COLORCHANGED:
      if (SkinData.CustomColor()) SkinData.BGChanged = true;
      CommonAndPanelDefault(m);
      return;
    case vcl::CM_TEXTCHANGED:
      // A text change invalidates through SkinData and is not passed to the inherited handler.
      if (Parent() != nullptr) SkinData.InvalidateOwner();
      return;
    default:
      CommonAndPanelDefault(m);
      // A new font with a caption showing changes the cached image, so the panel marks the cache
      // stale and repaints at once.
      if (m.Msg == win::WM_SETFONT && !Caption().empty()) {
        SkinData.BGChanged = true;
        Repaint();
      } else if (m.Msg == vcl::CM_ENABLEDCHANGED) {
        SkinData.InvalidateOwner();
      }
      return;
  }
}

void TsPanel::HandlePaintMessage(vcl::TMessage& m) {
  // A hidden panel outside design time gets only the default handling.
  if (!Visible() && !ComponentState().Contains(vcl::csDesigning)) {
    CommonAndPanelDefault(m);
    return;
  }
  win::PAINTSTRUCT ps;
  const gfx::HDC painted = win::BeginPaint(HandleOrZero(), ps);
  SkinData.Updating = SkinData.CheckUpdating();
  // Cached painting draws on the WParam DC if one is given, otherwise on BeginPaint's.
  // csCustomPaint is set and the canvas is bound to that DC only while PaintPanel runs.
  if (SkinData.NeedsCachedPaint() && !SkinData.Updating) {
    const gfx::HDC target = DcOf(m) ? DcOf(m) : painted;
    const TsSavedDC saved(target);
    ControlState().Include(vcl::csCustomPaint);
    {
      const vcl::TCanvasPaintBinding binding(static_cast<vcl::TControlCanvas&>(Canvas()), target);
      PaintPanel(target, true);
    }
    ControlState().Exclude(vcl::csCustomPaint);
  } else if (!ParentBackground()) {
    // A plain panel paints here only without ParentBackground; otherwise it has already painted in
    // the erase stage.
    PaintPanel(painted, true);
  }
  win::EndPaint(HandleOrZero(), ps);
  m.Result = 0;
}

void TsPanel::HandlePrint(vcl::TMessage& m) {
  SkinData.Updating = false;
  if (ReadyToPaint(this)) {
    // A plain panel gets a temporary empty bitmap for the print, which is released at the end; a
    // cached panel keeps its cache.
    if (!SkinData.NeedsCachedPaint() && !SkinData.CacheBitmap) SkinData.CacheBitmap = NewBitmap24(0, 0);
    PrepareCache();
    RefreshBorderCorners(SkinData, 0);
    PaintPanel(DcOf(m), false);
  }
  if (!SkinData.NeedsCachedPaint()) SkinData.CacheBitmap.reset();
}

}  // namespace velour
