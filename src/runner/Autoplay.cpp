/*
 * Plays the game by itself from the title to the result screen, sending input as script command
 * lines like taps, drags and key presses, and writes one line of JSON about how the run went.
 * RunAutoplay boots the world and hands it to a Player, whose loop checks the game's invariants,
 * looks for the result, notes progress and then takes one step. A step looks at the screen afresh
 * and lets the first handler that fits act: pop-up, story, tutorial, then the current scene. What
 * must last between steps, such as the wish for the present turn, is kept in members that a later
 * step reads when the matching window is open. The recorder has to be told before the boot, begun
 * after it and finished after the play.
 */
#include "runner/Autoplay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <vector>

#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/ItemMasterData.h"
#include "data/PeopleData.h"
#include "data/SettingData.h"
#include "elevator/Arrow3dManager.h"
#include "elevator/ElActionManager.h"
#include "elevator/ElMainProc.h"
#include "elevator/Player3DInput.h"
#include "items/ItemBtnSetUp.h"
#include "phone/SumahoCanvasProc.h"
#include "platform/debug/DebugCalls.h"
#include "platform/debug/EnumNames.h"
#include "platform/engine/Math3d.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene3d.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "runner/Monkey.h"
#include "runner/Replay.h"
#include "scenes/ResultAlphabettDisp.h"
#include "util/Util.h"

namespace {

using P = ParamDef::PLAYER_PARAM;
using F = GameData::EVENT_FLAG;
using H = ParamDef::HINT_TEXT_KIND;
using ARROW = Arrow3dProc::ARROW_TYPE;

// Story flags worth naming in a summary, in the order a run meets them.
constexpr F kMilestones[] = {
    F::SYOKAI_DENWA_CALL,
    F::CALL_SYOKAI_119_SUCCESE,
    F::CALL_SUCCESE_171,
    F::GET_TESURI,
    F::SUCCESE_DOOR_KOJIAKE,
    F::SHIKANO_KAIWA_SYOKAI,
    F::SHIKANO_KAIWA_2,
    F::SHIKANO_KAIWA_3,
    F::SUCCESE_TENJOU_SAGYOU,
    F::TAIHUU_COME,
    F::TAIHUU_END,
    F::KAJI_START,
    F::KAJI_END,
    F::MOTHER_DEATH_CALL,
    F::KAKOGAWA_RIDATU,
    F::SHIKANO_DEATH,
    F::BATTERY_ZERO,
    F::GAME_CLEAR,
    F::YUME_NO_NAKA_FINISH,
    F::END_ROLL_FLAG,
    F::GAME_OVER,
};

// One simulated player for one run. It keeps few object pointers: after frames have passed,
// objects are mostly looked up again by name or path, because a window may have closed or been
// rebuilt meanwhile.
class Player {
  public:
    // The multiplier is odd, so different seeds stay different after the multiplication wraps at
    // 64 bits, and the added constant gives seed 0 a start other than 0. Tracing depends on the
    // environment variable being present, whatever its value.
    Player(World& world, const AutoplayOptions& o, unsigned long long seed,
           ReplayRecorder* recorder)
        : w_(world),
          runner_(world, sink_),
          o_(o),
          rng_(seed * 0x2545F4914F6CDD1Dull + 0x9E37),
          careless_(o.policy == "careless"),
          trace_(std::getenv("SHINDO7_AUTOPLAY_TRACE") != nullptr) {
        runner_.SetRecorder(recorder);
    }

    // The order of the checks matters. A broken invariant is reported even when the result is
    // already showing, and progress is noted before the stuck test so that a state reached in the
    // last step still counts. A step that did nothing lets 4 frames pass, so an idle screen keeps
    // moving towards the stuck limit. Returns the exit code chosen by Finish.
    int Play(std::ostream& out) {
        startFrame_ = Frame();
        lastProgress_ = startFrame_;
        while (true) {
            const std::string bad = Monkey::CheckInvariants(w_, watch_);
            if (!bad.empty()) return Finish(out, "broken", bad);
            if (AtResult()) return Finish(out, "", "");
            NoteProgress();
            if (Frame() - lastProgress_ > o_.stuckFrames) return Finish(out, "stuck", "");
            if (Frame() - startFrame_ > o_.maxFrames) return Finish(out, "stuck", "frame limit");
            if (!Step()) Frames(4);
        }
    }

  private:
    World& w_;
    // Must stay declared above runner_: members are built in order of declaration, and runner_ is
    // given this stream in its constructor.
    std::ostringstream sink_;
    ScriptRunner runner_;
    // A reference, so the options passed to the constructor have to outlive the player.
    const AutoplayOptions& o_;
    std::mt19937_64 rng_;
    bool careless_;
    bool trace_;
    int lineNo_ = 0;
    int64_t startFrame_ = 0, lastProgress_ = 0;
    // Hashes of the states met so far in the run, filled by NoteProgress and not cleared before
    // the run ends.
    std::set<size_t> seen_;
    // The last accepted command other than a wait, kept for the report of a stuck run.
    std::string lastAction_;
    std::vector<std::string> milestones_;
    MonkeyWatch watch_;  // what the game's invariants remember between frames
    // What the player has tried in the present turn, so that a refusal is not repeated.
    std::string turnKey_;
    int turnTries_ = 0;

    int64_t Frame() const { return w_.GetTime().GetFrameCount(); }

    // A number from 0 to n - 1, or 0 without drawing from the generator when n is 0. Callers use
    // it as an index, so they have to rule out an empty list first.
    uint64_t Below(uint64_t n) { return n == 0 ? 0 : rng_() % n; }

    // The one way input reaches the game from here, which lets a recorder set on the runner cover
    // a whole run. The line number grows with refused commands too. A refusal returns false, and
    // its reason is shown in the trace alone.
    bool Cmd(const std::string& line) {
        std::string reason;
        const bool ok = runner_.Execute(line, ++lineNo_, reason);
        if (trace_)
            std::cerr << "[" << Frame() << "] " << line << (ok ? "" : "  -- " + reason) << "\n";
        // Searching backwards from position 0 tests just the start of the line, so this leaves out
        // waits and keeps the last real input.
        if (ok && line.rfind("frames", 0) != 0) lastAction_ = line;
        return ok;
    }
    void Frames(int n) { Cmd("frames " + std::to_string(n)); }

    // Depth first through the roots in order, first match wins. An inactive object hides its whole
    // subtree from the search, so a non-null answer also means that the object is active; the
    // handlers use it to ask whether a window is up.
    Object* Find(const std::string& name) const {
        for (size_t i = 0; i < w_.GetRootCount(); ++i) {
            if (Object* o = FindIn(w_.GetRoot(i), name)) return o;
        }
        return nullptr;
    }
    static Object* FindIn(Object* o, const std::string& name) {
        if (o == nullptr || !o->IsActiveInHierarchy()) return nullptr;
        if (o->GetName() == name) return o;
        for (size_t i = 0; i < o->GetChildCount(); ++i) {
            if (Object* f = FindIn(o->GetChild(i), name)) return f;
        }
        return nullptr;
    }
    // An object under a named one, by the rest of its path.
    Object* FindUnder(const std::string& name, const std::string& rest) const {
        // The named object must be active, but the child is not tested here. Callers that need the
        // child on screen test it themselves or go through Tap.
        Object* o = Find(name);
        return o ? o->FindChild(rest) : nullptr;
    }

    // Whether a finger on the object's centre would press it now.
    bool Reachable(Object* o) const {
        if (o == nullptr || !o->IsActiveInHierarchy()) return false;
        if (auto* s = o->GetComponent<Selectable>(); s != nullptr && !s->IsInteractable())
            return false;
        UiSystem& ui = w_.GetUi();
        Object* hit = ui.HitTest(ui.GetWorldRect(*o).Center());
        // The hit is often something inside the button, such as its label, so the parents are
        // climbed until the button is met. When another window covers the centre, the climb ends
        // at a root without meeting it and the button counts as out of reach.
        for (Object* h = hit; h != nullptr; h = h->GetParent()) {
            if (h == o) return true;
        }
        return false;
    }
    // Accepts null, because Reachable refuses it before the path is asked for. The result of a
    // failed lookup can therefore be passed straight in, and no command is sent for it.
    bool Tap(Object* o) { return Reachable(o) && Cmd("tap " + o->GetPath()); }
    bool TapName(const std::string& name) { return Tap(Find(name)); }
    bool TapPath(const std::string& path) { return Tap(w_.Find(path)); }
    // A window that has just come up is given the frames of its opening animation first; false
    // when it is gone by then.
    bool Wait(const std::string& name, int frames = 12) {
        if (Find(name) == nullptr) return false;
        // The game runs during these frames, so the name is looked up again afterwards, and a
        // caller should fetch its own pointers after the wait rather than before it.
        Frames(frames);
        return Find(name) != nullptr;
    }
    bool TapUnder(const std::string& name, const std::string& rest) {
        return Tap(FindUnder(name, rest));
    }
    std::string TextOf(Object* o) const {
        const Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->GetText() : std::string();
    }

