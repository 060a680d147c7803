#include "runner/Monkey.h"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>

#include "data/GameData.h"
#include "data/SaveManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "runner/Replay.h"
#include "scenes/CommonSceneLoader.h"
#include "util/Util.h"
#include "widgets/CommonPopUpWindow.h"
#include "widgets/CommonWindowScaleDisp.h"
#include "widgets/TouchStateManager.h"

namespace {

using P = ParamDef::PLAYER_PARAM;

// Frames the touch lock may stay held while the game waits for the player and no story plays:
// a window's open or close animation takes 10, a fade a few dozen.
constexpr int64_t kLockGraceFrames = 300;

// Every object a finger could aim at: active buttons, toggles, sliders, text fields.
void CollectTargets(Object* o, std::vector<std::string>& out) {
    if (o == nullptr || !o->IsActiveInHierarchy()) return;
    if (const Selectable* s = o->GetComponent<Selectable>(); s != nullptr && s->IsInteractable()) {
        out.push_back(o->GetPath());
    }
    for (size_t i = 0; i < o->GetChildCount(); ++i) CollectTargets(o->GetChild(i), out);
}

// The windows on screen: every object that opens and closes with the window animation (pop-ups,
// settings, the notebook, the continue window, ...).
// A pop-up is one window with its animated part inside it.
void CollectWindows(Object* o, std::vector<Object*>& out) {
    if (o == nullptr || !o->IsActiveInHierarchy()) return;
    if (o->GetComponent<CommonPopUpWindow>() != nullptr) {
        out.push_back(o);
        return;
    }
    if (o->GetComponent<CommonWindowScaleDisp>() != nullptr) out.push_back(o);
    for (size_t i = 0; i < o->GetChildCount(); ++i) CollectWindows(o->GetChild(i), out);
}

bool Within(const Object* o, const Object* ancestor) {
    for (; o != nullptr; o = o->GetParent()) {
        if (o == ancestor) return true;
    }
    return false;
}

// Whether the point's touch goes to another window (one opened above this one, answered first).
bool CoveredByAnotherWindow(const Object* hit, const Object& window) {
    for (const Object* h = hit; h != nullptr; h = h->GetParent()) {
        if (h == &window) return false;
        if (h->GetComponent<CommonWindowScaleDisp>() != nullptr ||
            h->GetComponent<CommonPopUpWindow>() != nullptr) {
            return !Within(h, &window);
        }
    }
    return false;
}

// Whether the window has controls of its own, shown or not: a window made to be dealt with by a
// finger, not a heading or a panel that animates like one.
bool HasControls(const Object& o) {
    if (o.GetComponent<Selectable>() != nullptr) return true;
    for (size_t i = 0; i < o.GetChildCount(); ++i) {
        if (HasControls(*o.GetChild(i))) return true;
    }
    return false;
}

// Whether a finger could do anything with the window now: a button (or other control) of it
// shown, taking touches and on top at its centre. A window covered by another window counts as
// reachable: the one above is dealt with first.
bool CanBeReached(World& world, Object& window) {
    UiSystem& ui = world.GetUi();
    if (CoveredByAnotherWindow(ui.HitTest(ui.GetWorldRect(window).Center()), window)) return true;
    std::vector<Object*> stack{&window};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (!o->IsActiveInHierarchy()) continue;
        if (const Selectable* b = o->GetComponent<Selectable>();
            b != nullptr && b->IsInteractable()) {
            const Object* hit = ui.HitTest(ui.GetWorldRect(*o).Center());
            if (Within(hit, o) || CoveredByAnotherWindow(hit, window)) return true;
        }
        for (size_t i = 0; i < o->GetChildCount(); ++i) stack.push_back(o->GetChild(i));
    }
    return false;
}

