// TsCommonData, the skin data every skinned object owns and publishes as
// SkinData: the section it is drawn with and that section's indexes in the
// manager's arrays, the object's cache bitmap and the flags that decide when
// the cache is rebuilt.
//
// Besides the data it carries what every skinned object does alike: the
// answers to the skin command message and to a few platform messages
// (HandleSkinCommand, CommonWndProc), the questions a control asks its
// parent (background, colour, updating state) and the answers it gives its
// children. Painting lives with the controls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/GraphicsObjects.h"
#include "platform/win/WinTypes.h"
#include "render/sMessages.h"
#include "render/sParentBg.h"
#include "skin/sSkinManager.h"

namespace velour {

// Control-kind codes of the component set's own classes.
namespace kind {
constexpr int32_t kEdit = 3;
constexpr int32_t kCheckBox = 32;
constexpr int32_t kPanel = 51;
constexpr int32_t kButton = 93;
constexpr int32_t kBitBtn = 94;
constexpr int32_t kForm = 224;
constexpr int32_t kAdapted = 227;
// A kind that takes the skin's colours as an edit does.
constexpr int32_t kEditColored = 97;
}  // namespace kind

// The section a kind is drawn with when its SkinSection is empty; empty for
// kinds that take the class name of their owner.
std::string DefaultSectionOfKind(int32_t control_kind);

// The kinds whose mouse-over is not tracked in MouseAbove.
bool IsNoHoverKind(int32_t control_kind);
// The kinds that show no glow on mouse-over.
bool IsNoGlowKind(int32_t control_kind);
// Edit-like kinds whose window frame is redrawn when focus or mouse-over
// changes.
bool IsFrameOnFocusKind(int32_t control_kind);

class TsCommonData : public vcl::TPersistent {
  VCL_CLASS(TsCommonData, vcl::TPersistent)
  // owner: the skinned object (a control, a provider, an adapter item);
  // with_cache: an empty 24-bit cache bitmap is made at once.
  TsCommonData(vcl::TPersistent* owner, bool with_cache);
  ~TsCommonData() override;

  // Always upper case; an empty value becomes "UNKNOWN".
  const std::string& SkinSection() const { return skin_section_; }
  void SetSkinSection(const std::string& value);
  // Setting a new value re-applies an edit's skin colours and repaints.
  bool CustomColor() const { return custom_color_; }
  void SetCustomColor(bool value);
  // Setting a new value repaints.
  bool CustomFont() const { return custom_font_; }
  void SetCustomFont(bool value);
  // The manager set for this object, else the primary manager.
  TsSkinManager* SkinManager() const;
  // The primary manager is kept as none, so the object follows whichever
  // manager is primary.
  void SetSkinManager(TsSkinManager* value);
  // Only a manager set for this object is written to a description.
  bool SkinManagerStored() const { return skin_manager_ != nullptr; }
  // The owner forwards the notifications of its component tree, so that a
  // freed manager is forgotten.
  void Notification(vcl::TComponent* component, vcl::TOperation operation);

  // Looks the section's indexes up in the effective manager's skin.
  void UpdateIndexes();
  // UpdateIndexes, after choosing the kind's default section when none is set.
  void EnsureSection();
  // The effective manager has a valid section for this object (and, with
  // check_ready, a skin that is announced), and neither is being destroyed.
  bool Skinned(bool check_ready) const;
  // The section record of SkinIndex; nullptr when the index is not valid in
  // the effective manager's skin.
  const TsGeneralData* Section() const;
  // The border mask of BorderIndex; nullptr when there is none.
  const TsMaskData* BorderMask() const;

  // ---- Background and state questions ----

  // Recomputes the PlainBackground bit; with propagate, every child of a
  // windowed owner recomputes its own (VC_GET_BGFLAGS, lParam 1).
  void UpdateBGFlags(bool propagate);
  // The owner's background is not one solid colour.
  bool HasComplexBackground() const;
  // The owner is painted through its cache in the paint stage.
  bool NeedsCachedPaint() const;
  // The owner is drawn in its hot look (focused, or hovered where tracked).
  bool IsActiveLooking() const;
  // The effective updating state; painters store it into Updating.
  bool CheckUpdating() const;
  // The owner's image depends on where it lies over its parent.
  bool DependsOnParentBG() const;
  // The plain colour standing for this object's background; wnd is the
  // window of a window adapter, else none.
  TColor GetBGColor(bool hot, win::HWND wnd) const;
  // Answers VC_GET_CACHE_INFO for this object.
  void AnswerCacheInfo(TsBgRequest& request, bool hot, win::HWND wnd) const;
  // What lies behind the owner, asked of its parent.
  void GetParentBg(TsParentBg& out) const;
  // What lies behind a window, asked of its parent window; NoParentBg when
  // it has none.
  static TsParentBg GetParentBgOfWindow(win::HWND wnd);
  // The section is transparent (Transparency > 0).
  bool IsTransparentSection() const;
  // 0 without a border mask or for a mask that stretches its borders away;
  // else the widest border.
  int32_t MaxBorderWidth() const;