    // Every button a finger could press now.
    void Reachables(Object* o, std::vector<Object*>& out) const {
        if (o == nullptr || !o->IsActiveInHierarchy()) return;
        if (o->GetComponent<Selectable>() != nullptr && Reachable(o)) out.push_back(o);
        for (size_t i = 0; i < o->GetChildCount(); ++i) Reachables(o->GetChild(i), out);
    }
    std::vector<Object*> AllReachable() const {
        std::vector<Object*> v;
        for (size_t i = 0; i < w_.GetRootCount(); ++i) Reachables(w_.GetRoot(i), v);
        return v;
    }

    GameData* G() const { return Util::GetGameData(); }
    int Param(P p) const { return G() ? G()->GetPlayerParam(p) : 0; }
    int MaxParam(P p) const { return G() ? std::max(1, G()->GetPlayerMaxParam(p)) : 1; }
    // Whole percent, rounded down: 45 of 120 gives 37. MaxParam is at least 1, so there is no
    // division by zero, and without game data the answer is 0.
    int Percent(P p) const { return Param(p) * 100 / MaxParam(p); }
    bool Flag(F f) const { return G() && G()->IsEventFlag(f); }

    // An unknown condition name reads as false, so a misspelt one would make the caller hold back
    // for good.
    bool Condition(const char* name) const {
        const RunnerConditions::Condition* c = RunnerConditions::Find(name);
        return c != nullptr && (*c)();
    }

    // Progress: anything a run moves on by. A story line read, a turn spent, a scene entered.
    void NoteProgress() {
        // The key joins all that tells one moment of a run from another: scene, day, time, turn,
        // play status, every event flag as 0 or 1, the story text and the windows that are open. A
        // change in any part makes a new key. Before the game data exists, the scene, text and
        // windows have to do.
        std::string key = w_.GetSceneName();
        if (GameData* g = G()) {
            key += "|" + std::to_string(g->m_nNowDay) + "/" +
                   std::to_string(static_cast<int>(g->m_nNowTime)) + "/" +
                   std::to_string(g->m_nNowTurn) + "|" +
                   std::to_string(static_cast<int>(g->m_PlayStatus));
            for (int i = 0; i < static_cast<int>(F::NUM); ++i)
                key += g->IsEventFlag(static_cast<F>(i)) ? '1' : '0';
            // Flags are sampled once per step. Each milestone is added once, when first seen set,
            // and those found in the same step follow the order of the table.
            for (F m : kMilestones) {
                const std::string n(EnumToName(m));
                if (g->IsEventFlag(m) &&
                    std::find(milestones_.begin(), milestones_.end(), n) == milestones_.end())
                    milestones_.push_back(n);
            }
        }
        if (Object* msg = FindUnder("NovelUi", "TextWindow/MessageText")) key += TextOf(msg);
        for (const char* screen : {"InputNameWindow", "InputParamWindow", "OfficeCanvas",
                                   "ItemCanvas", "ResultDispCanvas", "PopUpWindow"}) {
            if (Find(screen) != nullptr) key += screen;
        }
        // Only a state not seen before is progress: a player going round in circles is not.
        if (seen_.insert(std::hash<std::string>{}(key)).second) lastProgress_ = Frame();
    }

    // The scene's name alone is not enough: the run ends once the button can be pressed, when the
    // result screen has come up far enough to take input.
    bool AtResult() const { return w_.GetSceneName() == "Result" && Reachable(Find("NextBtn")); }

    // ---- the story player -------------------------------------------------------------------

    // The story's controls: skip on at its fastest, a choice when one is offered, the text
    // advanced when it waits for a tap. True when it acted.
    bool Novel() {
        Object* ui = Find("NovelUi");
        if (ui == nullptr) return false;
        // An open backlog is dealt with before anything else of the story, and the step ends here
        // whether or not its close button could be tapped.
        if (Object* backlog = ui->FindChild("Backlog"); backlog && backlog->IsActiveInHierarchy())
            return Tap(backlog->FindChild("CloseBtn"));
        std::vector<Object*> choices;
        // Looks at the four possible choices and keeps those in reach, so a hidden or covered
        // answer is not picked and the pick below is not null.
        for (int i = 0; i < 4; ++i) {
            Object* c = ui->FindChild("Choices/Choice" + std::to_string(i));
            if (Reachable(c)) choices.push_back(c);
        }
        if (!choices.empty()) {
            // The careful player takes the first answer, the kindest in the story's sheets.
            Object* pick = careless_ ? choices[Below(choices.size())] : choices.front();
            Tap(pick);
            Frames(2);
            return true;
        }
        Object* onOff = ui->FindChild("Buttons/SkipOnOffBtn");
        // The labels are read as the state of the controls. This button is tapped while it says
        // SkipOff, the speed button until it says Skip×3. One tap is made per step, so reaching
        // the fastest speed can take several steps.
        if (Reachable(onOff) && TextOf(onOff->FindChild("Text")) == "SkipOff") return Tap(onOff);
        Object* speed = ui->FindChild("Buttons/SkipBtn");
        if (Reachable(speed) && TextOf(speed->FindChild("Text")) != "Skip×3") return Tap(speed);
        if (Object* next = ui->FindChild("TextWindow/NextMark");
            next && next->IsActiveInHierarchy()) {
            // Read before the tap, since the tap moves the text on. Elevator later searches this
            // line for a request to go to someone.
            lastLine_ = TextOf(ui->FindChild("TextWindow/MessageText"));
            if (trace_) std::cerr << "TEXT " << lastLine_ << "\n";
            return Tap(ui->FindChild("TextWindow"));
        }
        return false;
    }

    // A pop-up's answer: yes, but never a retry that undoes the end of a run.
    bool PopUp() {
        if (!Wait("PopUpWindow")) return false;
        Object* win = FindUnder("PopUpWindow", "Window");
        if (win == nullptr) return false;
        // The first of the three buttons that can be pressed ends the attempt, so a window without
        // a usable yes is closed, and no is the last resort. When none can be pressed, PopUp
        // returns false and the step goes on to the story.
        if (Tap(win->FindChild("YesBtn"))) return true;
        if (Tap(win->FindChild("CloseBtn"))) return true;
        return Tap(win->FindChild("NoBtn"));
    }

    // ---- the way in -------------------------------------------------------------------------

    bool Title() {
        if (TapName("TouchTheScreen")) {
            Frames(30);
            return true;
        }
        return TapName("NewGameBtn");
    }

    bool GameStart() {
        if (Wait("GameLevelCanvas")) {
            Object* win = FindUnder("GameLevelCanvas", "Window");
            static const std::map<std::string, std::string> kBtn = {{"EASY", "EasyBtn"},
                                                                    {"NORMAL", "NormalBtn"},
                                                                    {"HARD", "HardBtn"},
                                                                    {"SURVIVAL", "SurvivalBtn"}};
            // The lookup throws for a level that is not in the map. TakeAutoplayArgs lets just
            // these four through from the command line, so a new level has to be added in both
            // places.
            Tap(win->FindChild(kBtn.at(o_.level)));
            return Tap(win->FindChild("CloseBtn"));
        }
        if (Wait("NovelSettingCanvas")) {
            Object* win = FindUnder("NovelSettingCanvas", "Window");
            // Skip unread text too, and through a scene's last message.
            if (!SkipAll()) Tap(win->FindChild("AllSkipBtn"));
            // The setting is read first and the button tapped only when it is not yet as wanted,
            // so a setting that already fits is left alone.
            if (LastStops()) Tap(win->FindChild("LastSkipBtn"));
            return Tap(win->FindChild("CloseBtn"));
        }
        for (const char* name : {"DisplayBrightnessSettingCanvas", "CameraSettingCanvas"}) {
            if (Wait(name)) return TapUnder(name, "Window/CloseBtn");
        }
        return false;
    }
    static bool SkipAll() {
        const SettingData* s = Util::GetSettingData();
        return s != nullptr && s->m_bNovelAllSkip;
    }
    // Missing settings count as stopping, just as they count as not skipping all in SkipAll. The
    // two defaults are opposite values, yet both make the caller tap the button.
    static bool LastStops() {
        const SettingData* s = Util::GetSettingData();
        return s == nullptr || s->m_bLastMessageSkipCancel;
    }

