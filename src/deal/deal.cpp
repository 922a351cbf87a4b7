/*
 * Each deal builds a fresh world around the seed, loads the level scene, runs one frame and reads
 * the board of the first live GameManager. The preferences outlive those worlds: the constructor
 * fills them once, and Deal rewrites the colour count.
 */
#include "deal/deal.h"

#include <stdexcept>

#include "board/board_analysis.h"
#include "board/game_manager.h"
#include "engine/random_source.h"
#include "engine/world.h"
#include "names/preference_keys.h"
#include "names/scene_list.h"
#include "scenes/scenes.h"

namespace zentrel {

Dealer::Dealer() {
    prefs_.SetInt(prefs::kMode, prefs::kRegular);
    prefs_.SetInt(prefs::kTutorial, 1);
    prefs_.SetInt(prefs::kHintsOff, 1);  // the deal only: no search on screen
}

solver::Position Dealer::Deal(int colours, uint64_t seed) {
    const std::string scene = scene_list::LevelScene(colours);
    // Thrown before the count is stored, so a refused call leaves the preferences as they were.
    if (scene.empty()) throw std::invalid_argument("a level has 4, 5 or 7 colours");
    prefs_.SetInt(prefs::kGameDif, colours);
    zen::SeededRandom random(seed);
    zen::World world(prefs_, random, 1080, 1920);
    RegisterScenes(world);
    world.LoadSceneNow(scene);
    world.RunFrame(1.f / 60.f);  // scene start: the deal
    for (auto& gm : world.ComponentsOf<GameManager>())
        if (gm) return BoardPosition(*gm);
    throw std::runtime_error("no board in " + scene);
}

}  // namespace zentrel
