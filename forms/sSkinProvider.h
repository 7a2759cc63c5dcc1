// RoZiveZazududo, the skin provider of a form: the non-visual component that
// skins its form's frame, client background and menus.
//
// At run time the provider takes over its form's window procedure from its
// constructor (before the form has a window, so it sees WM_NCCREATE and
// WM_CREATE) and gives it back when it is destroyed. A second provider on
// the same form finds the first through VC_GET_PROVIDER and stays passive.
// The frame metrics below are what every frame painter measures with; the
// frame itself is rendered into the skin data's cache bitmap and copied to
// the window (sFramePaint), and the window is cut to the skin's corners
// (sFrameRegion).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/sCommonData.h"
#include "forms/sTitleButtons.h"
#include "platform/vcl/Component.h"
#include "platform/vcl/ControlMessages.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/GraphicsObjects.h"
#include "platform/vcl/StdText.h"

namespace velour {

class RoZiveZazududo;
class TsSystemMenu;

enum TsGripMode : uint8_t { gmNone, gmRightBottom };
enum TsResizeMode : uint8_t { rmStandard, rmBorder };

// A second caption painted after the form's own.
class TvlAddedTitle : public vcl::TPersistent {
  VCL_CLASS(TvlAddedTitle, vcl::TPersistent)
  explicit TvlAddedTitle(RoZiveZazududo* provider);
  std::string Text;
  // Colour clNone: the skin's caption colour.
  vcl::TFont Font;
  RoZiveZazududo* const Provider;

 protected:
  void AssignFrom(const vcl::TPersistent& source) override;
};

// The title icon's glyph and size; 0 derives the size from the caption.
class TsTitleIcon : public vcl::TPersistent {
  VCL_CLASS(TsTitleIcon, vcl::TPersistent)
  TsTitleIcon() = default;
  vcl::TBitmap Glyph;
  int32_t Height = 0;
  int32_t Width = 0;

 protected:
  void AssignFrom(const vcl::TPersistent& source) override;
};

// Raised by the extended-border window's hit test with the message's Result
// preset to 0; a non-zero Result decides the hit code there.
using TvlNCHitTest = vcl::TEvent<void(vcl::TMessage& Msg)>;
// Raised for every child control before the adapter skins it.
using TAddItemEvent = vcl::TEvent<void(vcl::TComponent* Item, bool& CanBeAdded, std::string& SkinSection)>;

// Margins around the form's own frame (the extended border's shadow).
struct TsMargins {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
};

class RoZiveZazududo : public vcl::TComponent {
  VCL_CLASS(RoZiveZazududo, vcl::TComponent)
  // The owner must be a form (else EAbort-like EProviderOwner is raised).
  // The skin data is of kind 224, section "FORM".
  explicit RoZiveZazududo(vcl::TComponent* owner);
  ~RoZiveZazududo() override;
  RoZiveZazududo(const RoZiveZazududo&) = delete;
  RoZiveZazududo& operator=(const RoZiveZazududo&) = delete;

  void AfterConstruction() override;
  void Loaded() override;

  TvlAddedTitle AddedTitle{this};
  bool AllowExtBorders = true;
  vcl::TAlignment CaptionAlignment = vcl::taLeftJustify;
  // Master switch of frame skinning: off, the platform draws the frame while
  // the client background and menus stay skinned.
  bool DrawNonClientArea() const { return draw_non_client_area_; }
  void SetDrawNonClientArea(bool value);
  TsCommonData SkinData{this, true};
  TsGripMode GripMode = gmNone;
  bool MakeSkinMenu = false;
  std::string MenuLineSkin;
  TsResizeMode ResizeMode = rmStandard;
  bool ScreenSnap = false;
  int32_t SnapBuffer = 10;
  bool ShowAppIcon = true;
  TsTitleButtons TitleButtons{this};
  TsTitleIcon TitleIcon;
  // Empty: "FORMTITLE".
  std::string TitleSkin;
  // The form's Color follows the skin's GLOBALINFO colour while skinned.
  bool UseGlobalColor() const { return use_global_color_; }
  void SetUseGlobalColor(bool value);
  TvlNCHitTest OnExtHitTest;
  TAddItemEvent OnSkinItem;

  // The form the provider skins.
  vcl::TCustomForm* Form() const { return form_; }
  // Another provider already serves the form; this one attaches to nothing.
  bool Passive() const { return passive_; }