    bool Room() {
        if (Wait("InputNameWindow")) {
            Object* win = FindUnder("InputNameWindow", "Window");
            // The type command names no field, so the order ties each text to its place: the clear
            // button of a field is tapped right before its text is typed.
            Tap(win->FindChild("ClearBtn1"));
            Cmd("type \"佐藤\"");
            Tap(win->FindChild("ClearBtn2"));
            Cmd("type \"一郎\"");
            return Tap(win->FindChild("OkBtn"));
        }
        if (Wait("InputParamWindow")) {
            Object* win = FindUnder("InputParamWindow", "Window");
            // The careful player alternates 0, 1, 0, 1 and the careless one draws. The counter
            // moves on even when the tap below is refused, so the next attempt uses the other
            // button.
            const std::string a =
                careless_ ? std::to_string(Below(2)) : std::to_string(quiz_++ % 2);
            const std::string btn = win->FindChild("KaitouBtn0" + a)->GetPath();
            // The answer takes two taps on the same button with 2 frames between. Just the first
            // must succeed for the step to count as done.
            if (!TapPath(btn)) return false;
            Frames(2);
            TapPath(btn);
            Frames(20);
            return true;
        }
        return false;
    }
    int quiz_ = 0;

    bool Office() {
        Object* canvas = Find("OfficeCanvas");
        if (canvas == nullptr) return false;
        if (Object* items = Find("ItemCanvas")) return OfficeItems(items);
        const std::string path = canvas->GetPath();
        // Next is pressed at once in two cases: the store has not been visited and there is no buy
        // button in reach, or it has been visited and the list is full. Otherwise a reachable buy
        // button goes first, and the plain test for Next further down handles the rest.
        if (Reachable(canvas->FindChild("NextBtn")) && (!storeVisited_ || StoreFull()) &&
            (storeVisited_ || !Reachable(canvas->FindChild("BuyBtn")))) {
            return TapPath(path + "/NextBtn");
        }
        if (Reachable(canvas->FindChild("BuyBtn"))) {
            Frames(20);
            if (TapPath(path + "/BuyBtn")) {
                Frames(2);
                return true;
            }
            return false;
        }
        if (Reachable(canvas->FindChild("NextBtn"))) return TapPath(path + "/NextBtn");
        // This co-worker is done with: the next one is a swipe away.
        if (Condition("novel-idle") && ++officeTurns_ % 4 == 0) {
            Frames(30);
            // Frames returns nothing, so the comma expression supplies the true. Because of the
            // short circuit the frames pass only if the command was accepted. The same pattern is
            // used in many returns below.
            return Cmd("drag @360,480 -300 0 10") && (Frames(60), true);
        }
        return false;
    }
    int officeTurns_ = 0;
    // Missing data counts as full, which makes the player stop shopping instead of buying without
    // a known limit.
    static bool StoreFull() {
        const PeopleData* p = Util::GetPeopleData();
        const GameData* g = Util::GetGameData();
        return p == nullptr || g == nullptr ||
               static_cast<int32_t>(p->GetMyBuyItemList().size()) >=
                   PeopleData::GetMyItemMaxByLevel(g->m_gameLevel);
    }
    // Set by the first call of OfficeStore and not reset during the run.
    bool storeVisited_ = false;
    bool OfficeItems(Object* items) {
        if (!Wait("ItemCanvas", 20)) return false;
        // The pointer passed in dates from before the wait, so the window is fetched again.
        items = Find("ItemCanvas");
        Object* win = items != nullptr ? items->FindChild("Window") : nullptr;
        if (win == nullptr) return false;
        Object* use = win->FindChild("UseBtn");
        // A co-worker's list: accept it (a promise kept is trust and lunch in the elevator).
        std::vector<Object*> picks;
        if (Object* content = win->FindChild("List/Content")) {
            std::vector<Object*> all;
            Reachables(content, all);
            for (Object* b : all) {
                if (b->GetName().rfind("ItemBtn", 0) == 0) picks.push_back(b);
            }
        }
        // Tells the two uses of the item window apart: with this list on screen the player picks
        // items for himself, without it the offered list is simply accepted.
        const bool store = Find("OfficeMyItemList") != nullptr;
        if (!store) return Tap(use);
        return OfficeStore(win, picks);
    }
    bool OfficeStore(Object* win, const std::vector<Object*>& buttons);
    static double Gain(const ConsuItemTable& t, P p);
    int storePicks_ = 0;
    // Ids of the items the careful player chose, with repeats, since the count of an id lowers the
    // score of another of the same.
    std::vector<int32_t> picked_;
    // Expected gain per parameter of what was chosen so far, portions included. The braces set
    // every entry to zero, which the first scores depend on.
    std::array<double, static_cast<size_t>(P::NUM)> bought_{};
    // base is the weight of a need and norm the amount at which that weight has halved, by base /
    // (1 + have / norm). Water with base 1.0 and norm 25 counts 1.0 at first, 0.5 with 25 already
    // bought and 0.25 with 75.
    struct StoreNeed {
        P param;
        double base, norm;
    };
    // Water comes in big bottles and food in small packs: the food is what runs out first.
    static constexpr StoreNeed kStoreNeeds[] = {{P::WATER, 1.0, 25},  {P::HUNGER, 1.4, 60},
                                                {P::CLEAN, 1.6, 12},  {P::SPIRIT, 2.0, 6},
                                                {P::ENERGY, 0.6, 10}, {P::LIFE, 2.0, 6}};

    // ---- the elevator -----------------------------------------------------------------------
    bool Elevator();
    bool ArrowPoint(ARROW type, int& x, int& y) const;
    bool TouchArrow(ARROW type);
    float Heading() const;
    void TurnTo(float heading);
    void WalkInto(const BoxCollider& zone);
    bool ElevatorItems();
    bool ElevatorActions();
    bool PhoneMenu();
    bool Skills();
    bool DeadPhone();
    bool Dream();
    // What the player means to do with the turn. DIAL goes with dial_, PLATE with plate_, ARROW
    // with wantArrow_ and the careful player's ITEM with itemParam_, so the matching field has to
    // be set along with the wish.
    enum class Want { NONE, DIAL, PLATE, ITEM, SKILL, REST, ARROW, SHOUT };
    P itemParam_ = P::HUNGER;
    Want CarefulWant();
    Want CarelessWant();
    bool Plate(ScreenDef::ACTION_LIST_KIND k);
    // Whether a good (not gone off) item for the parameter is held; only one that may go off.
    bool HasItemFor(P p, bool perishable = false) const;
    // skillDay_ is the day the skill screen was last asked for, skillTries_ counts tries within
    // that screen, and talks_ moves the starting point of the round of conversations.
    int skillDay_ = -1, skillTries_ = 0, talks_ = 0;
    // True from a try in the item window until that window is next handled, which then closes it
    // and clears the mark.
    bool itemTried_ = false;
    // The turn for which items are ruled out. CarefulWant compares it with turnKey_, so the ban
    // lifts by itself when the turn changes.
    std::string noItemTurn_;
    // Unlike Reachables, this collects buttons without asking whether a finger could press them,
    // so items scrolled out of view are included. ScrollTo brings the chosen one into reach.
    static void ItemButtons(Object* o, std::vector<Object*>& out) {
        if (o == nullptr || !o->IsActiveInHierarchy()) return;
        if (o->GetComponent<ItemBtnSetUp>() != nullptr) out.push_back(o);
        for (size_t i = 0; i < o->GetChildCount(); ++i) ItemButtons(o->GetChild(i), out);
    }
    // Drags a scrolled list until the target is within a finger's reach.
    void ScrollTo(const std::string& target, const std::string& list) {
        // At most 12 drags, with both objects looked up again by path each time. Nothing is
        // reported back: the caller finds out from its own Tap whether the target came into reach.
        for (int i = 0; i < 12; ++i) {
            Object* t = w_.Find(target);
            Object* l = w_.Find(list);
            if (t == nullptr || l == nullptr || Reachable(t)) return;
            // The finger goes down on something of the list that is in reach.
            std::vector<Object*> inReach;
            Reachables(l, inReach);
            if (inReach.empty()) return;
            const float ty = w_.GetUi().GetWorldRect(*t).Center().y;
            const float ly = w_.GetUi().GetWorldRect(*l).Center().y;
            // The middle one of the reachable buttons serves as the grip. A target whose y is
            // greater than the list's centre is pulled by -200, any other by 200, so each drag
            // moves it towards the centre.
            Cmd("drag " + inReach[inReach.size() / 2]->GetPath() +
                (ty > ly ? " 0 -200 12" : " 0 200 12"));
            Frames(20);
        }
    }
    Want want_ = Want::NONE;
    std::string dial_;
    int plate_ = 0;
    ARROW wantArrow_ = ARROW::NONE;
    int lockedTries_ = 0;
    std::string lastLine_;  // the story's last line read

