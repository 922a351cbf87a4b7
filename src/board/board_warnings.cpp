#include "board/board_warnings.h"

#include <charconv>
#include <cmath>
#include <string>

#include "board/game_manager.h"
#include "board/overlay_helpers.h"
#include "engine/world.h"
#include "names/preference_keys.h"

namespace zentrel {

namespace {

using overlay::Board;
using overlay::Show;

// The clock label's whole seconds, or false when it shows none.
bool Seconds(const zen::Ref<zen::TextLabel>& label, int& v) {
    // The whole text must be a number: "07" gives 7, "0:07" is refused. On false v may already be
    // overwritten, so callers must not use it.
    if (!label || label->text.empty()) return false;
    const char* b = label->text.data();
    auto [end, ec] = std::from_chars(b, b + label->text.size(), v);
    return ec == std::errc() && end == b + label->text.size();
}

}  // namespace

void BoardWarnings::Update() {
    Fuse();
    Clock();
}

void BoardWarnings::Fuse() {
    auto& world = GetWorld();
    auto* gm = Board(world);
    const bool lit = gm && gm->BombRoutine && world.IsRoutineRunning(gm->BombRoutine) && gm->Fire && gm->Fire->Parent() &&
                     gm->Fire->Parent()->ActiveInHierarchy() && !gm->lose;
    if (!lit) {
        Show(fuse, false);
        return;
    }
    // A new routine id means a new fuse, so the countdown starts again from now. While the id
    // stays the same the start time is kept.
    if (gm->BombRoutine.id != fuseRoutine_) {
        fuseRoutine_ = gm->BombRoutine.id;
        litAt_ = world.Time();
        shownTenths_ = -1;
    }
    const auto ball = gm->Fire->Parent();
    float sx = 0, sy = 0;
    auto rect = fuse ? fuse->Get<zen::UiRect>() : zen::Ref<zen::UiRect>();
    if (!rect || !world.WorldToScreen(ball->WorldPosition().x, ball->WorldPosition().y, sx, sy)) return;
    // WorldToScreen gives screen pixels, the rect wants reference pixels. At scale 2 a ball at
    // 400,600 puts the count at 200,225.
    const float s = rect->Scale();
    rect->cx = sx / s;
    rect->cy = sy / s - kFuseAbove;  // anchored at the top: reference pixels from the top edge
    const double left = std::max(0.0, kFuseSeconds - (world.Time() - litAt_));
    // Rounded up, so 0.31 s left shows "0.4" and "0.0" appears only at the end. The small
    // subtraction keeps floating-point noise from pushing an exact tenth up to the next.
    const int tenths = static_cast<int>(std::ceil(left * 10 - 1e-9));
    if (fuseText && tenths != shownTenths_) {
        shownTenths_ = tenths;
        fuseText->text = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    }
    Show(fuse, true);
}

void BoardWarnings::Clock() {
    auto& world = GetWorld();
    auto* gm = Board(world);
    int second = 0;
    const bool counting = gm && gm->timer && gm->timer->ActiveInHierarchy() && world.IsRoutineRunning(gm->Timer_ie) &&
                          Seconds(gm->Second, second) && !gm->lose && gm->MenuInGame && gm->MenuInGame->ActiveSelf();
    const bool alarming = counting && second >= 0 && second < kAlarmSeconds;
    if (!alarming) {
        Show(alarm, false);
        // -2 matches no alarming second, so when counting resumes the first one ticks even if it
        // shows the same number as before.
        lastSecond_ = counting ? second : -2;
        return;
    }
    if (second != lastSecond_) {
        lastSecond_ = second;
        // Silent with the sound switched off; the switch is read at each tick, so no mute is needed.
        if (tick && world.Prefs().GetInt(prefs::kSound) != 1) tick->Play();
        tickAt_ = world.Time();  // the pulse starts with each second
    }
    if (alarm) {
        // Full at the tick, fading and shrinking through the second.
        const float phase = static_cast<float>(std::min(1.0, world.Time() - tickAt_));
        // Size goes from 1.25 to 1 and alpha from 0.55 to 0.1 over the second; a late next second
        // just holds the end values.
        const float size = 1.25f - 0.25f * phase;
        alarm->localScale = {size, size, 1};
        if (auto image = alarm->Get<zen::Image>()) image->a = 0.55f - 0.45f * phase;
    }
    Show(alarm, true);
}

}  // namespace zentrel
