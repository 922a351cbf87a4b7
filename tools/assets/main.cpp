// zentrel-gen-assets OUTDIR: draws every picture and synthesises every sound
// the game ships. Families run on their own threads; each is deterministic
// on its own, so the files do not depend on the scheduling.
#include <chrono>
#include <cstdio>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "assets/families.h"

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '\0') {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argc > 0 ? argv[0] : "zentrel-gen-assets");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    zentrel::assets::Output out(argv[1]);
    std::mutex errorMutex;
    std::string error;
    std::vector<std::thread> threads;
    for (const zentrel::assets::Family& family : zentrel::assets::kFamilies) {
        threads.emplace_back([&, make = family.make] {
            try {
                make(out);
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(errorMutex);
                if (error.empty()) error = e.what();
            }
        });
    }
    for (std::thread& t : threads) t.join();
    try {
        if (error.empty()) out.WriteManifest();
    } catch (const std::exception& e) { error = e.what(); }
    if (!error.empty()) {
        std::fprintf(stderr, "zentrel-gen-assets: %s\n", error.c_str());
        return 1;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("zentrel-gen-assets: wrote %s in %.0f ms\n", argv[1], ms);
    return 0;
}
