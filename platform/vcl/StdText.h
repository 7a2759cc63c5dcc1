// What the standard controls share about their text: the horizontal
// alignment and vertical layout enumerations, their DrawText flags, and
// drawing the class library's single-byte text with DrawText.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/gfx/Dc.h"
#include "platform/vcl/TypInfo.h"

namespace vcl {

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };

const TEnumInfo& AlignmentInfo();
const TEnumInfo& TextLayoutInfo();

// DT_LEFT, DT_RIGHT or DT_CENTER.
uint32_t AlignmentFlags(TAlignment alignment);

// DrawText of Windows-1252 text (the font engine takes UTF-8).
int32_t DrawAnsiText(gfx::HDC dc, std::string_view text, gfx::TRect& rect, uint32_t flags);

// Whether key is the accelerator of caption: the character after a single
// "&" (letter case ignored).
bool IsAccel(uint32_t key, std::string_view caption);

}  // namespace vcl
