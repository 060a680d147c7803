#pragma once
// The scenario interpreter: plays a scene from its label, one frame at a time. It knows nothing
// of the game: parameters are named values, commands are named callbacks taking two texts, the
// read state of a scene comes from a hook called at every jump, and sounds go to a sink.
//
// What a reader expects of it: text revealed at a set speed (a tap completes the line, the next
// tap goes on), auto-forward, a backlog of the scene's lines, choices, and skipping of scenes
// already read at the chosen pacing, stopping at the scene's last message when asked to.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/vn/VnLibrary.h"
#include "platform/vn/VnScript.h"

// Where the scenario's own music, effects and voices go (the game plugs in its sound manager).
class VnAudioSink {
  public:
    virtual ~VnAudioSink() = default;
    virtual void PlayBgm(const std::string& name, float volume) = 0;
    virtual void StopBgm(int32_t fadeFrames) = 0;
    virtual void PlaySe(const std::string& name, float volume) = 0;
    virtual void PlayVoice(const std::string& name, float volume) = 0;
};

class VnEngine {
  public:
    enum class STATE : int32_t {
        BOOT = 0,     // waiting for the scenario sheets
        IDLE = 1,     // no scene plays: ended, or never started
        RUNNING = 2,  // between blocking steps (only inside a frame, or right after a jump)
        MESSAGE = 3,  // a line is shown
        WAIT = 4,     // @wait
        SELECT = 5,   // choices are offered
    };

    struct Config {
        float m_fMasterVolume = 1, m_fBgmVolume = 1, m_fSeVolume = 1, m_fVoiceVolume = 1;
        bool m_bSkip = false;        // the skip switch
        int32_t m_nSkipPacing = 20;  // frames a line stays while skipping; smaller is faster
        bool m_bLastMessageSkipCancel = false;  // skipping stops at the line marked last
        int32_t m_nTextSpeed = 40;              // characters a second; 0 shows a line at once
        bool m_bAuto = false;                   // go on by itself once a line is complete
        int32_t m_nAutoBaseFrames = 60;         // how long a complete line stays in auto mode,
        int32_t m_nAutoFramesPerChar = 3;       // plus this much per character
    };

    struct BacklogEntry {
        std::string m_speaker;
        std::string m_text;
        bool m_isChoice = false;  // the choice the reader took
    };

    // A command the scenario may @call; empty arguments take these defaults.
    using CommandFn = std::function<void(const std::string& arg3, const std::string& arg4)>;
    // Called with the label of every scene jumped to; answers whether that scene counts as read.
    using JumpHook = std::function<bool(const std::string& label)>;
    // Faults found while playing (a missing label, an unknown command).
    using ErrorSink = std::function<void(const std::string& message)>;

    static constexpr size_t kBacklogMax = 200;
    // Steps a scene may run within one frame without showing anything; past it the scene loops.
    static constexpr int32_t kMaxStepsPerFrame = 10000;

    explicit VnEngine(const VnLibrary* library = nullptr) : library_(library) {}
    // The scenes this engine plays (not owned: the caller keeps the library alive).
    void SetLibrary(const VnLibrary* library) { library_ = library; }

    // ---- boot and configuration
    bool IsWaitBootLoading() const { return state_ == STATE::BOOT; }
    Config& GetConfig() { return config_; }
    const Config& GetConfig() const { return config_; }
    void SetAudioSink(VnAudioSink* sink) { audio_ = sink; }
    void SetJumpHook(JumpHook hook) { jumpHook_ = std::move(hook); }
    void SetErrorSink(ErrorSink sink) { errorSink_ = std::move(sink); }
    void RegisterCommand(const std::string& name, CommandFn fn, std::string default3 = "",
                         std::string default4 = "");
    bool HasCommand(const std::string& name) const { return commands_.count(name) > 0; }
    // Runs a registered command as a scenario line "@call name arg3 arg4" would (empty
    // arguments take their defaults); false when there is no such command.
    bool CallCommand(const std::string& name, std::string arg3 = "", std::string arg4 = "");

    // The flag telling that the current line is the scene's last (set by the scenario).
    void SetLastMessageFlag(bool on) { lastMessage_ = on; }
    bool IsLastMessageFlag() const { return lastMessage_; }
    // Whether the scene now playing counts as read (set at every jump from the hook).
    bool IsSceneRead() const { return sceneRead_; }
    // Skipping right now: the switch is on, the scene is read and no last line stopped it.
    bool IsSkipping() const;

