/*
 * Type information for the three option sets the controls publish, naming each enum's elements in
 * element order so that a name's position matches its element's value.
 */
#include "controls/sControlOptions.h"

namespace velour {

const vcl::TEnumInfo kDisabledKindInfo{"TsDisabledKind", {"dkBlended", "dkGrayed"}};
const vcl::TEnumInfo kAnimatEventInfo{"TvlAnimatEvents",
                                      {"aeMouseEnter", "aeMouseLeave", "aeMouseDown", "aeMouseUp", "aeGlobalDef"}};
const vcl::TEnumInfo kDisabledGlyphKindInfo{"TsDisabledGlyphKind", {"dgBlended", "dgGrayed"}};

}  // namespace velour
