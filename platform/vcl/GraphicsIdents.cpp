/*
 * Builds the two name-to-value tables that descriptions use for colour and font-charset integer
 * properties. Colour entries are basic colours from gfx constants or RGB triples, then clNone,
 * clDefault and system colours from SysColor of each COLOR_ index. Charset entries map each name
 * to its byte value. Each table is a function-local static, built on the first call and shared
 * afterwards.
 */
#include "platform/vcl/GraphicsIdents.h"

#include "platform/gfx/SysColors.h"

namespace vcl {

// clLtGray and clDkGray reuse clSilver's and clGray's values and come after them, so reading
// either name gives the same colour as the earlier one.
const TIdentMap& ColorIdents() {
  using namespace gfx;
  // A function-local static is initialised once, safely even on concurrent first calls, and the
  // returned reference stays valid for the program's lifetime.
  static const TIdentMap map{
      "TColor",
      {{"clBlack", clBlack},
       {"clMaroon", clMaroon},
       {"clGreen", clGreen},
       {"clOlive", RGB(0x80, 0x80, 0x00)},
       {"clNavy", clNavy},
       {"clPurple", clPurple},
       {"clTeal", RGB(0x00, 0x80, 0x80)},
       {"clGray", clGray},
       {"clSilver", clSilver},
       {"clRed", clRed},
       {"clLime", RGB(0x00, 0xFF, 0x00)},
       {"clYellow", RGB(0xFF, 0xFF, 0x00)},
       {"clBlue", clBlue},
       {"clFuchsia", clFuchsia},
       {"clAqua", RGB(0x00, 0xFF, 0xFF)},
       {"clWhite", clWhite},
       {"clMoneyGreen", RGB(0xC0, 0xDC, 0xC0)},
       {"clSkyBlue", RGB(0xA6, 0xCA, 0xF0)},
       {"clCream", RGB(0xFF, 0xFB, 0xF0)},
       {"clMedGray", RGB(0xA0, 0xA0, 0xA4)},
       {"clLtGray", clSilver},
       {"clDkGray", clGray},
       {"clNone", clNone},
       {"clDefault", clDefault},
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
       {"clMenuBar", SysColor(COLOR_MENUBAR)}}};
  return map;
}

// All values lie in 0-255, so they fit the uint8_t that TFont's Charset setter narrows stream
// integers to.
const TIdentMap& CharsetIdents() {
  static const TIdentMap map{"TFontCharset",
                             {{"ANSI_CHARSET", 0},
                              {"DEFAULT_CHARSET", 1},
                              {"SYMBOL_CHARSET", 2},
                              {"MAC_CHARSET", 77},
                              {"SHIFTJIS_CHARSET", 128},
                              {"HANGEUL_CHARSET", 129},
                              {"JOHAB_CHARSET", 130},
                              {"GB2312_CHARSET", 134},
                              {"CHINESEBIG5_CHARSET", 136},
                              {"GREEK_CHARSET", 161},
                              {"TURKISH_CHARSET", 162},
                              {"VIETNAMESE_CHARSET", 163},
                              {"HEBREW_CHARSET", 177},
                              {"ARABIC_CHARSET", 178},
                              {"BALTIC_CHARSET", 186},
                              {"RUSSIAN_CHARSET", 204},
                              {"THAI_CHARSET", 222},
                              {"EASTEUROPE_CHARSET", 238},
                              {"OEM_CHARSET", 255}}};
  return map;
}

}  // namespace vcl
