#pragma once
// Warnings you can read: a lifted bomb shows the seconds left on its fuse over the ball, and in
// timed mode the clock's last ten seconds pulse red behind it and tick once a second.
#include <cstdint>
#include <string_view>

#include "engine/components.h"
#include "engine/ui.h"

namespace zentrel {

class BoardWarnings : public zen::Component {
public:
    // Wired by the scene.
    zen::Ref<zen::SceneObject> fuse;    // "Fuse_Count", a label that follows the lit bomb
    zen::Ref<zen::TextLabel> fuseText;  // the fuse's seconds, in tenths
    zen::Ref<zen::SceneObject> alarm;   // "Timer_Alarm", a red glow over the clock
    zen::Ref<zen::SoundSource> tick;    // "Clock_Tick"

    // The fuse a lifted bomb gets (GameManager::ActiveTheBomb): 1.5 s from the lift to the blast.
    static constexpr double kFuseSeconds = 1.5;
    static constexpr int kAlarmSeconds = 10;
    static constexpr float kFuseAbove = 75;  // reference pixels from the ball's centre up to the count's

    void Update() override;
    const char* ClassName() const override { return "BoardWarnings"; }

private:
    void Fuse();
    void Clock();
    uint64_t fuseRoutine_ = 0;  // the bomb routine the fuse was lit for
    double litAt_ = 0;
    int shownTenths_ = -1;
    int lastSecond_ = -2;
    double tickAt_ = 0;
};

}  // namespace zentrel
