#include <string>

#include "board/game_manager.h"
#include "engine/components.h"
#include "engine/world.h"

namespace zentrel {

// The label is written after the decrement and the zero test comes a pass later, so a level of
// T seconds shows T - 1 at once, expires at T seconds showing -1 and ends a second after that.
zen::Routine GameManager::TimeManager(int time) {
    if (time < 0) co_return;
    if (resumeClock) --time;
    if (Second) Second->text = std::to_string(time);
    co_await zen::WaitSeconds(1.f);
    for (;;) {
        if (time == 0) {
            DisableThePipes();
            Invoke("ShowTheBlueMenuPanel_lose", 1.f);
            lose = true;
        }
        if (time < 0) co_return;
        if (resumeClock) --time;
        if (Second) Second->text = std::to_string(time);
        co_await zen::WaitSeconds(1.f);
    }
}

// The fuse of a lifted bomb. Stopping the routine (a put-down or a move) is the defuse; once the
// blast has begun, a stop within the next half second still keeps the loss panel from here away,
// and the explosion component's own path brings it.
zen::Routine GameManager::ActiveTheBomb(int time, Ref<SceneObject> Ball) {
    for (;;) {
        if (time < 0) co_return;
        if (resumeClock) --time;
        if (time != 0) {
            co_await zen::WaitSeconds(1.5f);
            continue;
        }
        if (Ball) Ball->SetActive(false);
        if (BombAction) {
            if (auto sprite = BombAction->Get<zen::SpriteRenderer>()) sprite->enabled = true;
            if (Ball) PlaceAt(*BombAction, Ball->WorldPosition());
            if (auto anim = BombAction->Get<zen::Animator>()) anim->Play("bombExplosion");
        }
        DisableThePipes();
        co_await zen::WaitSeconds(0.5f);
        Invoke("ShowTheBlueMenuPanel_lose", 1.f);
        lose = true;
        co_await zen::WaitSeconds(1.5f);
    }
}

}  // namespace zentrel
