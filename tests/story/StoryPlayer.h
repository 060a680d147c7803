// Plays a scenario scene from its label to its end as a reader tapping through it would, for the
// story tests: the lines, the commands in order with them, and the sounds it asks for.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/vn/VnEngine.h"
#include "platform/vn/VnLibrary.h"

namespace story {

inline const std::string kScenarioDir = std::string(SHINDO7_DEFAULT_ASSETS_DIR) + "/scenario";

// A command the scene called, with the defaults of its registration applied.
struct Call {
    std::string name, arg3, arg4;
    std::string ToString() const {
        std::string s = name;
        if (!arg3.empty()) s += " " + arg3;
        if (!arg4.empty()) s += " " + arg4;
        return s;
    }
};

// A command the player knows, with the defaults it gives empty arguments.
struct Command {
    std::string name, default3, default4;
};

// What a reader meets in one play of a scene, taking the same choice at every question.
struct Playthrough {
    std::vector<std::string> lines;   // "speaker:text", or the text alone for narration
    std::vector<std::string> events;  // "msg" or "call NAME ARGS" in the order they happened
    std::vector<Call> calls;
    std::vector<std::string> sounds;  // "se NAME", "bgm NAME", ...
    std::vector<std::string> errors;
    std::vector<std::string> choices;  // the texts of every choice offered, in order
    int32_t choicesOffered = 0;
    bool offeredChoice = false;
    bool ended = false;

    bool HasCall(const std::string& s) const {
        return std::any_of(calls.begin(), calls.end(),
                           [&](const Call& c) { return c.ToString() == s; });
    }
};

// Every sheet under the scenario folder, parsed once.
inline VnLibrary& Library() {
    static VnLibrary lib;
    static bool loaded = false;
    if (!loaded) {
        lib.LoadDirectory(kScenarioDir);
        loaded = true;
    }
    return lib;
}

// With the parameters the game sets before every scene plus `params`.
inline Playthrough Play(const std::string& label, const std::vector<Command>& commands,
                        size_t choice = 0, const std::map<std::string, VnValue>& params = {}) {
    struct RecordingAudio : VnAudioSink {
        std::vector<std::string>* log = nullptr;
        void PlayBgm(const std::string& n, float) override { log->push_back("bgm " + n); }
        void StopBgm(int32_t) override { log->push_back("bgm-stop"); }
        void PlaySe(const std::string& n, float) override { log->push_back("se " + n); }
        void PlayVoice(const std::string& n, float) override { log->push_back("voice " + n); }
    };
    Playthrough p;
    VnEngine eng(&Library());
    RecordingAudio audio;
    audio.log = &p.sounds;
    eng.SetAudioSink(&audio);
    eng.SetErrorSink([&p](const std::string& m) { p.errors.push_back(m); });
    for (const Command& c : commands) {
        const std::string name = c.name;
        eng.RegisterCommand(
            name,
            [&p, name](const std::string& a3, const std::string& a4) {
                p.calls.push_back({name, a3, a4});
                p.events.push_back("call " + Call{name, a3, a4}.ToString());
            },
            c.default3, c.default4);
    }
    eng.GetConfig().m_nTextSpeed = 0;
    eng.SetParam("PlayerName", VnValue::Text("吉澤　健"));
    eng.SetParam("PlayerCallName", VnValue::Text("吉澤"));
    for (const auto& [k, v] : params) eng.SetParam(k, v);
    eng.Update();
    eng.JumpToLabel(label);
    for (int32_t frame = 0; frame < 200000; ++frame) {
        eng.Update();
        if (eng.IsEndOrPause()) {
            p.ended = true;
            break;
        }
        if (eng.GetState() == VnEngine::STATE::SELECT) {
            ++p.choicesOffered;
            p.offeredChoice = true;
            for (const std::string& c : eng.GetChoices()) p.choices.push_back(c);
            if (!eng.Choose(choice)) {
                p.errors.push_back("no choice " + std::to_string(choice));
                break;
            }
        } else if (eng.GetState() == VnEngine::STATE::MESSAGE) {
            p.lines.push_back(eng.GetSpeaker().empty() ? eng.GetText()
                                                       : eng.GetSpeaker() + ":" + eng.GetText());
            p.events.push_back("msg");
            eng.Tap();
        }
    }
    return p;
}

}  // namespace story