// Windows left behind: a pop-up answered whose owner never takes it away (the owner is gone, or
// stopped looking), or a window with controls open (its opening over, shown) none of which a
// finger can reach.
std::string CheckOrphanedWindows(World& world, MonkeyWatch& watch) {
    std::vector<Object*> open;
    for (size_t i = 0; i < world.GetRootCount(); ++i) CollectWindows(world.GetRoot(i), open);
    std::erase_if(watch.windows, [](const MonkeyWatch::Window& w) { return !w.object; });
    for (Object* o : open) {
        auto it = std::find_if(watch.windows.begin(), watch.windows.end(),
                               [o](const MonkeyWatch::Window& w) { return w.object.Get() == o; });
        if (it == watch.windows.end()) {
            watch.windows.push_back({o->GetRef(), 0, 0});
            it = watch.windows.end() - 1;
        }
        const auto* popUp = o->GetComponent<CommonPopUpWindow>();
        const auto* scale = o->GetComponent<CommonWindowScaleDisp>();
        it->doneFrames = popUp != nullptr && popUp->IsDone() ? it->doneFrames + 1 : 0;
        const bool shown = popUp != nullptr ? popUp->m_step == CommonPopUpWindow::STEP::IDLE
                                            : scale->IsFinish() && scale->GetAlpha() > 0.0f;
        const bool stuck =
            shown && Util::IsSceneChangeEnd() && HasControls(*o) && !CanBeReached(world, *o);
        it->stuckFrames = stuck ? it->stuckFrames + 1 : 0;
        if (it->doneFrames > Monkey::kOrphanFrames) {
            return "the pop-up " + o->GetPath() + " was answered " +
                   std::to_string(it->doneFrames) +
                   " frames ago and nothing took it away: its owner is gone";
        }
        if (it->stuckFrames > Monkey::kOrphanFrames) {
            return "the window " + o->GetPath() + " has been open for " +
                   std::to_string(it->stuckFrames) +
                   " frames with nothing of it a finger can reach";
        }
    }
    return {};
}

}  // namespace

std::string Monkey::CheckInvariants(World& world, MonkeyWatch& watch) {
    const auto& errors = world.GetErrors();
    if (errors.size() > watch.errorsSeen) {
        const std::string first = errors[watch.errorsSeen];
        watch.errorsSeen = errors.size();
        return "the world reported a fault: " + first;
    }
    if (const GameData* g = Util::GetGameData()) {
        for (int32_t k = 0; k < static_cast<int32_t>(P::NUM); ++k) {
            const auto kind = static_cast<P>(k);
            const int32_t v = g->GetPlayerParam(kind);
            const int32_t max = std::max(0, g->GetPlayerMaxParam(kind));
            if (v < 0 || v > max) {
                return "parameter " + std::string(EnumToName(kind)) + " is " + std::to_string(v) +
                       ", outside 0.." + std::to_string(max);
            }
        }
        if (g->m_nNowDay < 0) return "day " + std::to_string(g->m_nNowDay);
        if (g->m_nNowTurn < 0 || g->m_nNowTurn > ParamDef::TURN_MAX_NUM) {
            return "turn " + std::to_string(g->m_nNowTurn) + ", outside 0.." +
                   std::to_string(ParamDef::TURN_MAX_NUM);
        }
        const auto t = static_cast<int32_t>(g->m_nNowTime);
        if (t < 0 || t >= EnumCount<ParamDef::TIME_KIND>()) return "time slot " + std::to_string(t);
    }
    int32_t loaders = 0;
    for (Object* o : world.FindAllWithTag(CommonSceneLoader::TAG)) {
        if (o->GetComponent<CommonSceneLoader>() != nullptr) ++loaders;
    }
    if (loaders > 1) return std::to_string(loaders) + " scene loaders at once";

    const RunnerConditions::Condition* idle = RunnerConditions::Find("idle");
    const RunnerConditions::Condition* novelIdle = RunnerConditions::Find("novel-idle");
    const bool waiting = idle != nullptr && (*idle)() && (novelIdle == nullptr || (*novelIdle)()) &&
                         Util::IsSceneChangeEnd();
    const Object* lockObj = world.FindWithTag(TouchStateManager::TAG);
    const TouchStateManager* lock = lockObj ? lockObj->GetComponent<TouchStateManager>() : nullptr;
    if (waiting && lock != nullptr && !lock->IsPossible()) {
        if (++watch.lockedFrames > kLockGraceFrames) {
            return "the touch lock is held for " + std::to_string(watch.lockedFrames) +
                   " frames while the game waits for the player";
        }
    } else {
        watch.lockedFrames = 0;
    }
    return CheckOrphanedWindows(world, watch);
}

