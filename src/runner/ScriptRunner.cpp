/*
 * Drives the game from a text script or the command line, frame by frame, without anyone playing.
 * Run reads a script line by line and hands each to Execute, which splits it with Tokenize, acts
 * on the world and, for input or waiting, passes frames through Tick. Failures travel upward as a
 * false return with a reason, to which Run adds the script line before stopping. RunHeadless ties
 * it together: boot the world, start recording if asked, run the plain frames, then the script
 * through RunScriptFile. A touch held by one command lasts in the runner's members until a later
 * command lets it go.
 */
#include "runner/ScriptRunner.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "data/GameData.h"
#include "platform/debug/DebugCalls.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "runner/Replay.h"
#include "scenes/GameBoot.h"
#include "scenes/SceneRegistry.h"
#include "util/Util.h"

namespace {
// An indent of -1 keeps the whole value on one line, and line breaks inside strings are escaped,
// so a printed result takes exactly one line of output.
std::string JsonLine(const nlohmann::json& j) {
    // Replace broken UTF-8 rather than fail: a damaged name must not stop a dump.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Takes the whole text or nothing: "12" passes, while "12x" stops after two characters and fails.
// Empty text and numbers beyond the range of long make std::stol throw, which also ends as false.
// After a false return, out may already hold the part that was read, so callers must not use it.
bool ParseLong(const std::string& s, long& out) {
    try {
        size_t used = 0;
        out = std::stol(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}
// Turns the exception of the shared float parser into a plain false, so that FindTappable can give
// its own message about how a point is written.
bool ParseFloatArg(const std::string& s, float& out) {
    try {
        out = DebugArgs::ParseFloat(s);
        return true;
    } catch (const DebugCallError&) {
        return false;
    }
}
}  // namespace

// Splits a line into words at spaces, tabs and carriage returns, the last so that scripts with
// Windows line ends work. A blank line or one with only a comment gives no words and still
// succeeds. On failure, words keeps what was read before the bad quote.
bool ScriptRunner::Tokenize(const std::string& line, std::vector<std::string>& words,
                            std::string& reason) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        // A # starts a comment only where a word would begin: in a#b it is an ordinary character.
        if (line[i] == '#') break;
        std::string w;
        // Quotes count only at the start of a word, and the closing one ends the word even with no
        // space after it: "a"b gives a and b. An empty pair gives an empty word, which still
        // counts as an argument.
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    w += line[i++];
                    continue;
                }
                w += c;
            }
            if (!closed) {
                reason = "unclosed double quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                w += line[i++];
        }
        words.push_back(std::move(w));
    }
    return true;
}

// The one way this runner lets a frame pass. Random draws happen deep inside the game, which
// cannot report a fed value that did not fit, so the error is collected from the generator after
// the frame. The line number added is that of the draws command that fed the value, often well
// before the command now running.
bool ScriptRunner::Tick(std::string& reason) {
    world_.Tick();
    if (auto e = world_.GetRandom().TakeError()) {
        const int line = world_.GetRandom().LastErrorLine();
        reason = *e + (line > 0 ? " (fed on line " + std::to_string(line) + ")" : "");
        return false;
    }
    return true;
}

// Stops at the first frame that fails; a count of 0 succeeds without a tick.
bool ScriptRunner::RunFrames(long n, std::string& reason) {
    for (long i = 0; i < n; ++i) {
        if (!Tick(reason)) return false;
    }
    return true;
}

