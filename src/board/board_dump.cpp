// The board in the driver's dump: every field of the running board controller under its own
// name, then the grid by colour and the pipes as a script sees them.
#include "board/board_dump.h"

#include "board/board_analysis.h"
#include "board/game_manager.h"
#include "engine/components.h"
#include "engine/world.h"

namespace zentrel {

namespace {

using zen::JsonWriter;

// An empty reference becomes JSON null, so the key or list entry is still written.
void Name(JsonWriter& out, const Ref<SceneObject>& o) {
    if (o) out.String(o->name);
    else out.Null();
}

// A component has no name of its own here, so it goes out under the name of the object that
// carries it.
template <class C>
void OwnerName(JsonWriter& out, const Ref<C>& c) {
    if (c) out.String(c->Object().name);
    else out.Null();
}

// Writes what the label currently says, not the name of its object.
void Text(JsonWriter& out, const Ref<zen::TextLabel>& label) {
    if (label) out.String(label->text);
    else out.Null();
}

void Xyz(JsonWriter& out, zen::Vec3 v) { out.Xyz(v.x, v.y, v.z); }

// Empty slots are kept as null, so an index in the dump is the same index in the list.
template <class List>
void Names(JsonWriter& out, const List& list) {
    out.BeginArray();
    for (auto& o : list) Name(out, o);
    out.EndArray();
}

void Ints(JsonWriter& out, const std::vector<int>& list) {
    out.BeginArray();
    for (int v : list) out.Int(v);
    out.EndArray();
}

void Strings(JsonWriter& out, const auto& list) {
    out.BeginArray();
    for (auto& s : list) out.String(s);
    out.EndArray();
}

// Writes keys into the object DumpBoard has already opened. Each Key has to be followed by exactly
// one value, which is why the helpers write null instead of skipping.
void Fields(const GameManager& gm, zen::World& world, JsonWriter& out) {
    // Routine handles are dumped as whether they are still running in this world.
    auto running = [&](zen::RoutineHandle h) { return world.IsRoutineRunning(h); };

    // Looked up through the world, separately from `gm`, which DumpBoard finds by walking the
    // components.
    out.Key("GameManagerCls");
    if (auto cls = GameManager::GameManagerCls.Get(world)) out.String(cls->Object().name);
    else out.Null();

    out.Key("PipeInstallation").Int(gm.PipeInstallation);
    out.Key("PipeInstall");
    Names(out, gm.PipeInstall);
    out.Key("Gamedifficulty").Int(gm.Gamedifficulty);
    out.Key("NumberOfPipes").Int(gm.NumberOfPipes);

    out.Key("Pipe");
    Names(out, gm.Pipe);
    // Nested by pipe and then slot, with the balls' object names; Grid writes the same cells by
    // tag.
    out.Key("BallArray").BeginArray();
    for (auto& row : gm.BallArray) Names(out, row);
    out.EndArray();
    // A flat list, unlike BallArray: the anchor for a pipe and slot is found through
    // GameManager::AnchorIndex.
    out.Key("BallPos");
    Names(out, gm.BallPos);
    out.Key("Balls");
    Names(out, gm.Balls);
    out.Key("UntaggedBalls");
    Names(out, gm.UntaggedBalls);
    out.Key("FinishedPipeList");
    Names(out, gm.FinishedPipeList);

    out.Key("BallTag");
    Strings(out, gm.BallTag);
    out.Key("BallColors");
    Strings(out, gm.BallColors);
    out.Key("PlusBomb").String(gm.PlusBomb);

    out.Key("PipeIndex").Int(gm.PipeIndex);
    out.Key("PrevPipeIndex").Int(gm.PrevPipeIndex);
    // NewBall alone does not mean a lifted ball. BoardHints::LiftedPipe also needs SwapTheBallBool
    // and MovePreviousBallDown to be false, and either MoveMeUp or the ball at its hover height,
    // so read these fields together.
    out.Key("NewBall");
    Name(out, gm.NewBall);
    out.Key("PreviousBall");
    Name(out, gm.PreviousBall);
    out.Key("ExtraBall");
    Name(out, gm.ExtraBall);
    out.Key("NeedToMove");
    Name(out, gm.NeedToMove);
    out.Key("MoveMeUp").Bool(gm.MoveMeUp);
    out.Key("MovePreviousBallDown").Bool(gm.MovePreviousBallDown);
    out.Key("SwapTheBallBool").Bool(gm.SwapTheBallBool);
    out.Key("SwapProcess").Bool(gm.SwapProcess);
    out.Key("MoveUpBallSpeed").Number(gm.MoveUpBallSpeed);
    out.Key("MovePreviousBallSpeed").Number(gm.MovePreviousBallSpeed);
    out.Key("BallMoveSpeed").Number(gm.BallMoveSpeed);
    out.Key("duration").Number(gm.duration);
    out.Key("centerPos");
    Xyz(out, gm.centerPos);

    out.Key("PreviousPipeUndoArray");
    Ints(out, gm.PreviousPipeUndoArray);
    out.Key("CurrentPipeUndoArray");
    Ints(out, gm.CurrentPipeUndoArray);
    out.Key("BallLstUndo");
    Names(out, gm.BallLstUndo);
    out.Key("PrevPipeUndo").Int(gm.PrevPipeUndo);
    out.Key("CurrentPipeUndo").Int(gm.CurrentPipeUndo);
    out.Key("BallNewPosUndo").Int(gm.BallNewPosUndo);
    out.Key("BallforUndo");
    Name(out, gm.BallforUndo);
    out.Key("SwapTheBallBoolUndo").Bool(gm.SwapTheBallBoolUndo);
    out.Key("SwapProcessUndo").Bool(gm.SwapProcessUndo);
    out.Key("SwapProcessUndoPartTwo").Bool(gm.SwapProcessUndoPartTwo);
    out.Key("Undo_Counter_Digit").Int(gm.Undo_Counter_Digit);
    out.Key("Undo_Counter");
    Text(out, gm.Undo_Counter);
    out.Key("UndoBtn");
    OwnerName(out, gm.UndoBtn);

    out.Key("resumeClock").Bool(gm.resumeClock);
    // ActiveExplosion::Explosion sets this about a second before it asks for the loss panel, so a
    // dump taken in between shows the loss without the panel.
    out.Key("lose").Bool(gm.lose);
    out.Key("Timer_ie").Bool(running(gm.Timer_ie));
    out.Key("BombRoutine").Bool(running(gm.BombRoutine));
    out.Key("timer");
    Name(out, gm.timer);
    out.Key("Second");
    Text(out, gm.Second);
    out.Key("Fire");
    Name(out, gm.Fire);
    out.Key("BombAction");
    Name(out, gm.BombAction);

    // Panels go out by name only, so these entries do not tell whether a panel is showing.
    out.Key("MenuInGame");
    Name(out, gm.MenuInGame);
    out.Key("BlueMenuPanel");
    Name(out, gm.BlueMenuPanel);
    out.Key("HearOfMenuPanel");
    Text(out, gm.HearOfMenuPanel);
    out.Key("Level_no_txt");
    Text(out, gm.Level_no_txt);
    out.Key("Nxtlvl_txt");
    Text(out, gm.Nxtlvl_txt);
    out.Key("Level_no_txt_mini");
    Text(out, gm.Level_no_txt_mini);
    out.Key("WinEffect");
    Name(out, gm.WinEffect);
    out.Key("LuckyOne");
    OwnerName(out, gm.LuckyOne);
    out.Key("PipeCompleteEffect");
    OwnerName(out, gm.PipeCompleteEffect);
    out.Key("Sfxs").BeginArray();
    for (auto& s : gm.Sfxs) OwnerName(out, s);
    out.EndArray();
}

// Has the same shape as BallArray: row p, entry n is the tag of the ball in pipe p, slot n, or
// null where the slot is empty.
void Grid(const GameManager& gm, JsonWriter& out) {
    out.Key("grid").BeginArray();
    for (auto& row : gm.BallArray) {
        out.BeginArray();
        for (auto& ball : row)
            if (ball) out.String(ball->tag);
            else out.Null();
        out.EndArray();
    }
    out.EndArray();
}

// Writes one object per entry of gm.Pipe, even for an empty reference, so positions here match
// pipe indices elsewhere in the dump.
void Pipes(const GameManager& gm, zen::World& world, JsonWriter& out) {
    out.Key("pipes").BeginArray();
    for (auto& pipe : gm.Pipe) {
        out.BeginObject();
        out.Key("name");
        Name(out, pipe);
        auto box = pipe ? pipe->Get<zen::BoxCollider>() : Ref<zen::BoxCollider>();
        // False both for a missing collider and for a disabled one.
        out.Key("collider").Bool(box && box->enabled);
        out.Key("screen");
        // Stays at 0, 0 when there is no collider, so check `collider` before using the point. A
        // disabled collider still gets its real screen position.
        float x = 0, y = 0;
        // A collider is only found through a pipe, so `pipe` needs no test of its own in here. The
        // centre is an offset in the pipe's space: with the pipe at y 1, scale 2 and centre y 0.5,
        // the point is at y 2.
        if (box) {
            // The point `tap P` aims at: the centre of the collider.
            zen::Vec3 c = pipe->WorldPosition() + pipe->WorldScale() * box->center;
            world.WorldToScreen(c.x, c.y, x, y);
        }
        out.BeginArray().Number(x).Number(y).EndArray();
        out.Key("anchors").BeginArray();
        // World positions of the pipe's children in child order; an empty pipe reference leaves
        // the array empty.
        if (pipe)
            for (int c = 0; c < pipe->ChildCount(); ++c) Xyz(out, pipe->Child(c)->WorldPosition());
        out.EndArray();
        out.EndObject();
    }
    out.EndArray();
}

}  // namespace

void DumpBoard(zen::World& world, JsonWriter& out) {
    const GameManager* gm = nullptr;
    // Takes the first live controller and passes over empty references.
    for (auto& c : world.ComponentsOf<GameManager>())
        if (c) {
            gm = c.get();
            break;
        }
    // With no controller in the world the whole dump is a single null, so a reader must test for
    // that before looking up keys.
    if (!gm) {
        out.Null();
        return;
    }
    out.BeginObject();
    Fields(*gm, world, out);
    Grid(*gm, out);
    Pipes(*gm, world, out);
    out.Key("moveRoutines").Int(gm->MoveRoutinesRunning());
    // Adds its keys to the object still open here, so it has to come before EndObject.
    DumpAnalysis(gm->SettledAnalysis(), out);
    out.Key("moves").Int(gm->Moves());
    out.Key("par");
    // Par and stars are optional: null means there is no value, which is different from zero.
    if (auto par = gm->Par()) out.Int(*par);
    else out.Null();
    out.Key("stars");
    if (auto stars = gm->Stars()) out.Int(*stars);
    else out.Null();
    out.Key("deal").String(gm->DealCode());
    out.EndObject();
}

}  // namespace zentrel