MonkeyReport Monkey::Play(World& world, const RunnerOptions& options, std::ostream& out,
                          ReplayRecorder* recorder) {
    MonkeyReport rep;
    std::ostringstream sink;  // what the commands print is not the monkey's output
    ScriptRunner runner(world, sink);
    runner.SetRecorder(recorder);
    std::mt19937_64 rng(options.seed * 0x9E3779B97F4A7C15ull + 7);
    auto below = [&rng](int64_t n) {
        return static_cast<int64_t>(rng() % static_cast<uint64_t>(n));
    };
    MonkeyWatch watch;
    watch.errorsSeen = world.GetErrors().size();
    int lineNo = 0;

    // Runs a command; a refused one (a target that moved away meanwhile) is simply not played.
    auto play = [&](const std::string& line) -> bool {
        std::string reason;
        const bool ok = runner.Execute(line, ++lineNo, reason);
        if (ok) rep.script.push_back(line);
        return ok;
    };
    auto check = [&]() -> bool {
        const std::string bad = CheckInvariants(world, watch);
        if (bad.empty()) return true;
        rep.ok = false;
        rep.failure = bad;
        return false;
    };
    // Frames one at a time, with the invariants after each.
    auto frames = [&](int64_t n) -> bool {
        for (int64_t i = 0; i < n && rep.frames < options.frames; ++i) {
            if (!play("frames 1")) {
                rep.ok = false;
                rep.failure = "a frame could not run";
                return false;
            }
            ++rep.frames;
            if (!check()) return false;
        }
        return true;
    };

    rep.script.push_back("# monkey run: seed " + std::to_string(options.seed) +
                         ", replay with shindo7 --headless --seed " + std::to_string(options.seed) +
                         " --script THIS_FILE");
    const std::string scene = options.scene.empty() ? "ZN_Novel" : options.scene;
    if (!play("scene " + scene)) {
        rep.ok = false;
        rep.failure = "no scene " + scene;
        return rep;
    }
    if (!check()) return rep;
    while (rep.frames < options.frames) {
        std::vector<std::string> targets;
        for (size_t i = 0; i < world.GetRootCount(); ++i) CollectTargets(world.GetRoot(i), targets);
        const int64_t roll = below(100);
        if (roll < 45) {
            // A tap on something on screen; hidden or covered ones are refused by the runner.
            // Now and then a finger lands anywhere: on whatever takes the touch there, such as
            // the title's "touch the screen" or a story's text, which are no buttons.
            std::string target;
            if (targets.empty() || below(4) == 0) {
                const Vec2 at{
                    static_cast<float>(below(static_cast<int64_t>(Screen::kLayoutWidth))),
                    static_cast<float>(below(static_cast<int64_t>(Screen::kLayoutHeight)))};
                if (Object* hit = world.GetUi().HitTest(at)) target = hit->GetPath();
            } else {
                target = targets[static_cast<size_t>(below(static_cast<int64_t>(targets.size())))];
            }
            if (!target.empty() && play("tap " + target)) {
                ++rep.taps;
                rep.frames += 2;
                if (!check()) return rep;
            }
        } else if (roll < 55 && !targets.empty()) {
            const std::string& t =
                targets[static_cast<size_t>(below(static_cast<int64_t>(targets.size())))];
            if (play("touch " + t + " down")) {
                ++rep.presses;
                ++rep.frames;
                if (!check() || !frames(10 + below(120))) return rep;
                play("touch " + t + " up");
                ++rep.frames;
                if (!check()) return rep;
            }
        } else if (roll < 70) {
            // A drag from a point of the screen: the cabin's view where no UI takes the touch,
            // or whatever lies there otherwise.
            std::string from;
            if (!targets.empty() && below(2) == 0) {
                from = targets[static_cast<size_t>(below(static_cast<int64_t>(targets.size())))];
            } else {
                from = "@" + std::to_string(below(static_cast<int64_t>(Screen::kLayoutWidth))) +
                       "," + std::to_string(below(static_cast<int64_t>(Screen::kLayoutHeight)));
            }
            const int64_t n = 2 + below(40);
            if (play("drag " + from + " " + std::to_string(below(801) - 400) + " " +
                     std::to_string(below(801) - 400) + " " + std::to_string(n))) {
                ++rep.drags;
                rep.frames += n + 2;
                if (!check()) return rep;
            }
        } else if (roll < 71) {
            // Quit and start again: the game goes back to its last save and opens at the title,
            // as it does for a player who closed it (or whose phone did). The game saves only
            // at its own save points (the others menu's suspend among them, which the monkey
            // taps like any button); a save at any other moment would hold a state no player
            // can leave behind, such as a story's flag set as it starts.
            if (Util::IsSceneChangeEnd() && play("load") && play("scene title")) {
                ++rep.suspends;
                if (!check()) return rep;
            }
        } else if (roll < 79) {
            // A key pressed for a moment: text advance, skip, the menu, walking in the cabin.
            static const char* const kKeys[] = {"advance", "skip", "menu", "up",
                                                "down",    "left", "right"};
            const std::string key = kKeys[below(7)];
            if (play("key " + key + " down")) {
                ++rep.keys;
                ++rep.frames;
                if (!check() || !frames(below(30))) return rep;
                play("key " + key + " up");
                ++rep.frames;
                if (!check()) return rep;
            }
        } else {
            if (!frames(1 + below(below(4) == 0 ? 600 : 60))) return rep;
        }
    }
    out << "monkey seed " << options.seed << ": " << rep.frames << " frames, " << rep.taps
        << " taps, " << rep.presses << " long presses, " << rep.drags << " drags, " << rep.keys
        << " keys, " << rep.suspends << " suspends: clean\n";
    return rep;
}

