// The fade step of the skinned controls: the fade of the rendering core
// (render/sFade.h) driven by a control's own skin data. A control calls
// ChangeStateFaded after updating its state flags on mouse enter, leave,
// press and release, with the animate flag from AnimEventEnabled, and
// StopFade whenever its look must no longer animate (VC_STOP_ANIMATION, a
// skin set or removed, its destructor).
#pragma once

#include <memory>

#include "controls/sCommonData.h"
#include "controls/sControlOptions.h"
#include "render/sFade.h"

namespace velour {

// The fade's view of a control's skin data.
std::shared_ptr<TsFadeOwner> FadeOwnerOf(TsCommonData& data);

// Whether the control's animated events (else the manager's button events,
// when the set holds aeGlobalDef) make this event fade.
bool AnimEventEnabled(TvlAnimatEvent event, TvlAnimatEvents events, TsSkinManager* manager);

// timer: the control's own fade-timer field (none while no fade runs).
void ChangeStateFaded(TsFadeTimer*& timer, TsCommonData& data, bool click, bool animate);
void StartFade(TsFadeTimer*& timer, TsCommonData& data, bool click);

}  // namespace velour
