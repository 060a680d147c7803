/*
 * Plays scenario scenes as a state machine that moves on with each Update. A jump sets the scene
 * and the position in its operations; RunSteps then executes operations until one shows a message,
 * offers a choice or starts a wait, or until the scene ends. Tap, Choose or the frame counters let
 * it continue from there. Text is interpolated when it is shown, kept with its markup, and cut to
 * the revealed number of characters on request. Parameters feed both the texts and the branch
 * conditions.
 */
#include "platform/vn/VnEngine.h"

#include <utility>

#include "platform/engine/Diagnostics.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "platform/engine/Utf8.h"
#include "platform/engine/World.h"

namespace {

// How many bytes of markup start at i: a colour tag, a closing tag, or 0 for ordinary text.
size_t TagLength(const std::string& s, size_t i) {
    if (s.compare(i, 8, "</color>") == 0) return 8;
    if (s.compare(i, 7, "<color=") == 0) {
        // For color=red in angle brackets at i = 0, the closing bracket is at 10, so the colour is
        // the 3 bytes from 7 and the whole tag is 11 bytes long. If the colour does not parse, the
        // tag is ordinary text and its characters are counted and shown.
        const size_t end = s.find('>', i);
        Color c;
        if (end != std::string::npos && ParseColor(s.substr(i + 7, end - i - 7), c))
            return end - i + 1;
    }
    return 0;
}

// An escaped character ("&lt;") is one character to the reader.
size_t CharLength(const std::string& s, size_t i) {
    if (s.compare(i, 4, "&lt;") == 0 || s.compare(i, 4, "&gt;") == 0) return 4;
    if (s.compare(i, 5, "&amp;") == 0) return 5;
    // A multi-byte character cut off at the end of the string takes only the bytes that are left,
    // so the callers' index cannot pass the end.
    return std::min(Utf8::LeadLength(static_cast<unsigned char>(s[i])), s.size() - i);
}

// One text operand makes the whole comparison textual, byte by byte: the texts 10 and 9 give -1,
// the numbers 10 and 9 give 1. Evaluate tests only the sign of the result.
int Compare(const VnValue& a, const VnValue& b, bool& comparable) {
    comparable = true;
    if (a.IsText() || b.IsText()) {
        const std::string x = a.AsText(), y = b.AsText();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const int32_t x = a.AsInt(), y = b.AsInt();
    return x < y ? -1 : (x > y ? 1 : 0);
}

// Works in mutual recursion with Evaluate: literals and parameters end here, other kinds come back
// as a truth value, so a comparison may itself be an operand. An unset parameter reads as a
// default-constructed value.
VnValue EvalValue(const VnExpr& e, const std::map<std::string, VnValue>& params) {
    if (e.m_kind == VnExpr::KIND::LITERAL) return e.m_value;
    if (e.m_kind == VnExpr::KIND::PARAM) {
        auto it = params.find(e.m_name);
        return it == params.end() ? VnValue() : it->second;
    }
    return VnValue::Bool(VnEngine::Evaluate(e, params));
}

}  // namespace

// Steps through the text with the same two helpers as VisiblePrefix. The two must keep agreeing on
// what one character is, since this count is the point at which a message is fully revealed.
int32_t VnEngine::CountVisibleChars(const std::string& rich) {
    int32_t n = 0;
    for (size_t i = 0; i < rich.size();) {
        if (const size_t t = TagLength(rich, i)) {
            i += t;
            continue;
        }
        i += CharLength(rich, i);
        ++n;
    }
    return n;
}

// Cuts by visible characters but keeps the tags passed on the way. With AB in a colour followed by
// a plain C, n = 1 gives the opening tag, A and an added closing tag; n = 2 takes in the text's
// own closing tag, so none is added. With n = 0 the result is empty.
std::string VnEngine::VisiblePrefix(const std::string& rich, int32_t n) {
    size_t i = 0;
    int32_t seen = 0;
    int32_t open = 0;
    while (i < rich.size() && seen < n) {
        if (const size_t t = TagLength(rich, i)) {
            if (t == 8 && rich.compare(i, 8, "</color>") == 0) {
                // A stray closing tag must not push the count below zero, or a later opening tag
                // would go unclosed.
                if (open > 0) --open;
            } else {
                ++open;
            }
            i += t;
            continue;
        }
        i += CharLength(rich, i);
        ++seen;
    }
    // A closing tag right after the cut belongs to the shown part.
    while (open > 0 && rich.compare(i, 8, "</color>") == 0) {
        i += 8;
        --open;
    }
    std::string out = rich.substr(0, i);
    // What the shown part opened is closed, so the cut never colours the window.
    for (; open > 0; --open) out += "</color>";
    return out;
}

bool VnEngine::Evaluate(const VnExpr& e, const std::map<std::string, VnValue>& params) {
    using K = VnExpr::KIND;
    switch (e.m_kind) {
        case K::LITERAL:
        case K::PARAM:
            return EvalValue(e, params).Truthy();
        case K::NOT:
            // A missing operand counts as false, so NOT without one is true, while AND and OR
            // lacking either side are false.
            return !(e.m_a && Evaluate(*e.m_a, params));
        case K::AND:
            return e.m_a && e.m_b && Evaluate(*e.m_a, params) && Evaluate(*e.m_b, params);
        case K::OR:
            return e.m_a && e.m_b && (Evaluate(*e.m_a, params) || Evaluate(*e.m_b, params));
        default:
            break;
    }
    // Only the comparisons get this far, and they need both sides.
    if (!e.m_a || !e.m_b) return false;
    bool ok = false;
    const int c = Compare(EvalValue(*e.m_a, params), EvalValue(*e.m_b, params), ok);
    switch (e.m_kind) {
        case K::EQ:
            return c == 0;
        case K::NE:
            return c != 0;
        case K::LT:
            return c < 0;
        case K::LE:
            return c <= 0;
        case K::GT:
            return c > 0;
        case K::GE:
            return c >= 0;
        default:
            return false;
    }
}

void VnEngine::RegisterCommand(const std::string& name, CommandFn fn, std::string default3,
                               std::string default4) {
    commands_[name] = Command{std::move(fn), std::move(default3), std::move(default4)};
}

// An empty argument means "use the registered default", so a command with a non-empty default
// cannot be handed an empty text. False means only that the name is unknown.
bool VnEngine::CallCommand(const std::string& name, std::string arg3, std::string arg4) {
    auto it = commands_.find(name);
    if (it == commands_.end()) return false;
    if (arg3.empty()) arg3 = it->second.default3;
    if (arg4.empty()) arg4 = it->second.default4;
    const CommandFn fn = it->second.fn;  // the command may register others
    if (fn) fn(arg3, arg4);
    return true;
}

// Skipping needs the player's setting, a scene that the jump hook called read, and no stop since
// the last jump. Without a hook sceneRead_ stays false and nothing is skipped.
bool VnEngine::IsSkipping() const {
    return config_.m_bSkip && sceneRead_ && !skipStopped_;
}

const VnValue* VnEngine::GetParam(const std::string& name) const {
    auto it = params_.find(name);
    return it == params_.end() ? nullptr : &it->second;
}

void VnEngine::Report(const std::string& message) {
    // The whole message is the key for repeats, so the same fault on two scenario lines is
    // reported twice, but a looping scene does not flood the sink.
    if (!reported_.insert(message).second) return;
    if (errorSink_) {
        errorSink_(message);
    } else {
        Diagnostics::Print(message);
    }
}

std::string VnEngine::GetLocation() const {
    if (!scene_ || state_ == STATE::IDLE) return "";
    return scene_->m_loc.file + ":" + std::to_string(line_);
}

std::string VnEngine::GetVisibleText() const {
    return VisiblePrefix(text_, revealed_);
}

std::string VnEngine::Interpolate(const VnText& text, bool forDisplay) const {
    std::string out;
    for (const auto& part : text) {
        if (!part.m_isParam) {
            out += part.m_text;
            continue;
        }
        // A parameter that was never set leaves nothing in the text.
        auto it = params_.find(part.m_text);
        const std::string value = it == params_.end() ? "" : it->second.AsText();
        // A parameter may hold what the player typed (their name): never markup, unless the
        // game marked it as its own coloured text.
        out += forDisplay && !richParams_.count(part.m_text) ? RichText::Escape(value) : value;
    }
    return out;
}

void VnEngine::Stop() {
    // BOOT must survive a stop, because Update still has to wait for the library. Background,
    // characters, music and parameters are left as they are.
    if (state_ != STATE::BOOT) state_ = STATE::IDLE;
    pendingJump_.clear();
    scene_.reset();
    pc_ = 0;
    choices_.clear();
    choiceTargets_.clear();
    speaker_.clear();
    text_.clear();
    totalChars_ = revealed_ = 0;
}

void VnEngine::JumpToLabel(const std::string& label) {
    // Only a jump from outside empties the backlog; a JUMP inside a scene goes straight to DoJump
    // and keeps it.
    backlog_.clear();
    if (state_ == STATE::BOOT) {
        // Asked before the sheets are in: play it as soon as they are.
        pendingJump_ = label;
        return;
    }
    DoJump(label);
}

void VnEngine::DoJump(const std::string& label) {
    std::shared_ptr<const VnScene> scene = library_ ? library_->Find(label) : nullptr;
    if (!scene) {
        // Never wait for a scene that is not there: say so once and end, so the caller goes on.
        const bool broken = library_ && library_->IsBroken(label);
        Report(broken ? "the scene \"" + label +
                            "\" has faults and is not played (see the scenario faults)"
                      : "no scene has the label \"" + label + "\"; it ends at once");
        label_ = label;
        Stop();
        return;
    }
    scene_ = std::move(scene);
    label_ = label;
    pc_ = 0;
    line_ = scene_->m_loc.line;
    // A skip that was halted at the last message may start again in the new scene.
    skipStopped_ = false;
    choices_.clear();
    choiceTargets_.clear();
    state_ = STATE::RUNNING;
    sceneRead_ = jumpHook_ ? jumpHook_(label) : false;
}

// The first tap completes a message that is still being revealed, the next one moves on. Resetting
// the counter gives auto mode its full wait from the moment the text is complete.
void VnEngine::Tap() {
    if (state_ != STATE::MESSAGE) return;
    if (!IsRevealComplete()) {
        revealed_ = totalChars_;
        waitCounter_ = 0;
        return;
    }
    Advance();
}

bool VnEngine::Choose(size_t i) {
    if (state_ != STATE::SELECT || i >= choices_.size()) return false;
    // The chosen text must be logged before choices_ is cleared below.
    backlog_.push_back({"", choices_[i], true});
    while (backlog_.size() > kBacklogMax) backlog_.pop_front();
    // choiceTargets_ runs parallel to choices_, so the same index finds the operation to continue
    // at. The next Update runs it.
    pc_ = static_cast<size_t>(choiceTargets_[i]);
    choices_.clear();
    choiceTargets_.clear();
    state_ = STATE::RUNNING;
    return true;
}

void VnEngine::ShowMessage(const VnOp& op) {
    speaker_ = op.m_hasSpeaker ? Interpolate(op.m_speaker, true) : "";
    text_ = Interpolate(op.m_text, true);
    totalChars_ = CountVisibleChars(text_);
    revealFrames_ = 0;
    revealed_ = config_.m_nTextSpeed <= 0 ? totalChars_ : 0;
    waitCounter_ = 0;
    state_ = STATE::MESSAGE;
    backlog_.push_back({speaker_, text_, false});
    while (backlog_.size() > kBacklogMax) backlog_.pop_front();
    // This has to come before the check below: once the skip is stopped here, IsSkipping is false
    // and the last message is revealed at its normal pace.
    if (lastMessage_ && config_.m_bLastMessageSkipCancel && IsSkipping()) skipStopped_ = true;
    if (IsSkipping()) revealed_ = totalChars_;
}

void VnEngine::Update() {
    if (state_ == STATE::BOOT) {
        // Without a library there is nothing to wait for, and a pending jump then ends in DoJump's
        // report.
        if (library_ != nullptr && !library_->IsLoaded()) return;
        state_ = STATE::IDLE;
        if (pendingJump_.empty()) return;
        // The label is moved out first, because DoJump may call Stop, which clears pendingJump_.
        DoJump(std::exchange(pendingJump_, std::string()));
    }
    // Counted down before the steps run, so an effect of one frame started in this Update stays
    // until the next one.
    if (effectFrames_ > 0 && --effectFrames_ == 0) effect_.clear();
    switch (state_) {
        case STATE::MESSAGE:
            if (IsSkipping()) {
                revealed_ = totalChars_;
                if (++waitCounter_ > config_.m_nSkipPacing) Advance();
            } else if (!IsRevealComplete()) {
                ++revealFrames_;
                // The speed is in characters per 60 updates: at 30, the first update shows 0
                // characters, the second 1 and the tenth 5. Multiplying before dividing keeps slow
                // speeds from rounding to nothing, and 64 bits keep the product from overflowing.
                const int64_t n = static_cast<int64_t>(revealFrames_) * config_.m_nTextSpeed / 60;
                revealed_ = n >= totalChars_ ? totalChars_ : static_cast<int32_t>(n);
                waitCounter_ = 0;
            } else if (config_.m_bAuto) {
                // Longer texts stay longer: a base of 60 and 2 per character give 20 characters a
                // wait of 100, and the 101st update advances.
                const int64_t wait =
                    static_cast<int64_t>(config_.m_nAutoBaseFrames) +
                    static_cast<int64_t>(config_.m_nAutoFramesPerChar) * totalChars_;
                if (++waitCounter_ > wait) Advance();
            }
            break;
        case STATE::WAIT:
            if (IsSkipping() || ++waitCounter_ > waitFrames_) Advance();
            break;
        default:
            break;
    }
    // Checked after the switch, so a scene that resumed above, or was started by a jump or a
    // choice, runs in this same Update.
    if (state_ == STATE::RUNNING) RunSteps();
}

void VnEngine::RunSteps() {
    int32_t steps = 0;
    while (state_ == STATE::RUNNING) {
        // Hold the scene: a command may jump elsewhere and drop the engine's own reference.
        const std::shared_ptr<const VnScene> scene = scene_;
        if (!scene || pc_ >= scene->m_ops.size()) {
            Stop();
            return;
        }
        // The count carries on across jumps, so two scenes that jump to each other without a pause
        // are caught too.
        if (++steps > kMaxStepsPerFrame) {
            Report(scene->m_loc.file + ":" + std::to_string(line_) + ": the scene \"" + label_ +
                   "\" loops without showing anything; it is ended");
            Stop();
            return;
        }
        // The position moves on before the operation runs, so a branch, a goto or a jump made by a
        // command can overwrite it and is not stepped past.
        const VnOp& op = scene->m_ops[pc_++];
        line_ = op.m_line;
        using K = VnOp::KIND;
        switch (op.m_kind) {
            case K::MESSAGE:
                ShowMessage(op);
                break;
            case K::CALL: {
                auto it = commands_.find(op.m_name);
                if (it == commands_.end()) {
                    Report(scene->m_loc.file + ":" + std::to_string(op.m_line) +
                           ": unknown command \"" + op.m_name + "\" is skipped");
                    break;
                }
                // Arguments go in raw, without escaping, since they are data for the command and
                // not text for the window.
                CallCommand(op.m_name, op.m_args.size() > 0 ? Interpolate(op.m_args[0], false) : "",
                            op.m_args.size() > 1 ? Interpolate(op.m_args[1], false) : "");
                break;
            }
            case K::BG: {
                const std::string name = Interpolate(op.m_args.at(0), false);
                background_ = name == "off" ? "" : name;
                break;
            }
            case K::CHARA: {
                const std::string name = Interpolate(op.m_args.at(0), false);
                if (name == "off") {
                    characters_.erase(op.m_name);
                } else {
                    characters_[op.m_name] = name;
                }
                break;
            }
            case K::BGM: {
                const std::string name = Interpolate(op.m_args.at(0), false);
                if (name == "off") {
                    bgm_.clear();
                    if (audio_) audio_->StopBgm(op.m_frames);
                } else {
                    // The name is remembered even when no audio is attached.
                    bgm_ = name;
                    if (audio_)
                        audio_->PlayBgm(name, config_.m_fMasterVolume * config_.m_fBgmVolume);
                }
                break;
            }
            case K::SE:
                // Effects and voices are left out while skipping: a burst of them helps no one.
                if (audio_ && !IsSkipping()) {
                    audio_->PlaySe(Interpolate(op.m_args.at(0), false),
                                   config_.m_fMasterVolume * config_.m_fSeVolume);
                }
                break;
            case K::VOICE:
                if (audio_ && !IsSkipping()) {
                    audio_->PlayVoice(Interpolate(op.m_args.at(0), false),
                                      config_.m_fMasterVolume * config_.m_fVoiceVolume);
                }
                break;
            case K::EFFECT:
                if (!IsSkipping()) {
                    effect_ = Interpolate(op.m_args.at(0), false);
                    effectFrames_ = op.m_frames;
                    if (effectFrames_ == 0) effect_.clear();
                }
                break;
            case K::WAIT:
                // While skipping, or with no frames to wait, the scene runs on without a pause.
                if (!IsSkipping() && op.m_frames > 0) {
                    waitFrames_ = op.m_frames;
                    waitCounter_ = 0;
                    state_ = STATE::WAIT;
                }
                break;
            case K::SET:
                // A new value loses the mark of trusted markup, so whatever the parameter holds
                // now is escaped when displayed.
                richParams_.erase(op.m_name);
                params_[op.m_name] = op.m_args.empty()
                                         ? op.m_value
                                         : VnValue::Text(Interpolate(op.m_args[0], false));
                break;
            case K::JUMP:
                // The label lives inside the scene being left; the reference held above keeps it
                // valid while DoJump replaces scene_.
                DoJump(op.m_name);
                break;
            case K::BRANCH_IF_NOT:
                // A missing condition counts as false, so the branch is taken.
                if (!op.m_expr || !Evaluate(*op.m_expr, params_))
                    pc_ = static_cast<size_t>(op.m_target);
                break;
            case K::GOTO:
                pc_ = static_cast<size_t>(op.m_target);
                break;
            case K::SELECT:
                choices_.clear();
                choiceTargets_.clear();
                for (const auto& o : op.m_options) {
                    choices_.push_back(Interpolate(o.m_text, true));
                    choiceTargets_.push_back(o.m_target);
                }
                // A selection without options does not stop the scene, as nobody could answer it.
                if (!choices_.empty()) state_ = STATE::SELECT;
                break;
            case K::END:
                Stop();
                break;
        }
    }
}

void VnEngineComponent::Awake() {
    World& w = GetWorld();
    // The sink keeps a plain reference to the world, so the engine must not report once that world
    // is gone.
    engine_.SetErrorSink([&w](const std::string& m) { w.ReportError(m); });
}

void VnEngineComponent::Update() {
    engine_.Update();
}