// Finds where a touch on path should land and gives it in screen pixels, the units QueueTouch gets
// here, although the UI tests are done in layout units. It looks at the world as it is now, so
// callers ask just before pressing. On failure x and y are left as they were and reason says what
// stood in the way.
bool ScriptRunner::FindTappable(const std::string& path, float& x, float& y, std::string& reason) {
    // "@X,Y": a point in layout units where no UI object takes the touch, such as the 3D view
    // a finger drags to look round.
    if (!path.empty() && path[0] == '@') {
        // For "@360,640" the comma is at 4, so the first number is the 3 characters from position
        // 1 and the second is all that follows the comma.
        const size_t comma = path.find(',');
        float lx = 0, ly = 0;
        if (comma == std::string::npos || !ParseFloatArg(path.substr(1, comma - 1), lx) ||
            !ParseFloatArg(path.substr(comma + 1), ly)) {
            reason = "a point is written @X,Y in layout units, not " + path;
            return false;
        }
        // The edges themselves are allowed, so @0,0 and the far corner both pass.
        if (lx < 0 || ly < 0 || lx > Screen::kLayoutWidth || ly > Screen::kLayoutHeight) {
            reason = path + " lies outside the 720x1280 layout";
            return false;
        }
        if (Object* hit = world_.GetUi().HitTest({lx, ly}); hit != nullptr) {
            reason = path + " is covered by " + hit->GetPath();
            return false;
        }
        const Vec2 px = world_.GetScreen().LayoutToScreen({lx, ly});
        x = px.x;
        y = px.y;
        return true;
    }
    Object* o = world_.Find(path);
    if (o == nullptr) {
        reason = "no object " + path;
        return false;
    }
    if (!o->IsActiveInHierarchy()) {
        reason = path + " is hidden";
        return false;
    }
    // An object without a Selectable passes: it may still take touches in its own way.
    if (auto* s = o->GetComponent<Selectable>(); s != nullptr && !s->IsInteractable()) {
        reason = path + " is not interactable";
        return false;
    }
    UiSystem& ui = world_.GetUi();
    const Vec2 c = ui.GetWorldRect(*o).Center();
    // Tap where a finger would: whatever is on top at that point takes the touch.
    Object* hit = ui.HitTest(c);
    bool within = false;
    // Climbs from the object that was hit to the root, looking for the one asked for. A hit on a
    // child, such as the label of a button, thus counts as a hit on the button, while a hit on its
    // parent does not. With no hit the loop does not run and the tap is refused.
    for (Object* h = hit; h != nullptr; h = h->GetParent()) within = within || h == o;
    if (!within) {
        reason = hit ? path + " is covered by " + hit->GetPath()
                     : path + " takes no touch (hidden or without a graphic)";
        return false;
    }
    const Vec2 px = world_.GetScreen().LayoutToScreen(c);
    x = px.x;
    y = px.y;
    return true;
}

// Tests the condition of an until line once. The return value tells whether it could be tested at
// all, and holds tells its outcome, so "not yet" is never confused with a mistake in the script.
// On success used is the number of words taken, counting until itself: 3 for "until scene X", 2
// for "until idle". Execute looks for max from there.
bool ScriptRunner::Condition(const std::vector<std::string>& w, size_t& used, bool& holds,
                             std::string& reason) {
    if (w.size() < 2) {
        reason = "until needs a condition";
        return false;
    }
    const std::string& kind = w[1];
    used = 2;
    if (kind == "scene" || kind == "exists" || kind == "gone" || kind == "flag") {
        if (w.size() < 3) {
            reason = "until " + kind + " needs a name";
            return false;
        }
        used = 3;
        const std::string& arg = w[2];
        if (kind == "scene") {
            holds = world_.GetSceneName() == arg;
        } else if (kind == "exists" || kind == "gone") {
            Object* o = world_.Find(arg);
            // A hidden object counts as absent, so gone holds as soon as an object is hidden, even
            // if it still exists.
            const bool there = o != nullptr && o->IsActiveInHierarchy();
            holds = kind == "exists" ? there : !there;
        } else {
            GameData* g = Util::GetGameData();
            if (g == nullptr) {
                reason = "there is no GameData";
                return false;
            }
            try {
                DebugArgs a({arg});
                holds = g->IsEventFlag(a.Enum<GameData::EVENT_FLAG>());
            } catch (const DebugCallError& e) {
                reason = e.what();
                return false;
            }
        }
        return true;
    }
    if (kind == "idle" || kind == "novel-idle") {
        // These conditions are looked up by name at each test; one that nobody registered is an
        // error rather than a wait that would use up every frame.
        const RunnerConditions::Condition* c = RunnerConditions::Find(kind);
        if (c == nullptr) {
            reason = "condition " + kind + " is not provided by any scene of this build";
            return false;
        }
        holds = (*c)();
        return true;
    }
    reason = "unknown condition \"" + kind + "\"";
    return false;
}

