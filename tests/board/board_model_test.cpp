// The board's queries and pipe switches on a hand-made board: a controller whose level setup
// never runs (its object is inactive), with the grid filled by the test.
#include "level_fixture.h"

namespace board_test {
namespace {

// Each test starts from four pipes at x 0, 2, 4 and 6, each with a collider and six anchors, over
// an empty grid. Fill puts tagged balls straight into grid slots, and the tests then call the
// board's queries directly, often after setting PipeIndex by hand.
struct ModelBoard : ::testing::Test {
    MemoryPreferenceStore prefs;
    FixedDraws random{{}};
    World world{prefs, random};
    Ref<GameManager> gm;

    void SetUp() override {
        auto holder = world.CreateObject("GameManager");
        // The holder goes inactive before the component is added, so the board has no active
        // moment in which setup could start.
        holder->SetActive(false);
        gm = holder->Add<GameManager>();
        gm->NumberOfPipes = 4;
        for (int p = 0; p < 4; ++p) {
            auto pipe = world.CreateObject("pipe_" + std::to_string(p));
            pipe->localPosition = {static_cast<float>(p) * 2, 0, 0};
            pipe->Add<BoxCollider>();
            // Child 0 is the hover point at height 4; children 1 to 5 are the slots, at heights -2
            // to 2 from the bottom up.
            for (int c = 0; c < 6; ++c)
                world.CreateObject("anchor", pipe)->localPosition = {0, c == 0 ? 4.f : static_cast<float>(c - 3), 0};
            gm->Pipe.push_back(pipe);
        }
        gm->BallArray.assign(4, {});
    }
    // Fills pipe p from the bottom with balls of these tags.
    void Fill(int p, std::vector<std::string> tags) {
        // Slots are written by index, not appended, so a pipe takes at most five tags and slots
        // above the last tag keep what they held.
        for (size_t s = 0; s < tags.size(); ++s) {
            auto ball = world.CreateObject("b" + std::to_string(p) + std::to_string(s));
            ball->tag = tags[s];
            gm->BallArray[p][s] = ball;
        }
    }
    Ref<SceneObject> Ball(const std::string& tag) {
        auto b = world.CreateObject("probe");
        b->tag = tag;
        return b;
    }
};

// An empty pipe and a pipe with one ball both give 0, so a caller has to look at the slot itself
// to tell them apart.
TEST_F(ModelBoard, NumberOfBallsIsTheTopSlotNotACount) {
    Fill(1, {"Red"});
    Fill(2, {"Red", "Blue", "Red"});
    Fill(3, {"Red", "Blue", "Red", "Blue", "Red"});
    EXPECT_EQ(gm->NumberOfBalls(0), 0);  // empty
    EXPECT_EQ(gm->NumberOfBalls(1), 0);  // one ball
    EXPECT_EQ(gm->NumberOfBalls(2), 2);
    EXPECT_EQ(gm->NumberOfBalls(3), 4);  // full
}

TEST_F(ModelBoard, FindTopBallOnAnEmptyPipeKeepsTheBallThatIsUp) {
    Fill(1, {"Red", "Blue"});
    gm->PipeIndex = 0;
    gm->FindTopBall();
    EXPECT_FALSE(gm->NewBall);
    gm->PipeIndex = 1;
    gm->FindTopBall();
    EXPECT_EQ(gm->NewBall, gm->BallArray[1][1]);
    gm->PipeIndex = 0;
    gm->FindTopBall();
    EXPECT_EQ(gm->NewBall, gm->BallArray[1][1]);
}

// The column passed in is the pipe's top slot, as NumberOfBalls gives it. Tags must match whole:
// LightBlue is refused on Blue.
TEST_F(ModelBoard, AllowToSwapComparesTagsAndNotRoom) {
    Fill(1, {"Green", "Blue"});
    Fill(2, {"Blue", "Blue", "Blue", "Blue", "Blue"});
    struct Case {
        int pipe, column;
        const char* tag;
        bool allowed;
    } cases[] = {
        {0, 0, "Red", true},    {0, 0, "LightBlue", true},  // empty pipe: any ball
        {1, 1, "Blue", true},   {1, 1, "LightBlue", false},
        {1, 1, "Green", false}, {2, 4, "Blue", true},  // full, matching: room is the caller's test
    };
    for (auto& c : cases) {
        gm->PipeIndex = c.pipe;
        EXPECT_EQ(gm->AllowToSwap(c.column, Ball(c.tag)), c.allowed) << "pipe " << c.pipe << " with " << c.tag;
    }
}

TEST_F(ModelBoard, SwitchesTurnEveryPipeAndTheEndOfAMotionKeepsFinishedOnesOff) {
    gm->FinishedPipeList = {gm->Pipe[2]};
    gm->DisableThePipes();
    for (auto& p : gm->Pipe) EXPECT_FALSE(p->Get<BoxCollider>()->enabled);
    gm->EnableThePipes();
    for (auto& p : gm->Pipe) EXPECT_TRUE(p->Get<BoxCollider>()->enabled) << p->name;  // finished ones too
    // All colliders are on at this point, so the call has to switch pipe 2 off, not merely skip
    // it.
    gm->EnableUnfinishedPipes();
    EXPECT_FALSE(gm->Pipe[2]->Get<BoxCollider>()->enabled);
    EXPECT_TRUE(gm->Pipe[3]->Get<BoxCollider>()->enabled);
    EXPECT_EQ(gm->HoverHeight(1), 4.f);
}

TEST(AnchorRule, SevenColoursGiveFiftyFourAnchorsByPipeAndSlot) {
    LevelOptions o;
    o.scene = "HardMode";
    o.prefs["GameDif"] = 7;
    Level level(o);
    level.Frame();
    auto& gm = level.board();
    // The indexes below reach 53, so a wrong size must stop the test here. Nine pipes of six
    // anchors make 54, and slot s of pipe p is at 6 * p + s + 1.
    ASSERT_EQ(gm.BallPos.size(), 54u);
    EXPECT_EQ(gm.BallPos[48], gm.Pipe[8]->Child(0));  // hover point of pipe 8
    EXPECT_EQ(gm.BallPos[53], gm.Pipe[8]->Child(5));  // its slot 4
    for (int p = 0; p < 9; ++p)
        for (int c = 0; c < 6; ++c) EXPECT_EQ(gm.BallPos[6 * p + c], gm.Pipe[p]->Child(c));
}

}  // namespace
}  // namespace board_test