  // ---- Operations on the owner ----

  // Marks the cache stale and invalidates the owner when it can paint.
  void InvalidateOwner();
  // Called from the owner's Loaded: section, form report, edit colours.
  void LoadedHook();
  // A 24-bit device-independent cache sized to the owner.
  void InitCacheBitmap();
  // Shows the section's glow around the owner while hot, or hides it.
  void ShowGlow(bool clicked, win::HWND wnd);
  // Hides the glow the owner shows, if any.
  void HideGlow();
  void SetUpdating(bool value) { Updating = value; }
  // Updating on / off, with the notices VC_BEGIN_UPDATE / VC_END_UPDATE.
  void BeginUpdate();
  void EndUpdate();
  // Copies part of the cache to dest (destRect, from src in the cache)
  // without painting over the children that paint themselves.
  void CopyCacheExceptChildren(vcl::TWinControl& container, gfx::HDC dest, const TRect& dest_rect,
                               gfx::TPoint src, bool fix_corners);
  void CopyCacheExceptChildWindows(win::HWND window, gfx::HDC dest, const TRect& dest_rect, gfx::TPoint src,
                                   bool fix_corners);
  // The section whose text colour a label on control's parent uses: the
  // nearest parent section that is not mostly transparent and gives its own
  // font, else default_index.
  static int32_t ParentSectionIndex(vcl::TControl* control, int32_t default_index, TsSkinManager* manager);

  // ---- Message handling ----

  // The common answers to SM_VELOURCMD; true when the command is handled
  // (the owner stops there). May set message.Result.
  bool HandleSkinCommand(vcl::TMessage& message);
  // SM_VELOURCMD through HandleSkinCommand, and the common reactions to
  // moves, sizes, focus, enabling, visibility and the mouse entering and
  // leaving; true when the owner's default handling must not run.
  bool CommonWndProc(vcl::TMessage& message);

  int32_t GlowId = -1;
  bool Updating = false;
  int32_t BorderIndex = -1;
  int32_t SkinIndex = -1;
  int32_t TextureIndex = -1;
  int32_t HotTextureIndex = -1;
  bool CacheFrozen = false;
  bool BGChanged = true;
  bool HalfVisible = true;
  // The owner when it is a control.
  vcl::TControl* const OwnerControl;
  vcl::TPersistent* const OwnerObject;
  std::unique_ptr<TBitmap> CacheBitmap;
  int32_t ControlKind = 0;
  bool Focused = false;
  bool MouseAbove = false;
  uint16_t BGFlags = 0;
  static constexpr uint16_t PlainBackground = 1;

  vcl::TPersistent* GetOwner() const override { return OwnerObject; }

 private:
  // The owner is a skin provider (of kind 224, not a control).
  bool IsProviderKind() const { return !OwnerControl && ControlKind == kind::kForm; }
  // The form of a provider owner; nullptr for other owners.
  vcl::TControl* ProviderForm() const;
  bool IsOwnerBeingDestroyed() const;
  // VC_SKIN_REFRESH (the owner has a valid section of manager) or
  // VC_SKIN_REMOVE to the owner control, directly.
  void TellOwnerSkinState(TsSkinManager* manager);
  // A notice to the owner: a control directly, a provider through its form.
  void TellOwner(win::WORD cmd);
  // The section's colour and text colour for an edit owner, unless custom.
  void ApplyEditColors();
  // The colour of the owner itself: a control's Color as stored, a
  // provider's form's, else clBtnFace.
  TColor OwnerColor() const;
  // A message to the owner's parent (through its window, or directly when it
  // has none); 0 without a parent.
  win::LRESULT AskParent(win::WORD cmd, win::LPARAM lparam = 0) const;

  std::string skin_section_;
  bool custom_color_ = false;
  bool custom_font_ = false;
  TsSkinManager* skin_manager_ = nullptr;
};

// The skin data an object publishes as SkinData (skinned controls, the skin
// provider); nullptr for none.
TsCommonData* SkinDataOf(vcl::TObject* object);

}  // namespace velour