// Runs one script line. Each command returns from its own branch, so reaching the end means that
// the name is unknown. The caller passes an empty reason, since some branches write their usage
// text only when it is still empty.
bool ScriptRunner::Execute(const std::string& line, int lineNo, std::string& reason) {
    std::vector<std::string> w;
    if (!Tokenize(line, w, reason)) return false;
    if (w.empty()) return true;
    const std::string& cmd = w[0];
    // A replay holds these as they are, in order with the input: played again at the same frame
    // they change the game the same way (a refused one is refused again).
    if (recorder_ != nullptr) {
        // Commands that only touch, type or wait are missing here because their effect reaches the
        // recorder as input and frames, and dump changes nothing. The line is noted before it
        // runs, so it stands ahead of whatever it causes. A new command that changes the game
        // directly must be added to this list.
        static const char* const kChanging[] = {"seed", "draws", "scene", "set",
                                                "flag", "call",  "save",  "load"};
        for (const char* c : kChanging) {
            if (cmd == c) recorder_->Command(line);
        }
    }
    // The count leaves out the command word. The subtraction cannot wrap, because an empty line
    // has already returned.
    auto needArgs = [&](size_t n, const char* usage) {
        if (w.size() - 1 == n) return true;
        reason = std::string("usage: ") + usage;
        return false;
    };

    // The argument parsers throw DebugCallError on bad text; the handler at the end turns that
    // into a reason, so the branches below use parsed values without checking.
    try {
        if (cmd == "seed") {
            if (!needArgs(1, "seed N")) return false;
            long n = 0;
            if (!ParseLong(w[1], n)) {
                reason = "seed needs an integer";
                return false;
            }
            // A negative seed is accepted and wraps round: -1 becomes the largest unsigned value.
            world_.SeedRandom(static_cast<unsigned long long>(n));
            return true;
        }
        if (cmd == "draws") {
            if (w.size() < 2) {
                reason = "usage: draws V...";
                return false;
            }
            for (size_t i = 1; i < w.size(); ++i) {
                // The spelling decides the kind of draw: 3 is fed as an integer, 3.0 and 3e0 as
                // reals. The values queue in the order written, and those before a bad one have
                // already been fed when the command fails.
                const bool real = w[i].find_first_of(".eE") != std::string::npos;
                Random::FedDraw d;
                d.isInteger = !real;
                // Kept with the value so that a mismatch many frames later can still name this
                // line.
                d.sourceLine = lineNo;
                if (real) {
                    d.value = DebugArgs::ParseFloat(w[i]);
                } else {
                    d.value = DebugArgs::ParseInt(w[i]);
                }
                world_.GetRandom().Feed(d);
            }
            return true;
        }
        if (cmd == "scene") {
            if (!needArgs(1, "scene NAME")) return false;
            if (!SceneRegistry::Load(world_, w[1], reason)) return false;
            return true;
        }
        if (cmd == "frames") {
            if (!needArgs(1, "frames N")) return false;
            long n = 0;
            if (!ParseLong(w[1], n) || n < 0) {
                reason = "frames needs a count of 0 or more";
                return false;
            }
            return RunFrames(n, reason);
        }
        if (cmd == "tap") {
            if (!needArgs(1, "tap PATH")) return false;
            float x, y;
            if (!FindTappable(w[1], x, y, reason)) return false;
            Input& in = world_.GetInput();
            // Press and release go into separate frames, so the game sees the finger down for a
            // whole frame before it lifts. The release uses the same point even if the object has
            // moved or vanished meanwhile.
            in.QueueTouch(touchId_, Input::Phase::Began, {x, y});
            if (!Tick(reason)) return false;
            in.QueueTouch(touchId_, Input::Phase::Ended, {x, y});
            return Tick(reason);
        }
        if (cmd == "touch") {
            if (!needArgs(2, "touch PATH down|up")) return false;
            if (w[2] != "down" && w[2] != "up") {
                reason = "usage: touch PATH down|up";
                return false;
            }
            Input& in = world_.GetInput();
            if (w[2] == "down") {
                // The point goes into members because the release comes from a later command, with
                // any number of frames between.
                if (!FindTappable(w[1], touchX_, touchY_, reason)) return false;
                in.QueueTouch(touchId_, Input::Phase::Began, {touchX_, touchY_});
                touchDown_ = true;
            } else {
                // Letting go uses the stored point and does not look PATH up, so it works even
                // when the pressed object is gone by then.
                if (!touchDown_) {
                    reason = "touch up without a touch down";
                    return false;
                }
                in.QueueTouch(touchId_, Input::Phase::Ended, {touchX_, touchY_});
                touchDown_ = false;
            }
            return Tick(reason);
        }
        if (cmd == "drag") {
            if (!needArgs(4, "drag PATH DX DY FRAMES")) return false;
            const float dx = DebugArgs::ParseFloat(w[2]);
            const float dy = DebugArgs::ParseFloat(w[3]);
            long frames = 0;
            if (!ParseLong(w[4], frames) || frames < 1) {
                reason = "drag needs FRAMES of 1 or more";
                return false;
            }
            float x, y;
            if (!FindTappable(w[1], x, y, reason)) return false;
            Input& in = world_.GetInput();
            // DX and DY are in layout units while x and y are pixels, hence the scale. With DX
            // 100, FRAMES 4 and a scale of 2, the finger moves to x+50, +100, +150 and +200. The
            // press and the release take a frame each, so this drag lasts 6 frames.
            const float s = world_.GetScreen().GetLayoutScale();
            in.QueueTouch(touchId_, Input::Phase::Began, {x, y});
            if (!Tick(reason)) return false;
            for (long i = 1; i <= frames; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(frames);
                in.QueueTouch(touchId_, Input::Phase::Moved, {x + dx * s * t, y + dy * s * t});
                if (!Tick(reason)) return false;
            }
            in.QueueTouch(touchId_, Input::Phase::Ended, {x + dx * s, y + dy * s});
            return Tick(reason);
        }
        if (cmd == "type") {
            if (!needArgs(1, "type \"TEXT\"")) return false;
            world_.GetInput().QueueCommittedText(w[1]);
            return Tick(reason);
        }
        if (cmd == "key") {
            // A key of the desktop conventions pressed or let go for one frame, as a backend
            // queues it: advance, skip, menu, up, down, left, right.
            static const char* const kKeys[] = {"advance", "skip", "menu", "up",
                                                "down",    "left", "right"};
            if (!needArgs(2, "key NAME down|up") || (w[2] != "down" && w[2] != "up")) {
                // The second test reads w[2] only when the count was right. A reason that needArgs
                // has already written is kept.
                if (reason.empty()) reason = "usage: key NAME down|up";
                return false;
            }
            // The position in kKeys is the value of Input::Key, so the names must stay in the
            // order of the enumerators, and a key added before NUM needs its name here too.
            for (int k = 0; k < static_cast<int>(Input::Key::NUM); ++k) {
                if (w[1] != kKeys[k]) continue;
                world_.GetInput().QueueKey(static_cast<Input::Key>(k), w[2] == "down");
                return Tick(reason);
            }
            reason = "no key " + w[1] + " (advance, skip, menu, up, down, left, right)";
            return false;
        }
        if (cmd == "until") {
            size_t used = 0;
            bool holds = false;
            // This first test is made for used, which must be known before max can be found, and
            // it reports a bad condition before any frame passes.
            if (!Condition(w, used, holds, reason)) return false;
            long max = kDefaultUntilFrames;
            if (w.size() == used + 2 && w[used] == "max") {
                if (!ParseLong(w[used + 1], max) || max < 0) {
                    reason = "max needs a frame count";
                    return false;
                }
            } else if (w.size() != used) {
                reason = "usage: until CONDITION [max N]";
                return false;
            }
            // The test comes before the tick, so a condition that already holds costs no frame.
            // With max N there are up to N+1 tests and N frames; max 0 tests once and lets no
            // frame pass.
            for (long f = 0;; ++f) {
                if (!Condition(w, used, holds, reason)) return false;
                if (holds) return true;
                if (f >= max) break;
                if (!Tick(reason)) return false;
            }
            std::string cond;
            // Joins the condition's own words again, without until and max, for the message.
            for (size_t i = 1; i < used; ++i) cond += (i > 1 ? " " : "") + w[i];
            reason = cond + " did not hold within " + std::to_string(max) + " frames";
            return false;
        }
        if (cmd == "set") {
            if (!needArgs(2, "set RECORD.FIELD VALUE")) return false;
            const std::string& target = w[1];
            const size_t dot = target.find('.');
            if (dot == std::string::npos) {
                reason = "set needs RECORD.FIELD";
                return false;
            }
            const std::string record = target.substr(0, dot);
            std::string field = target.substr(dot + 1);
            std::optional<size_t> index;
            if (const size_t b = field.find('['); b != std::string::npos) {
                if (field.back() != ']') {
                    reason = "a cell is written FIELD[i]";
                    return false;
                }
                // For b[3] the bracket is at 1 and the length is 4, so the index text is 1
                // character from position 2: "3". The field name is cut down to b only after this,
                // since both are read from the same string.
                const std::string idx = field.substr(b + 1, field.size() - b - 2);
                const int32_t i = DebugArgs::ParseInt(idx);
                if (i < 0) {
                    reason = "a cell index is 0 or more";
                    return false;
                }
                index = static_cast<size_t>(i);
                field = field.substr(0, b);
            }
            const DebugRecords::Record* r = DebugRecords::Find(record);
            if (r == nullptr) {
                reason = "no record " + record;
                return false;
            }
            // Nothing is returned, so the way for a record to refuse a field, an index or a value
            // is a DebugCallError, caught below.
            r->set(field, index, w[2]);
            return true;
        }
        if (cmd == "flag") {
            if (!needArgs(2, "flag NAME on|off")) return false;
            GameData* g = Util::GetGameData();
            if (g == nullptr) {
                reason = "there is no GameData";
                return false;
            }
            DebugArgs a({w[1], w[2]});
            // The arguments are taken in turn, so the name must be read before on or off. Reading
            // both inside one call would leave their order to the compiler.
            const auto flag = a.Enum<GameData::EVENT_FLAG>();
            g->SetEventFlag(flag, a.Bool());
            return true;
        }
        if (cmd == "call") {
            if (w.size() < 2) {
                reason = "usage: call NAME ARGS...";
                return false;
            }
            const DebugCalls::Call* c = DebugCalls::Find(w[1]);
            if (c == nullptr) {
                reason = "no debug call " + w[1];
                return false;
            }
            DebugArgs args(std::vector<std::string>(w.begin() + 2, w.end()));
            const auto result = (*c)(args);
            // Asked after the call because the call itself takes the arguments. If this throws,
            // the command fails with the call's effects already made and its result not printed.
            args.Done();
            if (result) out_ << JsonLine(*result) << "\n";
            return true;
        }
        if (cmd == "dump") {
            std::vector<std::string> names(w.begin() + 1, w.end());
            // Without names every record is dumped. The object is built whole before it is
            // printed, so an unknown name leaves no partial output, and a name given twice appears
            // once.
            if (names.empty()) names = DebugRecords::Names();
            nlohmann::json j = nlohmann::json::object();
            for (const auto& n : names) {
                const DebugRecords::Record* r = DebugRecords::Find(n);
                if (r == nullptr) {
                    reason = "no record " + n;
                    return false;
                }
                const auto d = r->dump();
                // A record that is absent now is written as null, which keeps its key in the
                // output.
                j[n] = d ? *d : nlohmann::json();
            }
            out_ << JsonLine(j) << "\n";
            return true;
        }
        if (cmd == "save" || cmd == "load") {
            if (!needArgs(0, cmd == "save" ? "save" : "load")) return false;
            // The game's own full save (slot data and the common records) and its start-up load.
            const char* name = cmd == "save" ? "SaveManager.FullSave" : "SaveManager.FullLoad";
            // Saving goes through the table of debug calls, so this runner does not depend on the
            // save code, and a build without it gets a message instead.
            const DebugCalls::Call* c = DebugCalls::Find(name);
            if (c == nullptr) {
                reason = "saving is not available in this build";
                return false;
            }
            DebugArgs none({});
            const auto result = (*c)(none);
            if (result) out_ << JsonLine(*result) << "\n";
            return true;
        }
    } catch (const DebugCallError& e) {
        // What a command did before the exception stays done; nothing is rolled back.
        reason = e.what();
        return false;
    }
    reason = "unknown command \"" + cmd + "\"";
    return false;
}

