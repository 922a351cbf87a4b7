#pragma once
// Vibration through the browser's Vibration API, where it has one (most phones; not every
// browser).
#include "engine/services.h"

namespace zen {

class WebHaptics : public Haptics {
public:
    WebHaptics();
    bool OnByDefault() const override { return available_; }
    void Pulse(int milliseconds) override;

private:
    bool available_ = false;
};

}  // namespace zen
