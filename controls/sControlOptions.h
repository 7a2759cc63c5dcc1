// Options the skinned controls share and publish: the disabled look, the
// mouse events that animate, the disabled glyph, and the paint events.
#pragma once

#include <cstdint>

#include "platform/vcl/Canvas.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Sets.h"
#include "platform/vcl/TypInfo.h"
#include "render/sDisabledLook.h"

namespace velour {

// The elements of TsDisabledKind; as a set their bits are the flags
// dkBlended (1) and dkGrayed (2).
enum class TsDisabledKindElement : uint8_t { dkBlended, dkGrayed };
using TsDisabledKindSet = vcl::TSet<TsDisabledKindElement>;
extern const vcl::TEnumInfo kDisabledKindInfo;

enum TvlAnimatEvent : uint8_t { aeMouseEnter, aeMouseLeave, aeMouseDown, aeMouseUp, aeGlobalDef };
using TvlAnimatEvents = vcl::TSet<TvlAnimatEvent>;
extern const vcl::TEnumInfo kAnimatEventInfo;

enum TsDisabledGlyphKindElement : uint8_t { dgBlended, dgGrayed };
using TsDisabledGlyphKind = vcl::TSet<TsDisabledGlyphKindElement>;
extern const vcl::TEnumInfo kDisabledGlyphKindInfo;

// handler(sender, canvas): after a control's own painting.
using TPaintEvent = vcl::TEvent<void(vcl::TObject* Sender, vcl::TCanvas* Canvas)>;
// handler(sender, bitmap): after a cache rebuild, with the cache.
using TBmpPaintEvent = vcl::TEvent<void(vcl::TObject* Sender, vcl::TBitmap* Bitmap)>;

// Publishes "DisabledKind" (default [dkBlended]) over a TsDisabledKind member.
template <class T>
void PublishDisabledKind(vcl::TClassBuilder<T>& b, TsDisabledKind T::*field) {
  b.template Set<TsDisabledKindElement>(
      "DisabledKind", [field](const T& c) { return TsDisabledKindSet::FromBits(c.*field); },
      [field](T& c, TsDisabledKindSet kinds) { c.*field = static_cast<TsDisabledKind>(kinds.Bits()); },
      kDisabledKindInfo, TsDisabledKindSet{TsDisabledKindElement::dkBlended});
}

// The same over a getter and a setter (a change that repaints).
template <class T>
void PublishDisabledKind(vcl::TClassBuilder<T>& b, TsDisabledKind (T::*get)() const,
                         void (T::*set)(TsDisabledKind)) {
  b.template Set<TsDisabledKindElement>(
      "DisabledKind", [get](const T& c) { return TsDisabledKindSet::FromBits((c.*get)()); },
      [set](T& c, TsDisabledKindSet kinds) { (c.*set)(static_cast<TsDisabledKind>(kinds.Bits())); },
      kDisabledKindInfo, TsDisabledKindSet{TsDisabledKindElement::dkBlended});
}

// Publishes "AnimatEvents" (default [aeGlobalDef]).
template <class T>
void PublishAnimatEvents(vcl::TClassBuilder<T>& b, TvlAnimatEvents T::*field) {
  b.template Set<TvlAnimatEvent>("AnimatEvents", field, field, kAnimatEventInfo, TvlAnimatEvents{aeGlobalDef});
}

}  // namespace velour
