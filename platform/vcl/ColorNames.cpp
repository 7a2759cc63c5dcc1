/*
 * Maps the colour identifiers to their TColor values for name-to-value conversion. Most entries
 * use constants or SysColor lookups; a few give literal values.
 */
#include "platform/vcl/ColorNames.h"

#include "platform/gfx/SysColors.h"

namespace vcl {

const TIdentMap& ColorIdents() {
  using namespace gfx;
  // A function-local static is built once, on the first call, and every caller shares it. So the
  // SysColor results are taken at that moment, and later calls return them without asking again.
  static const TIdentMap map{
      "TColor",
      {{"clBlack", clBlack},
       {"clMaroon", clMaroon},
       {"clGreen", clGreen},
       {"clOlive", 0x008080},
       {"clNavy", clNavy},
       {"clPurple", clPurple},
       {"clTeal", 0x808000},
       {"clGray", clGray},
       {"clSilver", clSilver},
       {"clRed", clRed},
       {"clLime", 0x00FF00},
       {"clYellow", 0x00FFFF},
       {"clBlue", clBlue},
       {"clFuchsia", clFuchsia},
       {"clAqua", 0xFFFF00},
       {"clWhite", clWhite},
       {"clScrollBar", SysColor(COLOR_SCROLLBAR)},
       {"clBackground", SysColor(COLOR_BACKGROUND)},
       {"clActiveCaption", SysColor(COLOR_ACTIVECAPTION)},
       {"clInactiveCaption", SysColor(COLOR_INACTIVECAPTION)},
       {"clMenu", SysColor(COLOR_MENU)},
       {"clWindow", SysColor(COLOR_WINDOW)},
       {"clWindowFrame", SysColor(COLOR_WINDOWFRAME)},
       {"clMenuText", SysColor(COLOR_MENUTEXT)},
       {"clWindowText", SysColor(COLOR_WINDOWTEXT)},
       {"clCaptionText", SysColor(COLOR_CAPTIONTEXT)},
       {"clActiveBorder", SysColor(COLOR_ACTIVEBORDER)},
       {"clInactiveBorder", SysColor(COLOR_INACTIVEBORDER)},
       {"clAppWorkSpace", SysColor(COLOR_APPWORKSPACE)},
       {"clHighlight", SysColor(COLOR_HIGHLIGHT)},
       {"clHighlightText", SysColor(COLOR_HIGHLIGHTTEXT)},
       {"clBtnFace", SysColor(COLOR_BTNFACE)},
       {"clBtnShadow", SysColor(COLOR_BTNSHADOW)},
       {"clGrayText", SysColor(COLOR_GRAYTEXT)},
       {"clBtnText", SysColor(COLOR_BTNTEXT)},
       {"clInactiveCaptionText", SysColor(COLOR_INACTIVECAPTIONTEXT)},
       {"clBtnHighlight", SysColor(COLOR_BTNHIGHLIGHT)},
       {"cl3DDkShadow", SysColor(COLOR_3DDKSHADOW)},
       {"cl3DLight", SysColor(COLOR_3DLIGHT)},
       {"clInfoText", SysColor(COLOR_INFOTEXT)},
       {"clInfoBk", SysColor(COLOR_INFOBK)},
       {"clHotLight", SysColor(COLOR_HOTLIGHT)},
       {"clGradientActiveCaption", SysColor(COLOR_GRADIENTACTIVECAPTION)},
       {"clGradientInactiveCaption", SysColor(COLOR_GRADIENTINACTIVECAPTION)},
       {"clMenuHighlight", SysColor(COLOR_MENUHILIGHT)},
       {"clMenuBar", SysColor(COLOR_MENUBAR)},
       {"clNone", clNone},
       {"clDefault", clDefault}}};
  // Returns a reference to the shared map, so callers should not expect a fresh copy.
  return map;
}

}  // namespace vcl