    // Before the quake the movement tutorial waits until the player has looked round, walked and
    // crouched; a new player does each when asked.
    bool TutorialTries() {
        const GameData* g = Util::GetGameData();
        const Player3DInput* body = Player3DInput::Get();
        if (g == nullptr || body == nullptr ||
            g->GetPlayStatus() != GameData::PLAY_STATUS::BEFORE_QWAKE)
            return false;
        if (!body->HasTriedTatiSuwari()) {
            // The button is tapped twice with time between, so that the body is up again before
            // the walking is tried.
            Object* crouch = Find("TatiSuwariBtn");
            if (!Tap(crouch)) return false;
            Frames(40);
            Tap(crouch);  // and up again
            Frames(40);
            return true;
        }
        if (!body->HasTriedWalking()) {
            // Each key that goes down is released again, since it would otherwise stay held
            // through the steps that follow. Forward and back last equally long, to end near the
            // starting place.
            Cmd("key up down");
            Frames(40);
            Cmd("key up up");
            Cmd("key down down");
            Frames(40);
            Cmd("key down up");
            return true;
        }
        if (!body->HasTriedLooking()) {
            // Two equal drags in opposite directions, so the view ends about where it began.
            Cmd("drag @360,500 80 0 12");
            Cmd("drag @360,500 -80 0 12");
            return true;
        }
        return false;
    }

    bool Step() {
        // The order is a priority: a pop-up before the story, the story before the scene behind
        // it. A pop-up that could not be answered does not block the rest. An unknown scene
        // returns false, and Play lets a few frames pass.
        if (Find("PopUpWindow") != nullptr && PopUp()) return true;
        if (Novel()) return true;
        if (w_.GetSceneName() == "ZN_Novel" && TutorialTries()) return true;
        const std::string scene = w_.GetSceneName();
        if (scene == "title") return Title();
        if (scene == "gamestart") return GameStart();
        if (scene == "player_input") return Room();
        if (scene == "office") return Office();
        if (scene == "ZN_Novel") return Elevator();
        return false;
    }

