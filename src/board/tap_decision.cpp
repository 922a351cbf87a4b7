#include "board/tap_decision.h"

namespace zentrel {

TapAction DecideTap(const TapFacts& f) {
    if (f.bottomEmpty) return f.held && f.heldUp && f.fits ? TapAction::kMoveToEmpty : TapAction::kIgnore;
    // Onto a ball: only a ball up over another pipe, of the top's colour, with room above the top.
    if (f.held && !f.heldIsTop && f.heldUp && f.fits && f.top <= 3) return TapAction::kMoveOnto;
    if (f.topUp) return TapAction::kPutBack;
    return f.held && !f.samePipe ? TapAction::kExchange : TapAction::kLift;
}

}  // namespace zentrel