// Stops at the first line that fails, because later lines rely on the state the earlier ones left.
// Blank and comment lines are counted too, so the number in "script:12: ..." matches what an
// editor shows.
bool ScriptRunner::Run(std::istream& script, std::string& error) {
    std::string line;
    int lineNo = 0;
    while (std::getline(script, line)) {
        ++lineNo;
        std::string reason;
        bool ok = Execute(line, lineNo, reason);
        // A call may draw without a frame passing; a fed value that did not fit fails here too.
        if (ok) {
            if (auto e = world_.GetRandom().TakeError()) {
                const int fed = world_.GetRandom().LastErrorLine();
                reason = *e + (fed > 0 ? " (fed on line " + std::to_string(fed) + ")" : "");
                ok = false;
            }
        }
        if (!ok) {
            error = "script:" + std::to_string(lineNo) + ": " + reason;
            return false;
        }
        // Lets a program reading the output see a command's result before the next command, which
        // may run for many frames.
        out_.flush();
    }
    return true;
}

bool BootGameWorld(World& world, const RunnerOptions& options, std::string& message) {
    // Seeding comes before the boot, so that draws made while booting already follow the seed and
    // a run can be repeated.
    world.SeedRandom(options.seed);
    GameBootOptions boot;
    boot.dataDir = options.dataDir;
    GameBoot::Boot(world, boot);
    // A game whose item, skill or story tables are broken would play wrong: it does not start.
    if (const auto& bad = GameBoot::GetMasterTableErrors(); !bad.empty()) {
        message = "the game's data tables are broken (" + std::to_string(bad.size()) +
                  " faults, the first: " + bad.front() + ")";
        return false;
    }
    // Without a scene asked for, the game starts where a player starts it.
    const std::string scene = !options.scene.empty() ? options.scene
                              : world.HasScene(SceneRegistry::DEFAULT_SCENE)
                                  ? SceneRegistry::DEFAULT_SCENE
                                  : "";
    if (!scene.empty() && !SceneRegistry::Load(world, scene, message)) return false;
    return true;
}