    int Finish(std::ostream& out, const std::string& failure, const std::string& detail);
};

bool Player::OfficeStore(Object* win, const std::vector<Object*>& buttons) {
    // Set before any early return, so a visit that closes the window at once counts too. Office
    // depends on this to know when to move on.
    storeVisited_ = true;
    const std::string winPath = win->GetPath();
    // The list is full: back to the office.
    if (buttons.empty() || StoreFull() || storePicks_ >= 20) return TapPath(winPath + "/CloseBtn");
    // The careful player buys what feeds and waters longest and does not go off; the careless
    // one whatever comes to hand.
    Object* pick = nullptr;
    if (careless_) {
        pick = buttons[Below(buttons.size())];
    } else {
        const ItemData* items = Util::GetItemData();
        // Starts far below any ordinary score, so even an item that scores 0 can be chosen. The
        // item window in the elevator starts at 0 instead and leaves useless items alone.
        double best = -1e9;
        for (Object* b : buttons) {
            const ItemBtnSetUp* btn = b->GetComponent<ItemBtnSetUp>();
            const ConsuItemTable* t =
                btn && items ? items->GetConsuItemData(btn->m_uniqueKey) : nullptr;
            if (t == nullptr) continue;
            // What is still short on the list counts most: water and food, then something
            // to keep clean (a dirty body wears the mind down) and something for the mind.
            double score = 0;
            for (const auto& [param, base, norm] : kStoreNeeds) {
                const double have = bought_[static_cast<size_t>(param)];
                // An item with no portions noted counts as one. For hunger, a gain of 20 with 3
                // portions and 60 already bought gives 20 * 3 * 1.4 / (1 + 60 / 60) = 42.
                score += Gain(*t, param) * std::max(1, t->remainNum) * base / (1.0 + have / norm);
            }
            // Something that goes off keeps about a third of its score: the 42 from above becomes
            // 14.7.
            if (t->rotDayNum > 0) score *= 0.35;
            // A second of the same is worth less than something else.
            score /= 1.0 + static_cast<double>(std::count(picked_.begin(), picked_.end(), t->id));
            if (score > best) {
                best = score;
                pick = b;
            }
        }
        // Reached when no button had item data. Some button is still taken, so that the shopping
        // goes on.
        if (pick == nullptr) pick = buttons.front();
        if (const ItemBtnSetUp* btn = pick->GetComponent<ItemBtnSetUp>(); btn && items) {
            if (const ConsuItemTable* t = items->GetConsuItemData(btn->m_uniqueKey)) {
                picked_.push_back(t->id);
                // Booked in the same measure that the score divides by, gain times portions, so
                // the next pick sees how much of each need is already covered.
                for (int k = 0; k < static_cast<int>(P::NUM); ++k)
                    bought_[static_cast<size_t>(k)] +=
                        Gain(*t, static_cast<P>(k)) * std::max(1, t->remainNum);
            }
        }
    }
    if (!Tap(pick)) return false;
    ++storePicks_;
    return TapPath(winPath + "/UseBtn") && (Frames(2), true);
}

// Averages the range of each of the three effects that acts on the parameter and adds them up, so
// an effect of 5 to 10 counts 7.5 and two on the same parameter both count. Gives 0 when none of
// them does.
double Player::Gain(const ConsuItemTable& t, P p) {
    double g = 0;
    if (t.effKind00 == p) g += (t.effMinNum00 + t.effMaxNum00) / 2.0;
    if (t.effKind01 == p) g += (t.effMinNum01 + t.effMaxNum01) / 2.0;
    if (t.effKind02 == p) g += (t.effMinNum02 + t.effMaxNum02) / 2.0;
    return g;
}

// Where on screen a 3D arrow of this type can be touched now, found as a finger would find it:
// the points of a grid cast into the cabin through the camera in use.
bool Player::ArrowPoint(ARROW type, int& x, int& y) const {
    Camera* cam = Camera::GetActive(w_);
    if (cam == nullptr) return false;
    // The grid runs through the middles of 20 by 20 squares, at 10, 30, 50 and so on. An arrow
    // drawn smaller than that can slip between the points, and a finer step costs many more rays.
    constexpr int kStep = 20;
    const float W = Screen::kLayoutWidth, Hh = Screen::kLayoutHeight;
    for (int ly = kStep / 2; ly < static_cast<int>(Hh); ly += kStep) {
        for (int lx = kStep / 2; lx < static_cast<int>(W); lx += kStep) {
            Vec3 origin, dir;
            // The camera takes the point as fractions of the layout, not as layout units, with the
            // aspect ratio passed along.
            cam->ScreenRay(static_cast<float>(lx) / W, static_cast<float>(ly) / Hh, W / Hh, origin,
                           dir);
            auto hit = Physics::Raycast(w_, origin, dir, cam->m_far);
            if (!hit) continue;
            const Arrow3dProc* a = hit->collider->GetObject().GetComponentInParent<Arrow3dProc>();
            if (a == nullptr || a->m_type != type || !a->IsTouchable()) continue;
            // A point covered by a piece of UI is passed over, because a finger there would press
            // the UI and not the arrow. The search goes on to other points of the same arrow.
            if (w_.GetUi().HitTest({static_cast<float>(lx), static_cast<float>(ly)}) != nullptr)
                continue;
            x = lx;
            y = ly;
            return true;
        }
    }
    return false;
}

// The heading (degrees, 0 towards -z, growing towards +x) the player's body faces.
float Player::Heading() const {
    const Object* body = w_.Find("PlayerObj");
    if (body == nullptr) return 0;
    const Vec3 f =
        Mat4::Rotation(body->GetTransform().localRotation).TransformDirection({0, 0, -1});
    // Facing (0, 0, -1) gives atan2(0, 1), which is 0 degrees, and facing (1, 0, 0) gives atan2(1,
    // 0), which is 90. The result lies between -180 and 180. WalkInto and TouchArrow work out
    // their headings with the same signs, so they must change together.
    return std::atan2(f.x, -f.z) * 180.0f / 3.14159265f;
}

// Turns the body towards a heading by dragging the view, a little at a time, watching where it
// faces as a player watches the picture turn.
void Player::TurnTo(float heading) {
    for (int i = 0; i < 16; ++i) {
        // The difference is brought into -180 to 180 so that the body turns the short way: from
        // -170 to 170 the raw 340 becomes -20.
        float d = heading - Heading();
        while (d > 180) d -= 360;
        while (d < -180) d += 360;
        // Within 6 degrees is close enough. The loop is limited to 16 rounds, so a view that does
        // not follow the drag cannot hold the player here.
        if (std::fabs(d) < 6) return;
        // A finger moving right turns the view left.
        const int dx = static_cast<int>(std::clamp(d * 2.0f, -200.0f, 200.0f));
        // Two layout units are dragged per degree, up to 200 at once: a difference of 30 gives a
        // drag of -60, one of 120 is cut to -200 and finished in later rounds.
        Cmd("drag @360,480 " + std::to_string(-dx) + " 0 6");
        Frames(2);
    }
}

// Walks the body into an arrow's zone (its trigger box) with the cross key's forward step.
void Player::WalkInto(const BoxCollider& zone) {
    Vec3 lo, hi;
    zone.Bounds(lo, hi);
    const float tx = (lo.x + hi.x) / 2, tz = (lo.z + hi.z) / 2;
    // Up to 6 legs, each measured and aimed anew, so drift or a wall in one leg is corrected in
    // the next. The caller is not told whether the zone was reached.
    for (int i = 0; i < 6; ++i) {
        const Object* body = w_.Find("PlayerObj");
        if (body == nullptr) return;
        const Vec3 p = body->GetTransform().localPosition;
        // The body has to be this far inside each side, so that it does not stop on the very edge
        // of the trigger. A zone no wider than 0.16 could not meet the test.
        const float margin = 0.08f;
        if (p.x > lo.x + margin && p.x < hi.x - margin && p.z > lo.z + margin &&
            p.z < hi.z - margin)
            return;
        const float dx = tx - p.x, dz = tz - p.z;
        TurnTo(std::atan2(dx, -dz) * 180.0f / 3.14159265f);
        const float dist = std::sqrt(dx * dx + dz * dz);
        // 0.5 units a second forward.
        const int frames = std::max(4, static_cast<int>(dist / 0.5f * 60.0f * 0.8f));
        Cmd("touch Player3DInput/Juuji/Up down");
        Frames(frames);
        // Releases what was pressed above; without it the body would go on walking while it turns
        // for the next leg.
        Cmd("touch Player3DInput/Juuji/Up up");
        Frames(4);
    }
}

// Touches an arrow: into its zone, facing it, then a finger on it where it is drawn.
bool Player::TouchArrow(ARROW type) {
    const Arrow3dManager* arrows = Arrow3dManager::Get();
    if (arrows == nullptr || !arrows->IsEnable(type)) return false;
    // The array is indexed by the type less one, so an arrow type with the value 0 has no entry
    // and must be turned away by the check above.
    Object* area = arrows->m_arrowObjs[static_cast<size_t>(type) - 1].Get();
    Object* zoneObj = area ? area->FindChild("ArrowArea") : nullptr;
    const BoxCollider* zone = zoneObj ? zoneObj->GetComponent<BoxCollider>() : nullptr;
    Object* arrowObj = zoneObj ? zoneObj->FindChild("Arrow") : nullptr;
    // Gives up before the body has moved if any part of the arrow is missing, so a failed lookup
    // costs no frames.
    if (zone == nullptr || arrowObj == nullptr) return false;
    WalkInto(*zone);
    const Object* body = w_.Find("PlayerObj");
    const Vec3 a = Transform3d::WorldPosition(*arrowObj);
    if (body != nullptr) {
        const Vec3 p = body->GetTransform().localPosition;
        TurnTo(std::atan2(a.x - p.x, -(a.z - p.z)) * 180.0f / 3.14159265f);
    }
    // Let the arrow grow in, then look for it at eye level, up (the ceiling) and down.
    Frames(50);
    // Each drag starts from where the previous one left the view, so the sums count: 0, -160,
    // -280, then 400 takes it over to 120, and the last one to 240.
    static constexpr int kPitch[] = {0, -160, -120, 400, 120};
    int pitch = 0;
    for (int dy : kPitch) {
        if (dy != 0) {
            Cmd("drag @360,480 0 " + std::to_string(dy) + " 8");
            pitch += dy;
            Frames(6);
        }
        int x = 0, y = 0;
        if (ArrowPoint(type, x, y)) {
            Cmd("tap @" + std::to_string(x) + "," + std::to_string(y));
            Frames(4);
            // True means that the arrow was found and a tap sent, not that the game began the
            // action.
            return true;
        }
    }
    if (trace_) {
        const Arrow3dProc* ap = arrowObj->GetComponent<Arrow3dProc>();
        std::cerr << "ARROW " << EnumToName(type) << " not found, status "
                  << (ap ? EnumToName(ap->m_status) : "none") << "\n";
    }
    return false;
}

// Open windows come first, each with its own handler, then a gate that waits for the game to be
// idle, then the choice for the turn. The item confirmation is tested ahead of the item window so
// that it is answered first when both are up.
bool Player::Elevator() {
    if (Find("ResultDispCanvas") != nullptr) {
        if (!Wait("ResultDispCanvas", 60)) return false;
        return TapUnder("ResultDispCanvas", "Window/CloseBtn");
    }
    if (Find("ActionSoloWindow") != nullptr) {
        if (!Wait("ActionSoloWindow", 20)) return false;
        if (!Condition("novel-idle")) return false;
        return TapUnder("ActionSoloWindow", "Window/YesBtn");
    }
    if (Find("ItemKakuninPopup") != nullptr) {
        if (!Wait("ItemKakuninPopup")) return false;
        // The draw happens only for the careless player, so the careful one uses no random number
        // here.
        const bool lavish = careless_ && Below(2) == 0;
        return TapUnder("ItemKakuninPopup", lavish ? "Window/ZeitakuBtn" : "Window/SetuyakuBtn");
    }
    if (Find("ItemCanvas") != nullptr) return ElevatorItems();
    if (Find("ActionCanvas") != nullptr) return ElevatorActions();
    if (Find("SkillCanvas") != nullptr) return Skills();
    if (Find("SonotaButtonCanvas") != nullptr)
        return TapUnder("SonotaButtonCanvas", "Group/Window/CloseBtn");
    // Tested ahead of the idle gate, so this button can be pressed while the game is not idle.
    if (TapName("OutouBtn")) return true;
    // Past this point the player chooses something to do, which has to wait until both the game
    // and the story are idle. Returning false lets a few frames go by before the next look.
    if (!Condition("idle") || !Condition("novel-idle")) return false;
    if (Find("BatteryZeroUi") != nullptr) return DeadPhone();
    GameData* g = G();
    if (g == nullptr) return false;
    const std::string turn = std::to_string(g->m_nNowDay) + "/" +
                             std::to_string(static_cast<int>(g->m_nNowTime)) + "/" +
                             std::to_string(g->m_nNowTurn);
    // A new day, time or turn drops the old wish and starts the counters again. wantArrow_ and
    // lastLine_ are not touched, so an intended walk or a request from the story can carry over.
    if (turn != turnKey_) {
        turnKey_ = turn;
        if (trace_) {
            std::cerr << "TURN " << turn << " hint " << EnumToName(g->m_HintKind) << " room "
                      << EnumToName(g->m_RoomCondition);
            for (int k = 0; k < static_cast<int>(P::NUM); ++k)
                std::cerr << " " << EnumToName(static_cast<P>(k)) << "=" << Param(static_cast<P>(k))
                          << "/" << MaxParam(static_cast<P>(k));
            if (const ItemData* items = Util::GetItemData()) {
                double food = 0, water = 0;
                for (const auto& held : items->GetItemNowParamData()) {
                    if (const ConsuItemTable* t = items->GetConsuItemData(held.itemId)) {
                        food += Gain(*t, P::HUNGER) * held.remainNum;
                        water += Gain(*t, P::WATER) * held.remainNum;
                    }
                }
                std::cerr << " held food " << food << " water " << water;
            }
            std::cerr << "\n";
        }
        turnTries_ = 0;
        lockedTries_ = 0;
        want_ = Want::NONE;
    }
    // Counts the idle steps spent on this turn, not accepted actions. The fallbacks below and in
    // PhoneMenu take their thresholds from it.
    ++turnTries_;
    if (g->m_PlayStatus == GameData::PLAY_STATUS::BEFORE_QWAKE)
        return TouchArrow(ARROW::ELEVATOR_PANEL);
    if (g->m_PlayStatus == GameData::PLAY_STATUS::YUME_NO_NAKA) return Dream();
    if (!Flag(F::TUTORIAL_SUMAHO_BTN)) {
        if (!Flag(F::SYOKAI_ELEVATOR_PANEL_TOUCH) && TouchArrow(ARROW::ELEVATOR_PANEL)) return true;
        if (!Flag(F::SYOKAI_ELEVATOR_DOOR_TOUCH) && TouchArrow(ARROW::ELEVATOR_DOOR)) return true;
        return TapName("SakebuBtn");
    }
    const SumahoCanvasProc* phone = SumahoCanvasProc::Get();
    if (phone != nullptr && phone->IsSumahoUp()) return PhoneMenu();
    if (wantArrow_ != ARROW::NONE) {
        const ARROW a = wantArrow_;
        // Cleared before the attempt, so an arrow that cannot be touched is tried once and does
        // not hold up the turn.
        wantArrow_ = ARROW::NONE;
        if (TouchArrow(a)) return true;
    }
    // A line asked for someone in the cabin: go to them.
    if (lastLine_.find("鹿野さん") != std::string::npos &&
        lastLine_.find("返事") != std::string::npos) {
        // Forgotten before going, so one line sends the player over just once, even if the arrow
        // cannot be reached.
        lastLine_.clear();
        if (TouchArrow(ARROW::SHIKANO)) return true;
    }
    // The phone refused to come up: a story moment asks for something in the cabin.
    if (turnTries_ > 1 && lockedTries_ < 4) {
        // Only the people: work is never started by a guess.
        static constexpr ARROW kOrder[] = {ARROW::SHIKANO, ARROW::ELEVATOR_PANEL};
        // Alternates between the two, which with the limit of 4 gives each of them two tries per
        // turn.
        const ARROW a = kOrder[lockedTries_++ % 2];
        if (TouchArrow(a)) return true;
    }
    // The phone stays down however often it is touched: the turn goes by with a shout.
    if (turnTries_ > 24 && (phone == nullptr || !phone->m_btnInteractable || turnTries_ % 3 == 0) &&
        TapName("SakebuBtn"))
        return true;
    // The usual way into a turn: bring the phone up and let the next step find it up and go to
    // PhoneMenu. The shout after it is for when the button cannot be pressed.
    if (TapName("OpenBtn")) {
        Frames(14);
        return true;
    }
    return TapName("SakebuBtn");
}

// The phone is up: what to do with this turn.
bool Player::PhoneMenu() {
    GameData* g = G();
    // A wish the game keeps refusing is given up now and then, and the turn thought over again.
    if (turnTries_ % 6 == 0) want_ = Want::NONE;
    // A careless player who has been refused again and again this turn does what the hint says.
    if (want_ == Want::NONE) want_ = careless_ && turnTries_ <= 10 ? CarelessWant() : CarefulWant();
    // DIAL, PLATE and ITEM stay set, because the window opened here reads the wish in a later step
    // and clears or replaces it there. SKILL, ARROW and SHOUT are cleared at once. REST also
    // stays, so a refused rest is tried again until the wish is dropped.
    switch (want_) {
        case Want::DIAL:
        case Want::PLATE:
            return TapName("ActionBtn") && (Frames(14), true);
        case Want::ITEM:
            return TapName("ItemBtn") && (Frames(14), true);
        case Want::SKILL:
            want_ = Want::NONE;
            // Noted before the tap, so the skill screen is asked for once a day even if the button
            // is refused.
            skillDay_ = g ? g->m_nNowDay : 0;
            return TapName("SkillBtn") && (Frames(20), true);
        case Want::ARROW:
            want_ = Want::NONE;
            // Here the button puts the phone away. wantArrow_ is still set, and Elevator walks to
            // that arrow once the phone is no longer up.
            return TapName("OpenBtn") && (Frames(14), true);
        case Want::SHOUT:
            want_ = Want::NONE;
            if (TapName("OpenBtn")) Frames(14);
            return TapName("SakebuBtn");
        case Want::REST:
        case Want::NONE:
            break;
    }
    return TapName("RestBtn");
}

// Sets the wish and the plate number only if the game allows the action now, so callers can try
// one after another and return on the first true.
bool Player::Plate(ScreenDef::ACTION_LIST_KIND k) {
    const GameData* g = G();
    if (g == nullptr || !g->IsActionEnable(k)) return false;
    want_ = Want::PLATE;
    plate_ = static_cast<int>(k);
    return true;
}

bool Player::HasItemFor(P p, bool perishable) const {
    const ItemData* items = Util::GetItemData();
    if (items == nullptr) return false;
    for (const auto& held : items->GetItemNowParamData()) {
        const ConsuItemTable* t = items->GetConsuItemData(held.itemId);
        if (t != nullptr && held.remainNum > 0 && !held.isLot && Gain(*t, p) > 0 &&
            (!perishable || t->rotDayNum > 0))
            return true;
    }
    return false;
}

// Decides in order of urgency: needs of body and mind, the day's look at the skills, what the
// current hint asks for, and last a rest or a talk. The first rule that fits wins, so moving one
// changes the priorities.
Player::Want Player::CarefulWant() {
    using K = ScreenDef::ACTION_LIST_KIND;
    GameData* g = G();
    if (g == nullptr) return Want::REST;
    // In a flood or fire the whole block of needs is skipped and the hint decides.
    const bool calm = g->m_RoomCondition != ParamDef::ROOM_CONDITION::FLOOD &&
                      g->m_RoomCondition != ParamDef::ROOM_CONDITION::FIRE;
    const bool phoned = Flag(F::SYOKAI_DENWA_CALL);
    auto item = [&](P p) {
        itemParam_ = p;
        return Want::ITEM;
    };
    const bool items = noItemTurn_ != turnKey_;
    if (phoned && calm) {
        if (Percent(P::WATER) < 45 && items && HasItemFor(P::WATER)) return item(P::WATER);
        // Food that goes off is eaten while it is good, before the hunger is great.
        if (Percent(P::HUNGER) < 75 && items && HasItemFor(P::HUNGER, true)) return item(P::HUNGER);
        if (Percent(P::HUNGER) < 45 && items && HasItemFor(P::HUNGER)) return item(P::HUNGER);
        if (Percent(P::CLEAN) < 30 && items && HasItemFor(P::CLEAN)) return item(P::CLEAN);
        if (Percent(P::ENERGY) < 50) return Want::REST;
        if (Percent(P::SPIRIT) < 55) {
            static constexpr K kMind[] = {K::KAIWA_SHIKANO, K::KAIWA_KAKOGAWA, K::DENWA_IMOUTO,
                                          K::DENWA_AMANO, K::DENWA_BANDOU};
            K best = K::NONE;
            // Starts below 0 so that an enabled action with a chance of 0 is still recorded; the
            // limit of 30 further down then rejects it. On a tie the earlier entry stays.
            int bestPer = -1;
            for (K k : kMind) {
                if (g->IsActionEnable(k) && g->GetActionKakuritu(k) > bestPer) {
                    best = k;
                    bestPer = g->GetActionKakuritu(k);
                }
            }
            if (best != K::NONE && bestPer >= 30 && Plate(best)) return Want::PLATE;
            if (items && HasItemFor(P::SPIRIT)) return item(P::SPIRIT);
        }
        if (skillDay_ != g->m_nNowDay && Flag(F::CALL_SYOKAI_119_SUCCESE)) return Want::SKILL;
    }
    auto arrow = [&](ARROW a) {
        wantArrow_ = a;
        return Want::ARROW;
    };
    // Cases that break, and hints without a case, go on to the waiting round below the switch.
    switch (g->m_HintKind) {
        case H::DENWA_119_CALL:
        case H::DENWA_119_CALL_KONKI:
            dial_ = "119";
            return Want::DIAL;
        case H::DENPA_WAIT:
            return Want::REST;
        case H::HINT_171:
            dial_ = "171";
            return Want::DIAL;
        case H::SISTER_AMANO_SYOKAI_CALL:
            if (!Flag(F::SYOKAI_SISTER_CALL) && Plate(K::DENWA_IMOUTO)) return Want::PLATE;
            if (Plate(K::DENWA_AMANO)) return Want::PLATE;
            break;
        case H::ELEVATOR_SERCH:
            return arrow(ARROW::HAND_RAIL);
        case H::HAND_RAIL_WAIT:
            // The pattern for work in the cabin: use the action on the phone if it is enabled
            // already, otherwise go and touch the arrow.
            if (Plate(K::ACTION_TOTTE)) return Want::PLATE;
            return arrow(ARROW::HAND_RAIL);
        case H::HAND_RAIL_GET:
            return arrow(ARROW::ELEVATOR_DOOR);
        case H::DOOR_WAIT:
            if (Plate(K::ACTION_DOOR)) return Want::PLATE;
            return arrow(ARROW::ELEVATOR_DOOR);
        case H::DOOR_OPEN:
        case H::SISTER_3_ITAI_AFTER:
            if (Plate(K::KAIWA_SHIKANO)) return Want::PLATE;
            return arrow(ARROW::SHIKANO);
        case H::GAREKI_FIND:
            return arrow(ARROW::WOOD_PANEL);
        case H::GAREKI_TEKKYO_WAIT:
            if (Plate(K::ACTION_GAREKI)) return Want::PLATE;
            return arrow(ARROW::WOOD_PANEL);
        case H::SHIKANO_3_ITAI:
        case H::MOTHER_DEATH_SISTER_MORE:
            if (Plate(K::DENWA_IMOUTO)) return Want::PLATE;
            break;
        case H::FLOOD:
        case H::KAJI:
            // Items and rest are out of reach; a call still gets through.
            if (Percent(P::SPIRIT) < 50 && Plate(K::DENWA_IMOUTO)) return Want::PLATE;
            return Want::SHOUT;
        default:
            break;
    }
    // Waiting for rescue: keep body and mind up, and the people near.
    if (Percent(P::ENERGY) < 60) return Want::REST;
    const int n = talks_++;
    static constexpr K kRound[] = {K::KAIWA_SHIKANO, K::KAIWA_KAKOGAWA, K::DENWA_IMOUTO,
                                   K::DENWA_BANDOU, K::DENWA_AMANO};
    // Starts one further each time and takes the first enabled action: with n = 7 it begins at
    // index 2, then tries 3, 4, 0 and 1. With none enabled the player rests.
    for (int i = 0; i < 5; ++i) {
        if (Plate(kRound[(n + i) % 5])) return Want::PLATE;
    }
    return Want::REST;
}

Player::Want Player::CarelessWant() {
    using K = ScreenDef::ACTION_LIST_KIND;
    // Of the seven draws, 0 to 4 have a case each and 5 and 6 fall to the default, so an action
    // from the phone is twice as likely as any other choice.
    switch (Below(7)) {
        case 0:
            return Want::REST;
        case 1:
            return Want::ITEM;
        case 2:
            dial_ = Below(2) == 0 ? "119" : "171";
            return Want::DIAL;
        case 3:
            return Want::SHOUT;
        case 4: {
            static constexpr ARROW kArrows[] = {ARROW::ELEVATOR_PANEL, ARROW::ELEVATOR_DOOR,
                                                ARROW::HAND_RAIL, ARROW::SHIKANO,
                                                ARROW::WOOD_PANEL};
            wantArrow_ = kArrows[Below(5)];
            return Want::ARROW;
        }
        default: {
            std::vector<K> on;
            for (int k = 1; k <= 8; ++k) {
                if (G() && G()->IsActionEnable(static_cast<K>(k))) on.push_back(static_cast<K>(k));
            }
            if (on.empty()) return Want::REST;
            Plate(on[Below(on.size())]);
            return Want::PLATE;
        }
    }
}

bool Player::ElevatorActions() {
    if (!Wait("ActionCanvas", 14)) return false;
    if (!Condition("novel-idle")) return false;
    Object* win = FindUnder("ActionCanvas", "Window");
    if (win == nullptr) return false;
    const std::string path = win->GetPath();
    Object* dayal = win->FindChild("Dayal");
    const bool dialer = dayal != nullptr && dayal->IsActiveInHierarchy();
    if (want_ == Want::DIAL) {
        // With the wrong page showing, only the page is switched and the wish is kept, so the next
        // step comes back here and finds the keypad.
        if (!dialer) return TapPath(path + "/KirikaeBtn") && (Frames(4), true);
        // Clear what is on the keypad, then the number and the call key.
        for (int i = 0; i < 17 && !TextOf(win->FindChild("Dayal/NumText")).empty(); ++i)
            TapPath(path + "/Dayal/Keys/Key13");
        // The digit is part of the key's name: 171 presses Key1, Key7 and Key1.
        for (char c : dial_) TapPath(path + "/Dayal/Keys/Key" + std::string(1, c));
        want_ = Want::REST;  // if the call does not go, rest instead
        return TapPath(path + "/Dayal/Keys/Key14") && (Frames(4), true);
    }
    if (want_ == Want::PLATE) {
        if (dialer) return TapPath(path + "/KirikaeBtn") && (Frames(4), true);
        // Changed before the tap, so a plate that is missing or refused closes the window and
        // leads to a rest rather than to the same plate again.
        want_ = Want::REST;
        Object* plate = win->FindChild("ActionList/ActionPlate" + std::to_string(plate_));
        if (plate != nullptr && Tap(plate)) {
            Frames(4);
            return true;
        }
    }
    return TapPath(path + "/CloseBtn") && (Frames(12), true);
}

bool Player::ElevatorItems() {
    if (!Wait("ItemCanvas", 20)) return false;
    if (!Condition("novel-idle")) return false;
    Object* win = FindUnder("ItemCanvas", "Window");
    if (win == nullptr) return false;
    const std::string path = win->GetPath();
    if (itemTried_) {
        // The item did not go (none in reach, or refused): decide again without items.
        itemTried_ = false;
        // Dropping the wish makes PhoneMenu think again, and marking the turn keeps CarefulWant
        // from answering with an item once more.
        want_ = Want::NONE;
        noItemTurn_ = turnKey_;
        return TapPath(path + "/CloseBtn") && (Frames(12), true);
    }
    // Every held item, on screen or scrolled away.
    std::vector<Object*> buttons;
    if (Object* content = win->FindChild("List/Content")) ItemButtons(content, buttons);
    const ItemData* items = Util::GetItemData();
    Object* pick = nullptr;
    if (!buttons.empty() && items != nullptr) {
        if (careless_) {
            pick = buttons[Below(buttons.size())];
        } else {
            const P want = itemParam_;
            double best = 0;
            for (Object* b : buttons) {
                const ItemBtnSetUp* btn = b->GetComponent<ItemBtnSetUp>();
                const auto* held = btn ? items->FindItemNowParamData(btn->m_uniqueKey) : nullptr;
                const ConsuItemTable* t = held ? items->GetConsuItemData(held->itemId) : nullptr;
                if (t == nullptr || held->isLot || held->remainNum <= 0) continue;
                // What goes off soonest first, then what gives most.
                const double score = Gain(*t, want) * (t->rotDayNum > 0 ? 2.0 : 1.0);
                // Beginning at 0, this takes only items that raise the wanted parameter; otherwise
                // nothing is picked and the window closes. Doubling what goes off lets a gain of
                // 15 beat a lasting item's 25.
                if (score > best) {
                    best = score;
                    pick = b;
                }
            }
        }
    }
    if (pick != nullptr) {
        // The path is kept because scrolling lets frames pass; the button is then looked up again
        // before it is tapped.
        const std::string target = pick->GetPath();
        ScrollTo(target, path + "/List");
        pick = w_.Find(target);
    }
    // Set even when nothing was picked, so the next time this window is handled it is closed and
    // items are ruled out for that turn.
    itemTried_ = true;
    if (pick == nullptr || !Tap(pick)) return TapPath(path + "/CloseBtn") && (Frames(12), true);
    Frames(2);
    return TapPath(path + "/UseBtn") && (Frames(14), true);
}

// The skill screen: learn the first skill that can be learnt, once a day.
bool Player::Skills() {
    if (!Wait("SkillCanvas", 20)) return false;
    if (!Condition("novel-idle")) return false;
    // The window over the skill list is closed first, since the plates behind it would not be in
    // reach.
    if (Object* get = FindUnder("SkillCanvas", "GetWindow/Window/CloseBtn"); Reachable(get))
        return Tap(get) && (Frames(12), true);
    Object* win = FindUnder("SkillCanvas", "Window");
    if (win == nullptr) return false;
    const std::string path = win->GetPath();
    if (skillTries_++ < 6) {
        std::vector<Object*> all;
        Reachables(win, all);
        std::vector<Object*> plates;
        for (Object* b : all) {
            if (b->GetName().rfind("SkillPlate", 0) == 0) plates.push_back(b);
        }
        if (!plates.empty()) {
            Object* p = careless_ ? plates[Below(plates.size())]
                                  : plates[static_cast<size_t>(skillTries_ - 1) % plates.size()];
            Tap(p);
            Frames(2);
            if (TapPath(path + "/GetBtn")) {
                Frames(20);
                return true;
            }
        }
    }
    // Reached when the tries are used up, no plate is in reach or the get button could not be
    // pressed. The count starts again for the next visit.
    skillTries_ = 0;
    return TapPath(path + "/CloseBtn") && (Frames(12), true);
}

// The phone is dead: the turn passes, with an item or a rest from the menu when it helps.
bool Player::DeadPhone() {
    // Called once the game is idle but ahead of the turn count, so the tries and the wish stay as
    // they were.
    return TapName("TurnEndBtn") && (Frames(10), true);
}

bool Player::Dream() {
    if (TouchArrow(ARROW::SHIKANO)) return true;
    Cmd("touch Player3DInput/Juuji/Up down");
    Frames(60);
    // Releases the forward key after a second of walking. The step counts as done either way; if
    // nothing new ever comes of it, the stuck limit in Play ends the run.
    Cmd("touch Player3DInput/Juuji/Up up");
    return true;
}

int Player::Finish(std::ostream& out, const std::string& failure, const std::string& detail) {
    nlohmann::json j = nlohmann::json::object();
    const GameData* g = G();
    std::string outcome = failure;
    // An empty failure means that the result screen was reached, and the flag then tells the two
    // endings apart. Without game data the run counts as dead.
    if (failure.empty()) outcome = g && g->IsEventFlag(F::GAME_CLEAR) ? "rescued" : "dead";
    j["outcome"] = outcome;
    j["level"] = o_.level;
    j["policy"] = o_.policy;
    if (g != nullptr) {
        j["day"] = g->m_nNowDay;
        j["time"] = std::string(EnumToName(g->m_nNowTime));
        j["turn"] = g->m_nNowTurn;
    }
    if (!detail.empty()) j["detail"] = detail;
    if (failure.empty()) {
        // The result screen as the player reads it: the score text and the rank letter.
        const std::string score = TextOf(FindUnder("AlphabettDisp", "ScoreText"));
        // Text that does not begin with a number gives a score of 0.
        j["score"] = std::atoi(score.c_str());
        const Object* rank = Find("AlphabettDisp");
        const ResultAlphabettDisp* r = rank ? rank->GetComponent<ResultAlphabettDisp>() : nullptr;
        // Drops the first five characters of the enum name. A name shorter than that would make
        // substr throw.
        j["rank"] = r ? std::string(EnumToName(r->m_kind)).substr(5) : std::string("?");
    }
    if (outcome == "dead" && g != nullptr) {
        j["cause"] = g->GetPlayerParam(P::LIFE) <= 0 ? "life" : "no_rescue";
    }
    if (g != nullptr) {
        nlohmann::json params = nlohmann::json::object();
        for (int k = 0; k < static_cast<int>(P::NUM); ++k)
            params[std::string(EnumToName(static_cast<P>(k)))] =
                g->GetPlayerParam(static_cast<P>(k));
        j["params"] = params;
    }
    j["milestones"] = milestones_;
    j["frames"] = Frame() - startFrame_;
    // A stuck run also tells what was on screen: the buttons that could be pressed, the text, the
    // hint, the last input and the steps of the running managers, as far as these exist.
    if (failure == "stuck") {
        nlohmann::json screen = nlohmann::json::object();
        screen["scene"] = w_.GetSceneName();
        std::vector<std::string> btns;
        for (Object* o : AllReachable()) btns.push_back(o->GetPath());
        screen["buttons"] = btns;
        if (Object* msg = FindUnder("NovelUi", "TextWindow/MessageText"))
            screen["text"] = TextOf(msg);
        if (g != nullptr) screen["hint"] = std::string(EnumToName(g->m_HintKind));
        screen["last_action"] = lastAction_;
        if (const SumahoCanvasProc* phone = SumahoCanvasProc::Get()) {
            screen["phone"] = std::string(EnumToName(phone->m_status)) + "/" +
                              std::string(EnumToName(phone->m_step));
        }
        if (const ElActionManager* m = ElActionManager::Get())
            screen["dispatcher"] = std::string(EnumToName(m->m_step));
        if (const ElMainProc* m = ElMainProc::Get())
            screen["driver"] = std::string(EnumToName(m->m_step));
        j["screen"] = screen;
    }
    // An indent of -1 keeps the record on one line, and the replace handler swaps invalid UTF-8
    // for a replacement character where the default would throw.
    out << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    out.flush();
    // Both endings of a finished run give 0, a broken invariant gives 1 and a stuck run 3. The 2
    // is used by RunAutoplay for a run that could not start.
    if (failure == "stuck") return 3;
    if (failure == "broken") return 1;
    return 0;
}

}  // namespace

