#pragma once
// A world holding a board controller and only the objects the result panel, the countdown and
// the bomb need. The controller sits on an inactive object, so its level setup and per-frame
// handler never run: the tests drive its routines and panels directly, on the simulated clock.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "board/active_explosion.h"
#include "board/game_manager.h"
#include "engine/components.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace outcome_test {

using namespace zen;
using zentrel::ActiveExplosion;
using zentrel::GameManager;

constexpr float kDt = 1.f / 60.f;

struct BoardFixture : ::testing::Test {
    MemoryPreferenceStore prefs;
    FixedDraws random{{}};
    World world{prefs, random};

    Ref<GameManager> board;
    Ref<SceneObject> panel, menu, winFx, anim, ball;
    Ref<TextLabel> header, button, levelNo, seconds;
    Ref<ActiveExplosion> boom;
    Ref<ParticleEffect> blast;
    Ref<SoundSource> boomSound;
    std::vector<std::string> journalLog;

    // `explosionEvent`: whether "bombExplosion" carries the event that reaches the component.
    // Building again first discards what an earlier Build made (tables of cases reuse the world).
    void Build(bool explosionEvent = true) {
        for (auto& o : world.Objects())
            if (!o->Parent()) world.Destroy(Ref<SceneObject>(o));
        journalLog.clear();
        world.SetRenderHook({});
        world.SetLogSink([this](const std::string& l) { journalLog.push_back(l); });
        auto holder = world.CreateObject("GameManager");
        holder->SetActive(false);
        board = holder->Add<GameManager>();
        GameManager::GameManagerCls.Set(world, board);

        panel = world.CreateObject("BlueMenuPanel");
        panel->Add<Animator>()->states.push_back({"Blue_menu", 0.5f, {}, {}, {}});
        menu = world.CreateObject("MenuInGame");
        header = world.CreateObject("Header", panel)->Add<TextLabel>();
        button = world.CreateObject("NextLabel", panel)->Add<TextLabel>();
        levelNo = world.CreateObject("LevelNo", panel)->Add<TextLabel>();
        levelNo->text = "scene text";
        winFx = world.CreateObject("WinEffect");
        for (int i = 0; i < 3; ++i) world.CreateObject("Win_" + std::to_string(i), winFx)->Add<ParticleEffect>();
        auto timer = world.CreateObject("Timer");
        seconds = world.CreateObject("Seconds", timer)->Add<TextLabel>();

        anim = world.CreateObject("ExplosionAnim");
        anim->Add<SpriteRenderer>()->enabled = false;
        AnimState st{"bombExplosion", 0.6f, {}, {}, {}};
        if (explosionEvent) st.events.push_back({0.15f, "Explosion"});
        anim->Add<Animator>()->states.push_back(st);
        blast = world.CreateObject("ExplosionBlast", anim)->Add<ParticleEffect>();
        boom = anim->Add<ActiveExplosion>();
        boom->ExplosionEffect = blast;
        boomSound = world.CreateObject("Explosion")->Add<SoundSource>();
        ball = world.CreateObject("Red_3");
        ball->localPosition = {1.5f, -2.25f, 0};

        board->BlueMenuPanel = panel;
        board->MenuInGame = menu;
        board->HearOfMenuPanel = header;
        board->Nxtlvl_txt = button;
        board->Level_no_txt = levelNo;
        board->WinEffect = winFx;
        board->timer = timer;
        board->Second = seconds;
        board->BombAction = anim;
        board->resumeClock = true;
        world.RunFrame(kDt);  // the explosion component's scene start
        world.TakeJournal();
    }

