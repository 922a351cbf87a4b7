#include "web/generated_resources.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>

#include "assets/steps.h"
#include "platform/common/disk_files.h"
#include "platform/common/image_codec.h"
#include "platform/render/picture_prep.h"

namespace zentrel {

namespace fs = std::filesystem;
using zentrel::assets::kFamilies;

namespace {

// Recognises the family by its make function, so its place in the list does not matter.
bool IsSharePicture(const zentrel::assets::Family& f) { return f.make == zentrel::assets::MakeSharePicture; }

// The page's side of the art workers (index.html, Module.zentrelArt).
EM_JS(int, zentrel_art_active, (), { return Module.zentrelArt && Module.zentrelArt.active ? 1 : 0; });
EM_JS(int, zentrel_art_family_done, (int family), { return Module.zentrelArt && Module.zentrelArt.done[family] ? 1 : 0; });
// The byte length of a file the workers have delivered (-1 when they have not), its size if a picture.
EM_JS(int, zentrel_art_size, (const char* relative, int* width, int* height), {
    var f = Module.zentrelArt && Module.zentrelArt.files[UTF8ToString(relative)];
    if (!f) return -1;
    HEAP32[width >> 2] = f.width;
    HEAP32[height >> 2] = f.height;
    return f.data.length;
});
EM_JS(void, zentrel_art_take, (const char* relative, uint8_t* to), {
    var name = UTF8ToString(relative);
    HEAPU8.set(Module.zentrelArt.files[name].data, to);
    delete Module.zentrelArt.files[name];
});
// The page asks its workers for families by index: a page staged from another list is not used.
EM_JS(void, zentrel_art_check, (int families), {
    var art = Module.zentrelArt;
    if (art && art.active && art.families != families) {
        console.warn("zentrel: the page expects " + art.families + " art families, the game has " + families +
                     "; the game makes its art itself");
        art.active = false;
    }
});
// The pictures of a family the workers delivered, one name a line ("sprites/panel.png"); 0 for none.
EM_JS(char*, zentrel_art_picture_names, (int family), {
    var names = Module.zentrelArt && Module.zentrelArt.names[family];
    if (!names || !names.length) return 0;
    var text = names.join("\n");
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
});
// What the page made itself, for the page's record of what it made.
EM_JS(void, zentrel_art_made_here, (int family), {
    if (Module.zentrelArt) Module.zentrelArt.madeHere(family);
});

}  // namespace

// The two callbacks hold `this` and store what a family makes in this object's maps, so the object
// must stay at one address. They run only when a family is made, by which time the maps, declared
// after out_, exist.
GeneratedResources::GeneratedResources(std::string root)
    : root_(std::move(root)),
      out_(
          root_,
          [this](const std::string& relative, int width, int height, std::vector<uint8_t> rgba) {
              zen::Picture& p = pictures_[relative];
              p.width = width;
              p.height = height;
              p.rgba = std::move(rgba);
          },
          [this](const std::string& relative, std::vector<uint8_t> bytes) { files_[relative] = std::move(bytes); }),
      made_(std::size(kFamilies), false) {
    zentrel_art_check(static_cast<int>(std::size(kFamilies)));
}

// Does not wait for the workers: a picture they have not delivered is made here, after any
// unfinished families before it in the list. A name that no family makes runs through the whole
// list before the packed file is tried.
zen::Picture GeneratedResources::LoadPicture(const std::string& path) {
    std::string relative = path + ".png";
    if (MakeUntil(relative)) {
        auto it = pictures_.find(relative);
        if (it != pictures_.end()) return it->second;
    }
    // Not one of ours: a file packed with the page, if any.
    return zen::DecodePngFile((fs::path(root_) / relative).string());
}

zen::ResourceLoader::Load GeneratedResources::LoadSound(const std::string& clip, std::vector<uint8_t>& wav, std::string& error) {
    if (!soundsAllowed_) return Load::Pending;
    const std::string relative = "sounds/" + clip + ".wav";
    if (!FileReady(relative)) {
        // While any family is unfinished the clip may still come from it. Only when all are done
        // and it is still absent is it looked for among the packed files.
        if (FirstToCome() < made_.size()) return Load::Pending;
        // Not one of ours: a file packed with the page, if any.
        return zen::DiskResources(root_).LoadSound(clip, wav, error);
    }
    // Copied, not moved, so the same clip can be loaded again.
    wav = files_[relative];
    return Load::Ready;
}

bool GeneratedResources::LoadFont(const std::string& name, std::vector<uint8_t>& ttf, std::string& error) {
    return zen::DiskResources(root_).LoadFont(name, ttf, error);
}

std::vector<uint8_t> GeneratedResources::FileBytes(const std::string& relative) {
    if (!MakeUntil(relative)) return {};
    // For a picture these are the raw RGBA pixels, not an encoded PNG.
    if (auto it = pictures_.find(relative); it != pictures_.end()) return it->second.rgba;
    auto it = files_.find(relative);
    return it == files_.end() ? std::vector<uint8_t>{} : it->second;
}

bool GeneratedResources::FileReady(const std::string& relative) {
    if (Made(relative)) return true;
    if (zentrel_art_active()) return false;  // the workers will have it soon
    return MakeUntil(relative, false);
}

bool GeneratedResources::MakeFor(double ms) {
    // With workers active nothing is made here and `ms` has no effect; the call only notes what
    // they have finished.
    if (zentrel_art_active()) {
        Collect();
        return FirstToCome() < made_.size();
    }
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms));
    // The time is checked after a step, so even a budget of 0 makes progress, and a long step can
    // overrun the budget.
    do {
        size_t i = FirstToCome();
        if (i == made_.size()) return false;
        Step(i);
    } while (Clock::now() < end);
    return FirstToCome() < made_.size();
}

