#include "platform/render/draw_list.h"

namespace zen {

TextureNames::TextureNames() : names_{"<white>", "<font>"} {}

TextureId TextureNames::Id(const std::string& sprite) {
    auto it = ids_.find(sprite);
    if (it != ids_.end()) return it->second;
    auto id = static_cast<TextureId>(names_.size());
    names_.push_back(sprite);
    ids_.emplace(sprite, id);
    return id;
}

std::string SpriteResourcePath(const std::string& sprite) {
    return sprite.find('/') == std::string::npos ? "sprites/" + sprite : sprite;
}

}  // namespace zen
