#pragma once
// The share sheet on the desktop: the text goes to the clipboard and a small in-game notice says
// where the shared picture was saved and that the text was copied. The notice fades after a few
// seconds; a click on it dismisses it (and is not passed on to the game).
#include <functional>
#include <string>
#include <vector>

#include "engine/services.h"
#include "platform/render/draw_list.h"

namespace zen {

class FontAtlas;

class DesktopShareSheet : public ShareSheet {
public:
    using CopyText = std::function<void(const std::string&)>;
    explicit DesktopShareSheet(CopyText copy, float seconds = 6.f) : copy_(std::move(copy)), seconds_(seconds) {}

    void Share(const ShareRequest& request) override;

    void BeginFrame(float dt);
    bool Showing() const { return left_ > 0; }
    bool PointerDown(float x, float y, int screenW, int screenH);  // true when the notice took it
    // The notice's lines, as drawn.
    std::vector<std::string> Lines() const;
    static Box NoticeBox(int screenW, int screenH);
    void Draw(DrawList& list, TextureNames& textures, const FontAtlas& font) const;
    const std::vector<ShareRequest>& Requests() const { return requests_; }

private:
    CopyText copy_;
    float seconds_;
    float left_ = 0;
    std::vector<ShareRequest> requests_;
};

}  // namespace zen
