#pragma once
// Resources held in memory: what was put in is what loads (the tests' loader). A clip listed in
// `pending` answers Pending, as one the web page is still making.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/services.h"

namespace zen {

class MemoryResources : public ResourceLoader {
public:
    std::map<std::string, Picture> pictures;             // by path, "sprites/ball_red"
    std::map<std::string, std::vector<uint8_t>> sounds;  // WAV bytes by clip, "click"
    std::map<std::string, std::vector<uint8_t>> fonts;   // by file name
    std::set<std::string> pending;                       // clips still being made
    std::string root = ".";

    Picture LoadPicture(const std::string& path) override {
        auto it = pictures.find(path);
        return it == pictures.end() ? Picture{} : it->second;
    }
    Load LoadSound(const std::string& clip, std::vector<uint8_t>& wav, std::string& error) override {
        if (pending.count(clip)) return Load::Pending;
        auto it = sounds.find(clip);
        if (it == sounds.end()) {
            error = "no sound " + clip;
            return Load::Failed;
        }
        wav = it->second;
        return Load::Ready;
    }
    bool LoadFont(const std::string& name, std::vector<uint8_t>& ttf, std::string& error) override {
        auto it = fonts.find(name);
        if (it == fonts.end()) {
            error = "no font " + name;
            return false;
        }
        ttf = it->second;
        return true;
    }
    std::string ResourceRoot() const override { return root; }
};

}  // namespace zen