    // ---- parameters
    // A parameter shown exactly as it is: any markup in it is shown as typed (player names).
    void SetParam(const std::string& name, VnValue value) {
        richParams_.erase(name);
        params_[name] = std::move(value);
    }
    // A text of the game's own that may colour itself with <color> tags (catalogue messages).
    void SetRichParam(const std::string& name, std::string text) {
        richParams_.insert(name);
        params_[name] = VnValue::Text(std::move(text));
    }
    bool IsRichParam(const std::string& name) const { return richParams_.count(name) > 0; }
    const VnValue* GetParam(const std::string& name) const;
    const std::map<std::string, VnValue>& GetParams() const { return params_; }

    // ---- playing
    // Plays the scene with this label from its start, whatever plays now. A label without a
    // scene is reported once and the engine is at its end at once.
    void JumpToLabel(const std::string& label);
    // No scene plays (ended, or never started).
    bool IsEndOrPause() const { return state_ == STATE::IDLE; }
    // Ends whatever plays.
    void Stop();
    // One frame.
    void Update();

    // ---- the reader
    // A tap or click on the text: completes a line being revealed, else goes on.
    void Tap();
    // Takes choice i of the offered ones; false when there is no such choice.
    bool Choose(size_t i);

    // ---- what is shown
    STATE GetState() const { return state_; }
    const std::string& GetLabel() const { return label_; }
    // The sheet line of the step shown now ("file:line"), empty when nothing plays.
    std::string GetLocation() const;
    const std::string& GetSpeaker() const { return speaker_; }
    // The whole line as rich text, and the part revealed so far.
    const std::string& GetText() const { return text_; }
    std::string GetVisibleText() const;
    bool IsRevealComplete() const { return revealed_ >= totalChars_; }
    const std::vector<std::string>& GetChoices() const { return choices_; }
    const std::deque<BacklogEntry>& GetBacklog() const { return backlog_; }
    const std::string& GetBackground() const { return background_; }
    // Character images by slot ("left", "center", "right").
    const std::map<std::string, std::string>& GetCharacters() const { return characters_; }
    const std::string& GetBgm() const { return bgm_; }
    const std::string& GetEffect() const { return effect_; }
    int32_t GetEffectFramesLeft() const { return effectFrames_; }

    // Rich text helpers for the reveal: characters as the reader counts them (tags count none),
    // and the first n of them with every tag kept whole.
    static int32_t CountVisibleChars(const std::string& rich);
    static std::string VisiblePrefix(const std::string& rich, int32_t n);
    // A condition against parameters (unset reads as 0 / "" / false).
    static bool Evaluate(const VnExpr& e, const std::map<std::string, VnValue>& params);

  private:
    struct Command {
        CommandFn fn;
        std::string default3, default4;
    };

    const VnLibrary* library_;
    Config config_;
    VnAudioSink* audio_ = nullptr;
    JumpHook jumpHook_;
    ErrorSink errorSink_;
    std::map<std::string, Command> commands_;
    std::map<std::string, VnValue> params_;
    std::set<std::string> reported_;
    std::set<std::string> richParams_;

    STATE state_ = STATE::BOOT;
    std::shared_ptr<const VnScene> scene_;
    size_t pc_ = 0;
    int32_t line_ = 0;
    std::string label_;
    std::string pendingJump_;
    bool lastMessage_ = false;
    bool sceneRead_ = false;
    bool skipStopped_ = false;

    std::string speaker_, text_;
    int32_t totalChars_ = 0, revealed_ = 0, revealFrames_ = 0;
    int32_t waitCounter_ = 0, waitFrames_ = 0;
    std::vector<std::string> choices_;
    std::vector<int32_t> choiceTargets_;
    std::deque<BacklogEntry> backlog_;
    std::string background_;
    std::map<std::string, std::string> characters_;
    std::string bgm_;
    std::string effect_;
    int32_t effectFrames_ = 0;

    void Report(const std::string& message);
    void DoJump(const std::string& label);
    void RunSteps();
    void ShowMessage(const VnOp& op);
    void Advance() { state_ = STATE::RUNNING; }
    std::string Interpolate(const VnText& text, bool forDisplay) const;
};

SHINDO7_ENUM_NAMES(VnEngine::STATE, "BOOT", "IDLE", "RUNNING", "MESSAGE", "WAIT", "SELECT");

// The engine as a component of the novel object: it boots once its scenario library (set by the
// novel player) is loaded and runs one frame of the engine per frame.
class VnEngineComponent : public Component {
    SHINDO7_COMPONENT(VnEngineComponent)
  public:
    VnEngine& GetEngine() { return engine_; }
    const VnEngine& GetEngine() const { return engine_; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    VnEngine engine_;
};