int RunMonkey(const RunnerOptions& options, std::ostream& out, std::ostream& err) {
    World world(options.assetsDir.empty() ? SHINDO7_DEFAULT_ASSETS_DIR : options.assetsDir);
    RunnerOptions boot = options;
    boot.scene.clear();  // the monkey's script loads it, so that its replay boots the same way
    std::string message;
    ReplayRecorder recorder;
    if (!options.record.empty() && !recorder.Open(options.record, message)) {
        err << "shindo7: " << message << "\n";
        return 2;
    }
    recorder.BeforeBoot(options.seed, boot.scene, options.dataDir);
    if (!BootGameWorld(world, boot, message)) {
        err << "shindo7: " << message << "\n";
        return 2;
    }
    recorder.Begin(world);
    RunnerOptions play = options;
    if (play.frames <= 0) play.frames = 10000;
    const MonkeyReport rep =
        Monkey::Play(world, play, out, recorder.IsOpen() ? &recorder : nullptr);
    recorder.Finish();
    if (rep.ok) return 0;
    const std::string file = options.monkeyOut.empty()
                                 ? "monkey-seed-" + std::to_string(options.seed) + ".txt"
                                 : options.monkeyOut;
    std::ofstream f(file);
    for (const std::string& line : rep.script) f << line << "\n";
    err << "monkey seed " << options.seed << ": frame " << rep.frames << ": " << rep.failure << "\n"
        << "  its input is in " << file << " (shindo7 --headless --seed " << options.seed
        << " --script " << file << ")\n";
    return 1;
}