// Takes its own options out of argv and closes the gaps, leaving the others in order for whoever
// parses next: from prog --autoplay --x 5 it leaves prog --x 5 with argc 3. On an error it returns
// false with a message, and argc is not updated.
bool TakeAutoplayArgs(int& argc, char** argv, AutoplayOptions& o, std::string& message) {
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--autoplay") {
            o.enabled = true;
            continue;
        }
        if (a == "--stuck-frames") {
            // Text without a leading number converts to 0, so it is refused by the same test as a
            // count of 0 or below.
            if (i + 1 >= argc || std::atol(argv[i + 1]) <= 0) {
                message = "--stuck-frames needs a count above 0";
                return false;
            }
            o.stuckFrames = std::atol(argv[++i]);
            continue;
        }
        if (a == "--level" || a == "--policy") {
            if (i + 1 >= argc) {
                message = a + " needs a value";
                return false;
            }
            const std::string v = argv[++i];
            if (a == "--level") {
                if (v != "EASY" && v != "NORMAL" && v != "HARD" && v != "SURVIVAL") {
                    message = "--level is EASY, NORMAL, HARD or SURVIVAL, not " + v;
                    return false;
                }
                o.level = v;
            } else {
                if (v != "careful" && v != "careless") {
                    message = "--policy is careful or careless, not " + v;
                    return false;
                }
                o.policy = v;
            }
            continue;
        }
        argv[out++] = argv[i];
    }
    argc = out;
    return true;
}