    // A small board of four pipes at x = -3, -1, 1, 3: hover points at y 3, slot s at y s - 2.
    // Balls are placed with Place; moves are written into the history with Moved.
    Ref<SceneObject> undoButton, undoIcon, advertIcon, fire;
    Ref<TextLabel> undoLabel;
    void BuildBoard() {
        Build();
        auto& b = *board;
        b.NumberOfPipes = 4;
        b.BallArray.assign(4, {});
        for (int p = 0; p < 4; ++p) {
            auto pipe = world.CreateObject("pipe_" + std::to_string(p));
            pipe->tag = "Pipe";
            pipe->localPosition = {-3.f + 2.f * static_cast<float>(p), 0, 0};
            pipe->Add<BoxCollider>();
            b.Pipe.push_back(pipe);
            auto hover = world.CreateObject("hover", pipe);
            hover->localPosition = {0, 3, 0};
            b.BallPos.push_back(hover);
            for (int s = 0; s < 5; ++s) {
                auto slot = world.CreateObject("slot_" + std::to_string(s), pipe);
                slot->localPosition = {0, static_cast<float>(s) - 2.f, 0};
                b.BallPos.push_back(slot);
            }
        }
        undoButton = world.CreateObject("Undo_Btn");
        undoButton->Add<UiRect>();
        undoButton->Add<Button>()->Bind(board, "Undo");
        undoIcon = world.CreateObject("rst", undoButton);
        undoIcon->Add<Image>()->sprite = "icon_undo";
        advertIcon = world.CreateObject("TV", undoButton);
        auto tv = advertIcon->Add<Image>();
        tv->sprite = "icon_advert";
        tv->enabled = false;
        undoLabel = world.CreateObject("Undo_Counter", undoButton)->Add<TextLabel>();
        undoLabel->text = "999";
        fire = world.CreateObject("Fire");
        world.CreateObject("Flame", fire)->Add<ParticleEffect>();
        b.Fire = fire;
        b.UndoBtn = undoButton->Get<Button>();
        b.Undo_Counter = undoLabel;
        b.Undo_Counter_Digit = 999;
        b.SwapTheBallBoolUndo = true;
    }
    Ref<SceneObject> Place(int p, int s, const std::string& name, const std::string& tag = "Blue") {
        auto o = world.CreateObject(name);
        o->tag = tag;
        o->Add<SpriteRenderer>();
        o->SetWorldPosition(board->BallPos[static_cast<size_t>(6 * p + s + 1)]->WorldPosition());
        board->BallArray[static_cast<size_t>(p)][static_cast<size_t>(s)] = o;
        return o;
    }
    void Moved(int from, int to, const Ref<SceneObject>& ball) {
        board->PreviousPipeUndoArray.push_back(from);
        board->CurrentPipeUndoArray.push_back(to);
        board->BallLstUndo.push_back(ball);
    }
    Vec3 Anchor(int index) const { return board->BallPos[static_cast<size_t>(index)]->WorldPosition(); }
    std::vector<bool> Colliders() const {
        std::vector<bool> on;
        for (auto& p : board->Pipe) on.push_back(p->Get<BoxCollider>()->enabled);
        return on;
    }
    void PressUndo() {
        FrameInput in;
        in.press = undoButton->Get<Button>();
        world.RunFrame(kDt, in);
    }
    // Frames until the undo allowance changes (the ball has landed), at most `limit`.
    int FramesUntilLanded(int limit = 120) {
        int before = board->Undo_Counter_Digit;
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (board->Undo_Counter_Digit != before) return i;
        }
        return -1;
    }

    void Frame() { world.RunFrame(kDt); }
    // Runs frames until `seconds` more have passed; `each` sees every frame's end.
    void RunFor(double seconds, const std::function<void()>& each = {}) {
        double end = world.Time() + seconds - 1e-6;
        while (world.Time() < end) {
            Frame();
            if (each) each();
        }
    }
    int PanelShows(const Journal& j) const {
        int n = 0;
        for (auto& a : j.animations) n += a.object == "BlueMenuPanel" && a.state == "Blue_menu";
        return n;
    }
};

// Records, for named conditions, the world time at which each first held.
struct FirstTimes {
    std::map<std::string, double> at;
    void Note(const World& w, const std::string& name, bool holds) {
        if (holds && !at.count(name)) at[name] = w.Time();
    }
    // The time since `origin`, or -1 when the condition never held.
    double Since(const std::string& name, double origin) const {
        auto it = at.find(name);
        return it == at.end() ? -1 : it->second - origin;
    }
};

}  // namespace outcome_test
