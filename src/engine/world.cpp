// The world itself: its services, the log and the journal the dump reads. Each of its other
// concerns has a file of its own: world_objects, world_scenes, world_frame, world_routines,
// world_delayed_calls, world_hits.
#include "engine/world.h"

#include "engine/world_entries.h"

namespace zen {

World::World(PreferenceStore& prefs, RandomSource& random, int screenW, int screenH)
    : prefs_(prefs),
      random_(&random),
      screenW_(screenW),
      screenH_(screenH) {}

World::~World() {
    for (auto& [id, e] : routines_)
        if (e->h) {
            e->h.destroy();
            e->h = {};
        }
    routines_.clear();
}

void World::Log(std::string line) {
    if (logSink_) logSink_(line);
    journal_.log.push_back(std::move(line));
}

Journal World::TakeJournal() {
    Journal j = std::move(journal_);
    journal_ = {};
    return j;
}

}  // namespace zen
