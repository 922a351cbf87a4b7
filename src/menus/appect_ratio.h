#pragma once
// Tall-screen scaling: on a screen narrower than 1:2 the three pipe arrangements take the scale of
// this component's own object; then any style still wider than the screen (less a margin at each
// side) shrinks until it fits.
#include <array>

#include "engine/component.h"
#include "engine/components.h"
#include "engine/ref.h"
#include "engine/scene_object.h"

namespace zentrel {

class AppectRatio : public zen::Component {
public:
    zen::Ref<zen::Camera> cam;
    float aspect = 0;
    std::array<zen::Ref<zen::SceneObject>, 3> Styles{};

    // Runs before the board's setup hides the unused styles: this object is created first.
    void Start() override;
    const char* ClassName() const override { return "AppectRatio"; }

    // World units kept clear between the outermost pipes and each side of the screen.
    static constexpr float kSideMargin = 0.25f;

private:
    float HalfWidthOf(const zen::SceneObject& style) const;
    void FitStylesToScreen();
};

}  // namespace zentrel