bool GeneratedResources::Settled() {
    Collect();
    for (size_t i = 0; i < made_.size(); ++i)
        if (!made_[i] && !IsSharePicture(kFamilies[i])) return false;
    return true;
}

bool GeneratedResources::ReadyFor(zentrel::assets::FirstUse use) {
    // Without workers there is nothing to wait for: LoadPicture makes a missing picture when it is
    // asked for.
    if (!zentrel_art_active()) return true;
    Collect();
    for (size_t i = 0; i < made_.size(); ++i)
        if (kFamilies[i].use == use && !made_[i]) return false;
    return true;
}

std::vector<std::string> GeneratedResources::PicturePaths(zentrel::assets::FirstUse use) {
    std::vector<std::string> paths;
    for (size_t i = 0; i < std::size(kFamilies); ++i) {
        if (kFamilies[i].use != use) continue;
        char* names = zentrel_art_picture_names(static_cast<int>(i));
        if (!names) continue;
        std::string all = names;
        std::free(names);
        for (size_t from = 0; from <= all.size();) {
            size_t to = std::min(all.find('\n', from), all.size());
            if (to - from > 4 && all.compare(to - 4, 4, ".png") == 0) paths.push_back(all.substr(from, to - from - 4));
            from = to + 1;
        }
    }
    return paths;
}

bool GeneratedResources::TakeFromPage(const std::string& relative) {
    int width = 0, height = 0;
    const int bytes = zentrel_art_size(relative.c_str(), &width, &height);
    if (bytes < 0) return false;
    // Copied in twice (the page's into room of its own, that into the vector): both copies are
    // one call into the browser, where a vector sized for the page's copy is zeroed a byte a call.
    std::unique_ptr<uint8_t[]> page = zen::UnfilledBytes(static_cast<size_t>(bytes));
    zentrel_art_take(relative.c_str(), page.get());
    std::vector<uint8_t> data(page.get(), page.get() + bytes);
    if (width > 0) {
        zen::Picture& p = pictures_[relative];
        p.width = width;
        p.height = height;
        p.rgba = std::move(data);
    } else {
        files_[relative] = std::move(data);
    }
    return true;
}

bool GeneratedResources::Made(const std::string& relative) {
    // The page is asked last, since taking a file changes both sides; a file already in a map is
    // not fetched again.
    return pictures_.count(relative) || files_.count(relative) || TakeFromPage(relative);
}

void GeneratedResources::Collect() {
    for (size_t i = 0; i < made_.size(); ++i)
        if (!made_[i] && zentrel_art_family_done(static_cast<int>(i))) {
            made_[i] = true;
            // The page finished the family that was being stepped here, so the half-done work is
            // dropped.
            if (stepping_ == i) steps_.reset();
        }
}

// Collects first, so families the workers have just finished are skipped. Returns made_.size()
// when none is left, which callers use as the end mark.
size_t GeneratedResources::FirstToCome() {
    Collect();
    size_t i = 0;
    while (i < made_.size() && made_[i]) ++i;
    return i;
}

// The family is looked up again on each turn because one Step may not finish it: a family of five
// steps takes five turns. If families 0 and 1 are done and family 3 makes the file, family 2 is
// completed first. The loop ends as soon as the file exists, even if its family has more to do.
bool GeneratedResources::MakeUntil(const std::string& relative, bool waitForSteps) {
    for (size_t i = FirstToCome(); i < made_.size() && !Made(relative); i = FirstToCome()) {
        if (!waitForSteps && kFamilies[i].steps) break;
        Step(i);
    }
    return Made(relative);
}