int RunAutoplay(const RunnerOptions& runner, const AutoplayOptions& options, std::ostream& out,
                std::ostream& err) {
    World world(runner.assetsDir.empty() ? SHINDO7_DEFAULT_ASSETS_DIR : runner.assetsDir);
    RunnerOptions boot = runner;
    boot.scene.clear();  // a run starts at the title, as a player's does
    std::string message;
    // A recorded run replays with --replay to the same records (its summary is read from them).
    ReplayRecorder recorder;
    // Opened before anything is booted, so a record that cannot be written ends the run early with
    // 2.
    if (!runner.record.empty() && !recorder.Open(runner.record, message)) {
        err << "shindo7: " << message << "\n";
        return 2;
    }
    // Given the cleared scene from boot, not the caller's, so that the record matches how the
    // world is really started.
    recorder.BeforeBoot(runner.seed, boot.scene, runner.dataDir);
    if (!BootGameWorld(world, boot, message)) {
        err << "shindo7: " << message << "\n";
        return 2;
    }
    recorder.Begin(world);
    // The player gets the recorder only if a record was opened; the other recorder calls are made
    // either way.
    Player player(world, options, runner.seed, recorder.IsOpen() ? &recorder : nullptr);
    const int code = player.Play(out);
    recorder.Finish();
    return code;
}
