// The names the board finds scene objects by: a level scene lacking some reports each by name once,
// at level start, as a diagnostic; the game's own log lines stay as they are.
#include "names/scene_names.h"
#include "level_fixture.h"

namespace board_test {
namespace {

TEST(SceneNames, TheLevelSceneHasEveryNameTheBoardLooksUp) {
    Level level;
    for (const char* name : zentrel::scene_names::kFixed) EXPECT_TRUE(level.world().Find(name)) << name;
    level.Frame();
    EXPECT_TRUE(level.world().Recorded().diagnostics.empty());
}

TEST(SceneNames, MissingPiecesAreReportedByNameApartFromTheGameLog) {
    Level whole;
    whole.Frame();
    const auto gameLog = whole.world().TakeJournal().log;

    Level level;
    for (const char* name : {"Fire", "TV", "Style_2"}) level.world().Destroy(level.world().Find(name));
    level.Frame();
    auto j = level.world().TakeJournal();
    EXPECT_EQ(j.diagnostics,
              std::vector<std::string>{"GameManager.LevelSetup: scene \"EasyMode\" has no Style_2, Fire, TV, so what needs them "
                                       "is skipped"});
    EXPECT_EQ(j.log, gameLog);
}

}  // namespace
}  // namespace board_test