void GeneratedResources::Step(size_t i) {
    const zentrel::assets::Family& family = kFamilies[i];
    if (!family.steps) {
        made_[i] = true;
        family.make(out_);
        zentrel_art_made_here(static_cast<int>(i));
        return;
    }
    // The step object is kept between calls, so a slow family resumes where the last frame left
    // it. Turning to another family replaces the object and loses that progress.
    if (!steps_ || stepping_ != i) {
        steps_ = family.steps();
        stepping_ = i;
    }
    if (steps_->Next(out_)) {
        made_[i] = true;
        steps_.reset();
        zentrel_art_made_here(static_cast<int>(i));
    }
}

}  // namespace zentrel

// The art worker's entry (web/art_worker.js runs this same program, without its main): makes
// family `family` in one go and hands each file to the worker. 0 for a family that is not there.
EM_JS(void, zentrel_art_put, (const char* relative, int width, int height, const uint8_t* data, int bytes),
      { Module.zentrelArtPut(UTF8ToString(relative), width, height, HEAPU8.slice(data, data + bytes)); });

EM_JS(void, zentrel_art_put_rows, (int width, int height, const float* px, int count),
      { Module.zentrelArtRows = {width : width, height : height, data : HEAPF32.slice(px >> 2, (px >> 2) + count)}; });
// Rows already in 8 bits (every pixel of them shows): the picture's file name with them.
EM_JS(void, zentrel_art_put_rgba_rows, (const char* relative, int width, int height, const uint8_t* bytes, int count), {
    Module.zentrelArtRows = {name : UTF8ToString(relative), width : width, height : height, rgba : HEAPU8.slice(bytes, bytes + count)};
});

namespace {

zentrel::assets::Output WorkerOutput() {
    return zentrel::assets::Output(
        "/art",
        [](const std::string& relative, int width, int height, std::vector<uint8_t> rgba) {
            zentrel_art_put(relative.c_str(), width, height, rgba.data(), static_cast<int>(rgba.size()));
        },
        [](const std::string& relative, std::vector<uint8_t> bytes) {
            zentrel_art_put(relative.c_str(), 0, 0, bytes.data(), static_cast<int>(bytes.size()));
        });
}

// Null both for an index outside the list and for a family with no single picture, so callers need
// one test for either.
const zentrel::assets::Picture* OnePicture(int family) {
    using zentrel::assets::kFamilies;
    return family >= 0 && static_cast<size_t>(family) < std::size(kFamilies) ? kFamilies[family].picture : nullptr;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int zentrel_art_make(int family) {
    using zentrel::assets::kFamilies;
    if (family < 0 || static_cast<size_t>(family) >= std::size(kFamilies)) return 0;
    zentrel::assets::Output out = WorkerOutput();
    kFamilies[family].make(out);
    return 1;
}

// The height of family `family`'s one picture when its bands may be drawn on several workers, else 0.
extern "C" EMSCRIPTEN_KEEPALIVE int zentrel_art_bands(int family) {
    const zentrel::assets::Picture* p = OnePicture(family);
    return p ? p->height : 0;
}

// Draws rows [from, to) of that picture and hands them to the worker: in 8 bits as the file has
// them when every pixel of them shows and `bytes` allows it, else their premultiplied floats.
extern "C" EMSCRIPTEN_KEEPALIVE int zentrel_art_rows(int family, int from, int to, int bytes) {
    const zentrel::assets::Picture* p = OnePicture(family);
    if (!p) return 0;
    const zentrel::assets::WorkerRows rows = zentrel::assets::DrawRowsForWorker(*p, from, to, bytes != 0);
    if (rows.inBytes) zentrel_art_put_rgba_rows(p->relative, p->width, p->height, rows.rgba.data(), static_cast<int>(rows.rgba.size()));
    else zentrel_art_put_rows(p->width, p->height, rows.floats.data(), static_cast<int>(rows.floats.size()));
    return 1;
}

// Writes that picture from the floats of all its rows, which the worker holds (Module.zentrelArtAssembly),
// as make would.
EM_JS(int, zentrel_art_assembly_size, (), { return Module.zentrelArtAssembly ? Module.zentrelArtAssembly.length : -1; });
EM_JS(void, zentrel_art_take_assembly, (float* to), {
    HEAPF32.set(Module.zentrelArtAssembly, to >> 2);
    Module.zentrelArtAssembly = null;
});

// Expects four floats per pixel: a picture of 100 by 50 needs 20000. The count is compared before
// anything is taken, so a wrong length, or the -1 for no assembly, returns 0 and leaves the
// worker's floats in place.
extern "C" EMSCRIPTEN_KEEPALIVE int zentrel_art_assemble(int family) {
    const zentrel::assets::Picture* p = OnePicture(family);
    const int count = zentrel_art_assembly_size();
    if (!p || count != p->width * p->height * 4) return 0;
    std::vector<float> px(static_cast<size_t>(count));
    zentrel_art_take_assembly(px.data());
    zentrel::assets::Output out = WorkerOutput();
    zentrel::assets::WriteAssembled(out, *p, std::move(px));
    return 1;
}