// Gives the exit code: 0 when everything ran, 2 when the boot, a frame or the script failed. A
// replay takes its own path and gives its own codes.
int RunHeadless(const RunnerOptions& options, std::ostream& out, std::ostream& err) {
    if (!options.replay.empty()) return RunReplayHeadless(options, out, err);
    World world(options.assetsDir.empty() ? SHINDO7_DEFAULT_ASSETS_DIR : options.assetsDir);
    std::string message;
    // Declared after the world, so it is destroyed first and its pointer to the world never
    // outlives it.
    ReplayRecorder recorder;
    if (!options.record.empty() && !recorder.Open(options.record, message)) {
        err << "shindo7: " << message << "\n";
        return 2;
    }
    // The order matters: the saves are copied before the boot can change them, and Begin needs the
    // booted world but must come before the first frame, or its input would be missing from the
    // recording.
    recorder.BeforeBoot(options.seed, options.scene, options.dataDir);
    if (!BootGameWorld(world, options, message)) {
        err << "shindo7: " << message << "\n";
        return 2;
    }
    recorder.Begin(world);
    ScriptRunner runner(world, out);
    std::string reason;
    // These frames run before the script, so a script starts from the world as it stands after
    // them.
    if (!runner.RunFrames(options.frames, reason)) {
        err << "shindo7: " << reason << "\n";
        return 2;
    }
    if (options.script.empty()) return 0;
    const bool ok =
        RunScriptFile(world, options.script, out, err, recorder.IsOpen() ? &recorder : nullptr);
    out.flush();
    return ok ? 0 : 2;
}