  // The form window's style (0 without a window), and whether it is
  // minimized or maximized now.
  win::DWORD WindowStyle() const;
  bool Minimized() const;
  bool Maximized() const;

  // Frame metrics, in pixels.
  int32_t FrameBorderWidth(bool include_ext) const;
  int32_t FrameTopWidth(bool include_ext) const;
  int32_t CaptionHeight(bool include_ext) const;
  int32_t MenuLineHeight() const;
  // Rows of the menu line, cached until MenuRows is reset to -1.
  int32_t MenuRowCount();
  bool IsMenuVisible() const;
  int32_t TitleAreaHeight() const;
  int32_t ClientOffsetX() const;
  int32_t ClientOffsetY() const;
  int32_t ExtOffsetX() const;
  int32_t ExtOffsetY() const;
  int32_t FullWidth() const;
  TsMargins ExtMargins() const;
  bool UseBigGlyphs() const;
  TColor FormBackgroundColor() const;
  // The form is not bsNone, or is an MDI child.
  bool HasBorder() const;
  // The extended-border window; it comes with its own unit, none until then.
  bool HasBorderForm() const { return false; }
  // Skinned with an active skin: the frame is painted by the provider.
  bool FrameSkinned() const;

  // Looks the skin up for the form: section indexes, system-menu style,
  // global colour.
  void InitSkin();
  // Cache invalid, menu line changed, rows recomputed, WM_NCPAINT.
  void RefreshFrame();
  void UpdateSysMenuStyle(bool skinned);
  // Applies the GLOBALINFO colour (or clBtnFace when not skinned) to the form
  // unless the skin data has a custom colour.
  void ApplyGlobalColor();

  // Internal state shared with the frame painters.
  std::vector<TRect> CutRects;
  bool RegionChanged = true;
  bool SysMenuStyleRemoved = false;
  int32_t TitleSectionIndex = -1;
  int32_t CaptionSectionIndex = -1;
  bool NoRegion = false;
  bool InRegionUpdate = false;
  bool MenuLineChanged = true;
  bool FormActive = true;
  std::unique_ptr<TBitmap> MenuLineBackdrop;
  std::unique_ptr<TBitmap> TitleBackdrop;
  std::unique_ptr<TBitmap> CaptionGlowActive;
  std::unique_ptr<TBitmap> CaptionGlowInactive;
  bool CacheBuiltOnce = false;
  int32_t MenuRows = -1;

  // Title buttons (sTitleButtonsState): the system buttons, the code of the
  // hot or pressed button (0 none), whether the left button went down on
  // it; the skinned window menu (sSystemMenu), made with the first skin.
  TitleButtonData CloseButton{win::HTCLOSE};
  TitleButtonData MaxButton{win::HTMAXBUTTON};
  TitleButtonData MinButton{win::HTMINBUTTON};
  TitleButtonData HelpButton{win::HTHELP};
  int32_t HotCode = 0;
  bool ButtonPressed = false;
  std::unique_ptr<TsSystemMenu> SystemMenu;

  // Screen position of the window's top-left corner.
  gfx::TPoint TitleOrigin() const;
  // The hit code of a screen point of the skinned frame (title buttons
  // first once they exist, then sizing zones, title, menu line, grip).
  win::LRESULT NCHitTest(gfx::TPoint screen_point);

  // The form's window procedure before the provider took it over.
  const vcl::TWndMethod& OldWindowProc() const { return old_window_proc_; }
  // The provider's window procedure (every message of the form).
  void WndProc(vcl::TMessage& message);

 protected:
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

 private:
  bool Designing() const;
  bool HandleSkinCommand(vcl::TMessage& message);
  void HandleSkinnedMessage(vcl::TMessage& message);
  void CallOld(vcl::TMessage& message);
  void FreeCaptionGlow();
  void OnSize(vcl::TMessage& message);
  void OnNcActivate(vcl::TMessage& message);
  void OnEraseBackground(vcl::TMessage& message);
  void OnPaint(vcl::TMessage& message);
  void OnNcHitTest(vcl::TMessage& message);

  vcl::TCustomForm* form_ = nullptr;
  bool passive_ = false;
  bool draw_non_client_area_ = true;
  bool use_global_color_ = true;
  bool attached_ = false;
  vcl::TWndMethod old_window_proc_;
  vcl::TWndMethod own_window_proc_;
};

}  // namespace velour
