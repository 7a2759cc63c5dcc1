/*
 * Tracks which title button is hot or pressed for a provider and repaints it directly from the
 * provider's frame cache. ButtonOfCode maps a hit code to its state: the four system buttons are
 * fixed members, and user buttons are found by their index from HTUSERBUTTON. TitleButtonHit maps
 * a point to a code, answering HTCAPTION for system buttons that cannot act. SetHotButton and
 * PressButton move HotCode and ButtonPressed from one button to another, reset the old button's
 * state and hint, and call RepaintData, which paints into the cache, copies the rectangle to the
 * window and then updates the glow.
 */
#include "forms/sTitleButtonsState.h"

#include "forms/sSystemMenu.h"
#include "forms/sTitleGlyphs.h"
#include "forms/sTitleHint.h"
#include "platform/win/Win.h"
#include "render/sGlow.h"

namespace velour {

namespace {

// With three user buttons, codes 1000 to 1002 are user codes and 1003 is not.
bool IsUserCode(const RoZiveZazududo& p, int32_t code) {
  return code >= HTUSERBUTTON && code < HTUSERBUTTON + p.TitleButtons.Count();
}

bool Contains(const TRect& r, gfx::TPoint at) {
  return at.X >= r.Left && at.X < r.Right && at.Y >= r.Top && at.Y < r.Bottom;
}

// The glow margin of a system button's glow look; 0 for none.
int32_t GlowMarginOf(const RoZiveZazududo& p, int32_t code) {
  const TsSkinManager* m = p.SkinData.SkinManager();
  if (m == nullptr || !m->AllowGlowing()) return 0;
  const TsSkinData& g = m->GlobalMetrics();
  if (code == win::HTCLOSE) return g.CloseGlowMargin;
  if (code == win::HTMAXBUTTON) return g.MaxGlowMargin;
  if (code == win::HTMINBUTTON) return g.MinGlowMargin;
  return 0;
}

// The hot look of a system button that has one shows its glow; any other
// state hides it.
void UpdateGlow(RoZiveZazududo& p, TitleButtonData& b) {
  const int32_t margin = GlowMarginOf(p, b.HitCode);
  const int32_t glow = TitleGlowMask(p, b);
  // A margin above 0 is only possible with a manager, so the manager is used below without a null
  // check.
  if (b.State != 1 || margin <= 0 || glow < 0) {
    b.HideGlow();
    return;
  }
  // An existing glow is kept while the button stays hot instead of being shown again.
  if (b.GlowId >= 0) return;
  TsSkinManager* manager = p.SkinData.SkinManager();
  const gfx::TPoint origin = p.TitleOrigin();
  const TsMargins m = p.ExtMargins();
  const TRect screen = b.Rect.Offset(origin.X - m.Left, origin.Y - m.Top);
  // The glow's skin property is the button mask's property name followed by "GLOW".
  const std::string property = manager->Skin().MaskArray[static_cast<size_t>(b.ImageIndex)].PropertyName + "GLOW";
  b.GlowId = ShowGlowEffect(screen, TRect{0, 0, b.Rect.Width(), b.Rect.Height()}, "GLOBALINFO", manager,
                            p.Form()->HandleOrZero(), margin, property);
}

void RepaintData(RoZiveZazududo& p, TitleButtonData& b, const TsTitleButton* user) {
  vcl::TCustomForm& form = *p.Form();
  TBitmap* cache = p.SkinData.CacheBitmap.get();
  // Nothing is drawn before layout (State -1), without a non-empty cache, or without a window
  // handle.
  if (b.State < 0 || cache == nullptr || cache->Empty() || !form.HandleAllocated()) return;
  PaintTitleButton(p, b, user);
  const TsMargins m = p.ExtMargins();
  const win::HWND h = form.HandleOrZero();
  const gfx::HDC dc = win::GetWindowDC(h);
  // Copies the button rectangle from the cache to the window DC, shifted left and up by the extra
  // margins.
  gfx::BitBlt(dc, b.Rect.Left - m.Left, b.Rect.Top - m.Top, b.Rect.Width(), b.Rect.Height(), cache->Canvas().Handle(),
              b.Rect.Left, b.Rect.Top, gfx::SRCCOPY);
  win::ReleaseDC(h, dc);
  UpdateGlow(p, b);
}

}  // namespace

TitleButtonData* ButtonOfCode(RoZiveZazududo& p, int32_t code, TsTitleButton** user) {
  // Cleared first, so a caller gets nullptr back for system codes and unknown codes.
  if (user != nullptr) *user = nullptr;
  switch (code) {
    case win::HTCLOSE: return &p.CloseButton;
    case win::HTMAXBUTTON: return &p.MaxButton;
    case win::HTMINBUTTON: return &p.MinButton;
    case win::HTHELP: return &p.HelpButton;
    default: break;
  }
  if (!IsUserCode(p, code)) return nullptr;
  TsTitleButton& item = p.TitleButtons.Items(code - HTUSERBUTTON);
  if (user != nullptr) *user = &item;
  return &item.Data;
}

int32_t TitleButtonHit(RoZiveZazududo& p, gfx::TPoint at) {
  if (p.HasBorderForm()) return 0;
  const TsVisibleButtons v = VisibleButtons(p);
  auto over = [&](const TitleButtonData& b) { return b.State >= 0 && Contains(b.Rect, at); };
  // System buttons are tested only once the window menu exists and the close button is visible.
  if (p.SystemMenu && v.Close) {
    const TsSystemMenu& menu = *p.SystemMenu;
    // Each button answers for itself, in the order of the layout.
    if (over(p.CloseButton)) return win::HTCLOSE;
    if (v.Max && over(p.MaxButton)) {
      if (menu.EnabledMax()) return win::HTMAXBUTTON;
      // When Max cannot maximize, the button acts only if it can restore a form that is not
      // minimized; otherwise it counts as caption, so a press there drags the window.
      return !menu.EnabledRestore() || p.Minimized() ? win::HTCAPTION : win::HTMAXBUTTON;
    }
    if (v.Min && over(p.MinButton)) return p.Minimized() || menu.EnabledMin() ? win::HTMINBUTTON : win::HTCAPTION;
    if (v.Help && over(p.HelpButton)) return win::HTHELP;
  }
  for (int32_t i = 0; i < p.TitleButtons.Count(); ++i) {
    const TsTitleButton& item = p.TitleButtons.Items(i);
    // A disabled user button answers HTCLIENT rather than a button code.
    if (item.Visible && over(item.Data)) return item.Enabled ? HTUSERBUTTON + i : win::HTCLIENT;
  }
  return 0;
}

void TrackHotButton(RoZiveZazududo& p, win::LRESULT code) {
  // While a button is held, the hot button does not follow the mouse.
  if (p.ButtonPressed) return;
  SetHotButton(p, ButtonOfCode(p, static_cast<int32_t>(code)) != nullptr ? static_cast<int32_t>(code) : 0, true);
}

void SetHotButton(RoZiveZazududo& p, int32_t code, bool repaint) {
  if (!p.DrawNonClientArea()) return;
  // A HotCode of -1 counts the same as 0 (none), so no repaint happens for that change.
  if (code == p.HotCode || (p.HotCode == -1 && code == 0)) return;
  TsTitleButton* old_user = nullptr;
  if (TitleButtonData* old = ButtonOfCode(p, p.HotCode, &old_user)) {
    // Only hot or pressed states fall back to 0; a button not yet laid out stays at -1.
    if (old->State > 0) old->State = 0;
    if (old_user != nullptr) old_user->HintWindow.reset();
    if (repaint) RepaintData(p, *old, old_user);
  }
  p.HotCode = code;
  p.ButtonPressed = false;
  TsTitleButton* user = nullptr;
  TitleButtonData* b = ButtonOfCode(p, code, &user);
  if (b == nullptr) return;
  if (b->State >= 0) b->State = 1;
  if (user != nullptr && !user->Hint.empty()) user->HintWindow = std::make_unique<TsTitleHint>(user->Hint);
  if (repaint) RepaintData(p, *b, user);
  // The hot button goes back to normal when the mouse leaves the frame.
  win::TRACKMOUSEEVENT tme{win::TME_LEAVE | win::TME_NONCLIENT, p.Form()->HandleOrZero(), 0};
  win::TrackMouseEvent(tme);
}

void PressButton(RoZiveZazududo& p, int32_t code) {
  TsTitleButton* old_user = nullptr;
  if (p.HotCode != code && p.HotCode > 0) {
    if (TitleButtonData* old = ButtonOfCode(p, p.HotCode, &old_user)) {
      if (old->State > 0) old->State = 0;
      if (old_user != nullptr) old_user->HintWindow.reset();
      RepaintData(p, *old, old_user);
    }
  }
  p.HotCode = code;
  TsTitleButton* user = nullptr;
  TitleButtonData* b = ButtonOfCode(p, code, &user);
  const TsSystemMenu& menu = SystemMenuOf(p);
  const bool max_works = menu.EnabledMax() || (p.Maximized() && menu.EnabledRestore());
  // Hidden, disabled or unusable buttons clear HotCode and leave ButtonPressed as it was, which is
  // how Press learns the press was refused.
  if (b == nullptr || b->State < 0 || !b->Enabled || (code == win::HTMAXBUTTON && !max_works)) {
    p.HotCode = 0;
    return;
  }
  b->State = 2;
  // A pressed button's hint is dropped; SetHotButton makes it again when the button is hot once
  // more.
  if (user != nullptr) user->HintWindow.reset();
  p.ButtonPressed = true;
  RepaintData(p, *b, user);
}

void RepaintButton(RoZiveZazududo& p, int32_t code) {
  TsTitleButton* user = nullptr;
  // An unknown code repaints nothing.
  if (TitleButtonData* b = ButtonOfCode(p, code, &user)) RepaintData(p, *b, user);
}

}  // namespace velour