// Each call makes a new runner, so no held touch carries over from an earlier one. The script's
// error is written as it is, since Run has already put the line number in front.
bool RunScriptFile(World& world, const std::string& script, std::ostream& out, std::ostream& err,
                   ReplayRecorder* recorder) {
    ScriptRunner runner(world, out);
    runner.SetRecorder(recorder);
    std::string error;
    bool ok = false;
    if (script == "-") {
        ok = runner.Run(std::cin, error);
    } else {
        std::ifstream in(script);
        if (!in) {
            err << "shindo7: cannot open script " << script << "\n";
            return false;
        }
        ok = runner.Run(in, error);
    }
    if (!ok) err << error << "\n";
    return ok;
}

// Overwrites only the options that are given, so the caller's defaults in o stand for the rest,
// and the last of a repeated option wins. The message must be empty on entry, and after a false
// return o may be partly filled.
bool ParseRunnerArgs(int argc, char** argv, RunnerOptions& o, bool& headless,
                     std::string& message) {
    headless = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next word whatever it looks like, which is what lets "--script -" name
        // standard input. Moving i on keeps the loop from reading the value as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                message = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            headless = true;
        } else if (a == "--seed") {
            long n = 0;
            if (!value(v) || !ParseLong(v, n)) {
                // Keeps the "needs a value" message when the word was missing altogether, and
                // writes this one when it was there but not a number.
                if (message.empty()) message = "--seed needs an integer";
                return false;
            }
            o.seed = static_cast<unsigned long long>(n);
        } else if (a == "--frames") {
            if (!value(v) || !ParseLong(v, o.frames) || o.frames < 0) {
                if (message.empty()) message = "--frames needs a count of 0 or more";
                return false;
            }
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return false;
        } else if (a == "--scene") {
            if (!value(o.scene)) return false;
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (a == "--monkey") {
            o.monkey = true;
        } else if (a == "--monkey-out") {
            if (!value(o.monkeyOut)) return false;
        } else if (a == "--record") {
            if (!value(o.record)) return false;
        } else if (a == "--replay") {
            if (!value(o.replay)) return false;
        } else {
            message = "unknown option " + a;
            return false;
        }
    }
    return true;
}
