#include "runner/Monkey.h"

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

}  // namespace

std::string Monkey::CheckInvariants(World& world, int64_t& lockedFrames, size_t& errorsSeen) {
    const auto& errors = world.GetErrors();
    if (errors.size() > errorsSeen) {
        const std::string first = errors[errorsSeen];
        errorsSeen = errors.size();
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
        if (++lockedFrames > kLockGraceFrames) {
            return "the touch lock is held for " + std::to_string(lockedFrames) +
                   " frames while the game waits for the player";
        }
    } else {
        lockedFrames = 0;
    }
    return {};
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
    int64_t lockedFrames = 0;
    size_t errorsSeen = world.GetErrors().size();
    int lineNo = 0;

    // Runs a command; a refused one (a target that moved away meanwhile) is simply not played.
    auto play = [&](const std::string& line) -> bool {
        std::string reason;
        const bool ok = runner.Execute(line, ++lineNo, reason);
        if (ok) rep.script.push_back(line);
        return ok;
    };
    auto check = [&]() -> bool {
        const std::string bad = CheckInvariants(world, lockedFrames, errorsSeen);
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
        if (roll < 45 && !targets.empty()) {
            // A tap on something on screen; hidden or covered ones are refused by the runner.
            if (play("tap " +
                     targets[static_cast<size_t>(below(static_cast<int64_t>(targets.size())))])) {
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
            // Suspend and continue: the game is saved and quit, and started again from the save
            // in the scene it was in.
            if (Util::IsSceneChangeEnd() && play("save") && play("load") &&
                play("scene " + world.GetSceneName())) {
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
