// TsPanel: the platform's panel drawn in a skin section (kind 51, section
// "PANEL"). A panel whose background is not one plain colour renders its
// look into its cache bitmap and paints from it in the paint stage; its
// children ask it for the background behind them and are answered from that
// cache. A plain panel paints in the erase stage and keeps no cache. Its
// graphic children are painted over the skinned background. Unskinned, it
// is the platform's panel.
#pragma once

#include <cstdint>

#include "controls/sCommonData.h"
#include "controls/sControlOptions.h"
#include "platform/vcl/ExtCtrls.h"

namespace velour {

class TsPanel : public vcl::TPanel {
  VCL_CLASS(TsPanel, vcl::TPanel)
  explicit TsPanel(vcl::TComponent* owner);

  TsCommonData SkinData{this, true};
  // After the panel's own painting, with the canvas painted on (the cache's
  // when the cache is rebuilt).
  TPaintEvent OnPaint;

  void Loaded() override;
  void Paint() override;
  void WndProc(vcl::TMessage& message) override;

  // Paints the whole skinned panel onto dc (none: the panel's canvas); with
  // notify_children, the children that waited for it repaint afterwards.
  // Nothing when the panel is not showing or not skinned.
  virtual void PaintPanel(gfx::HDC dc, bool notify_children);
  // Draws the caption into rect in the skin's colours, on canvas, else on a
  // canvas over dc (neither: nothing).
  virtual void WritePanelText(const TRect& rect, vcl::TCanvas* canvas, gfx::HDC dc);
  // Rebuilds the cache bitmap (only when the panel paints through it).
  void PrepareCache();
  // Bevels and border width between the edge and the caption.
  int32_t CaptionInset() const;

 protected:
  void PaintWindow(gfx::HDC dc) override;
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

 private:
  void PanelDefault(vcl::TMessage& message) { TPanel::WndProc(message); }
  // CommonWndProc, then the inherited handling unless it was handled.
  void CommonAndPanelDefault(vcl::TMessage& message);
  bool HandleSkinCommandFirst(vcl::TMessage& message);
  void HandleSkinned(vcl::TMessage& message);
  void HandleUnskinned(vcl::TMessage& message);
  void HandlePaintMessage(vcl::TMessage& message);
  void HandlePrint(vcl::TMessage& message);
  void PaintCached(gfx::HDC target);
  void PaintPlain(gfx::HDC target);
  TRect CaptionRect() const;
};

}  // namespace velour
