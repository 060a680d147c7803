/*
 * Turns the text of a scenario sheet into scenes, each a flat list of steps closed by an END step.
 * Parse builds a FileParser, whose Run cuts the text into lines and sends them to Label, Command
 * or FinishMessage; these append steps to the open scene_, and CloseScene files it as playable or,
 * after a fault, as a broken label. Branches and choices become jumps between step indices, filled
 * in later through the blocks_ stack. ParseText splits messages and arguments into literal and
 * parameter pieces, and ExprParser builds a tree from a condition.
 */
#include "platform/vn/VnScript.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <set>

#include "platform/engine/Utf8.h"

// Non-empty text counts as true, so "0" and "false" held as text are true. A value holding none of
// the three types is false.
bool VnValue::Truthy() const {
    if (const auto* b = std::get_if<bool>(&v)) return *b;
    if (const auto* n = std::get_if<int32_t>(&v)) return *n != 0;
    if (const auto* s = std::get_if<std::string>(&v)) return !s->empty();
    return false;
}

// Text counts as a number only when the whole of it is one: "12" gives 12, while "12a", " 12" and
// a number too large for int32_t give 0.
int32_t VnValue::AsInt() const {
    if (const auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    if (const auto* n = std::get_if<int32_t>(&v)) return *n;
    if (const auto* s = std::get_if<std::string>(&v)) {
        int32_t out = 0;
        const char* end = s->data() + s->size();
        auto [p, ec] = std::from_chars(s->data(), end, out);
        if (ec == std::errc() && p == end) return out;
    }
    return 0;
}

std::string VnValue::AsText() const {
    if (const auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (const auto* n = std::get_if<int32_t>(&v)) return std::to_string(*n);
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    return "";
}

namespace {

// The @effect fault in Command spells these names out again, so a new effect needs a change there
// as well as in the array size.
constexpr std::array<std::string_view, 6> kEffects = {"shake",    "flash",  "whiteout",
                                                      "blackout", "fadein", "rain"};
// Repeated in the wording of the @chara fault.
constexpr std::array<std::string_view, 3> kSlots = {"left", "center", "right"};

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// The carriage return is dropped only at the tail, so sheets with Windows line ends parse like the
// others. The result is a view and lives no longer than the text it came from.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && (IsSpace(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Plain ASCII ranges: the answer does not depend on the locale, and the bytes of multi-byte UTF-8
// characters are refused.
bool IsIdentStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsIdentChar(char c) {
    return IsIdentStart(c) || (c >= '0' && c <= '9');
}

bool IsIdent(std::string_view s) {
    if (s.empty() || !IsIdentStart(s.front())) return false;
    return std::all_of(s.begin(), s.end(), IsIdentChar);
}

// The whole text must be a number that fits int32_t; from_chars takes a leading minus but no plus
// and no spaces. For "12x" this returns false although out already holds 12, so callers must not
// use out after a failure.
bool ParseInt(std::string_view s, int32_t& out) {
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e;
}

// Text with parameters and escapes: "{Name}" is a parameter, "\{" a brace, "\n" a line break.
bool ParseText(std::string_view s, VnText& out, std::string& why) {
    // After a failure out may still hold the pieces read so far, so callers must drop it.
    out.clear();
    std::string run;
    // Empty runs are not stored: "{A}{B}" gives two pieces and an empty text gives none. The
    // clear() makes the string usable again after the move.
    auto flush = [&] {
        if (!run.empty()) out.push_back({false, std::move(run)});
        run.clear();
    };
    // Going byte by byte is enough for UTF-8, as no byte of a multi-byte character equals an ASCII
    // mark. "Hi {Name}!" becomes the literal "Hi ", the parameter Name and the literal "!".
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\\') {
            if (i + 1 >= s.size()) {
                why = "a backslash at the end of the text escapes nothing";
                return false;
            }
            const char n = s[++i];
            // Only "n" has a meaning of its own after a backslash; any other character stands for
            // itself, the backslash included.
            run += (n == 'n') ? '\n' : n;
        } else if (c == '{') {
            // The first closing brace ends the name, since escapes do not work inside it; a
            // backslash there fails the name check.
            const size_t close = s.find('}', i + 1);
            if (close == std::string_view::npos) {
                why = "\"{\" without \"}\" (write \\{ for a brace)";
                return false;
            }
            const std::string_view name = s.substr(i + 1, close - i - 1);
            if (!IsIdent(name)) {
                why = "\"{" + std::string(name) +
                      "}\" is not a parameter name (letters, digits and _)";
                return false;
            }
            // The literal text read so far has to be stored before the parameter to keep the
            // pieces in order.
            flush();
            out.push_back({true, std::string(name)});
            i = close;
        } else if (c == '}') {
            why = "\"}\" without \"{\" (write \\} for a brace)";
            return false;
        } else {
            run += c;
        }
    }
    flush();
    return true;
}

// Command words: spaces separate, double quotes group (\" inside), escapes are kept for ParseText.
bool SplitWords(std::string_view s, std::vector<std::string>& words, std::string& why) {
    words.clear();
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsSpace(s[i])) ++i;
        if (i >= s.size()) break;
        std::string w;
        if (s[i] == '"') {
            ++i;
            bool closed = false;
            while (i < s.size()) {
                // Both characters are copied, so an escaped quote does not end the argument here
                // and still reaches ParseText with its backslash.
                if (s[i] == '\\' && i + 1 < s.size()) {
                    w += s[i];
                    w += s[i + 1];
                    i += 2;
                } else if (s[i] == '"') {
                    ++i;
                    closed = true;
                    break;
                } else {
                    w += s[i++];
                }
            }
            if (!closed) {
                why = "a quoted argument is not closed";
                return false;
            }
            // Refuses "a"b instead of splitting it silently into two words.
            if (i < s.size() && !IsSpace(s[i])) {
                why = "a quoted argument must be followed by a space";
                return false;
            }
        } else {
            while (i < s.size() && !IsSpace(s[i])) {
                if (s[i] == '\\' && i + 1 < s.size()) {
                    w += s[i];
                    w += s[i + 1];
                    i += 2;
                } else {
                    w += s[i++];
                }
            }
        }
        // Two quotes with nothing between them store an empty word, so an argument can be given as
        // empty on purpose.
        words.push_back(std::move(w));
    }
    return true;
}

// ---- conditions

class ExprParser {
  public:
    // Parses by recursive descent from the loosest operator to the tightest: Or calls And, then
    // Not, Compare and Atom. The condition is only viewed, so its text must outlive the parser.
    explicit ExprParser(std::string_view s) : s_(s) {}

    // Meant for one call per object, because the position and the reason stay behind. Text left
    // over is a fault, so "a == 1 == 2" is refused rather than cut off after the first comparison.
    std::unique_ptr<VnExpr> ParseAll(std::string& why) {
        auto e = Or(0);
        if (!e) {
            why = why_;
            return nullptr;
        }
        Skip();
        if (pos_ < s_.size()) {
            why = "unexpected \"" + std::string(s_.substr(pos_)) + "\" in the condition";
            return nullptr;
        }
        return e;
    }

  private:
    std::string_view s_;
    size_t pos_ = 0;
    std::string why_;
    // Each "(" and each "!" adds a level, which bounds the recursion: 64 nested parentheses still
    // parse and the 65th fails.
    static constexpr int kMaxDepth = 64;

    void Skip() {
        while (pos_ < s_.size() && IsSpace(s_[pos_])) ++pos_;
    }
    // Spaces are skipped even when the token does not match, which is harmless because the next
    // read skips them anyway.
    bool Eat(std::string_view tok) {
        Skip();
        if (s_.substr(pos_, tok.size()) == tok) {
            pos_ += tok.size();
            return true;
        }
        return false;
    }
    // Returns null so that a rule can end with it directly. Callers pass the null up to ParseAll,
    // which hands out the first reason recorded.
    std::unique_ptr<VnExpr> Fail(std::string why) {
        if (why_.empty()) why_ = std::move(why);
        return nullptr;
    }
    // The node takes ownership of both operands; for NOT the second one is null.
    static std::unique_ptr<VnExpr> Bin(VnExpr::KIND k, std::unique_ptr<VnExpr> a,
                                       std::unique_ptr<VnExpr> b) {
        auto e = std::make_unique<VnExpr>();
        e->m_kind = k;
        e->m_a = std::move(a);
        e->m_b = std::move(b);
        return e;
    }
    // A loop rather than recursion, so chains lean left: a || b || c becomes (a || b) || c. The
    // operands come from And, which makes a || b && c mean a || (b && c).
    std::unique_ptr<VnExpr> Or(int depth) {
        auto a = And(depth);
        while (a && Eat("||")) {
            auto b = And(depth);
            if (!b) return nullptr;
            a = Bin(VnExpr::KIND::OR, std::move(a), std::move(b));
        }
        return a;
    }
    std::unique_ptr<VnExpr> And(int depth) {
        auto a = Not(depth);
        while (a && Eat("&&")) {
            auto b = Not(depth);
            if (!b) return nullptr;
            a = Bin(VnExpr::KIND::AND, std::move(a), std::move(b));
        }
        return a;
    }
    // The "!" takes the whole comparison that follows, not just the next atom: !a == 1 means !(a
    // == 1).
    std::unique_ptr<VnExpr> Not(int depth) {
        if (depth > kMaxDepth) return Fail("the condition nests too deep");
        Skip();
        if (pos_ < s_.size() && s_[pos_] == '!' && s_.substr(pos_, 2) != "!=") {
            ++pos_;
            auto a = Not(depth + 1);
            if (!a) return nullptr;
            return Bin(VnExpr::KIND::NOT, std::move(a), nullptr);
        }
        return Compare(depth);
    }
    // Reads one comparison at most; comparing its result again needs parentheses. An atom with no
    // operator after it is returned unwrapped, so a parameter name alone is a complete condition.
    std::unique_ptr<VnExpr> Compare(int depth) {
        auto a = Atom(depth);
        if (!a) return nullptr;
        // Tried in this order, so the two-character operators must come before "<" and ">".
        // Otherwise "<=" would be taken as "<" and the "=" left behind would be refused as an
        // operand.
        static constexpr std::pair<std::string_view, VnExpr::KIND> kOps[] = {
            {"==", VnExpr::KIND::EQ}, {"!=", VnExpr::KIND::NE}, {"<=", VnExpr::KIND::LE},
            {">=", VnExpr::KIND::GE}, {"<", VnExpr::KIND::LT},  {">", VnExpr::KIND::GT},
        };
        for (const auto& [tok, kind] : kOps) {
            if (Eat(tok)) {
                auto b = Atom(depth);
                if (!b) return nullptr;
                return Bin(kind, std::move(a), std::move(b));
            }
        }
        return a;
    }
    std::unique_ptr<VnExpr> Atom(int depth) {
        if (depth > kMaxDepth) return Fail("the condition nests too deep");
        Skip();
        if (pos_ >= s_.size()) return Fail("the condition ends too early");
        auto e = std::make_unique<VnExpr>();
        const char c = s_[pos_];
        if (c == '(') {
            ++pos_;
            auto inner = Or(depth + 1);
            if (!inner) return nullptr;
            if (!Eat(")")) return Fail("\"(\" without \")\" in the condition");
            // Parentheses only steer the grouping and leave no node of their own in the tree.
            return inner;
        }
        if (c == '"') {
            std::string text;
            ++pos_;
            while (pos_ < s_.size() && s_[pos_] != '"') {
                // Drops the backslash and keeps the character after it, so an escaped quote does
                // not end the text.
                if (s_[pos_] == '\\' && pos_ + 1 < s_.size()) ++pos_;
                text += s_[pos_++];
            }
            if (pos_ >= s_.size()) return Fail("a quoted text in the condition is not closed");
            ++pos_;
            e->m_value = VnValue::Text(std::move(text));
            return e;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            // A minus belongs to the number, as conditions have no arithmetic. A lone "-" and
            // 2147483648, which is past the int32_t range, are both refused by ParseInt.
            size_t end = pos_ + 1;
            while (end < s_.size() && s_[end] >= '0' && s_[end] <= '9') ++end;
            int32_t n = 0;
            if (!ParseInt(s_.substr(pos_, end - pos_), n)) {
                return Fail("\"" + std::string(s_.substr(pos_, end - pos_)) + "\" is not a number");
            }
            pos_ = end;
            e->m_value = VnValue::Int(n);
            return e;
        }
        if (IsIdentStart(c)) {
            size_t end = pos_;
            while (end < s_.size() && IsIdentChar(s_[end])) ++end;
            const std::string_view word = s_.substr(pos_, end - pos_);
            pos_ = end;
            // Both words are reserved, so a parameter with either name cannot be read in a
            // condition.
            if (word == "true" || word == "false") {
                e->m_value = VnValue::Bool(word == "true");
            } else {
                e->m_kind = VnExpr::KIND::PARAM;
                e->m_name = std::string(word);
            }
            return e;
        }
        return Fail("unexpected \"" + std::string(s_.substr(pos_)) + "\" in the condition");
    }
};

// ---- the file parser

class FileParser {
  public:
    // The file name is held by reference and the text as a view, so both must outlive the parser.
    // It serves a single Run, which moves the result out.
    FileParser(const std::string& file, std::string_view text) : file_(file), text_(text) {}

    VnParseResult Run() {
        // A UTF-8 byte order mark would otherwise hide the "*" or "@" that starts the first line.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);
        size_t pos = 0;
        int32_t lineNo = 0;
        std::string pending;  // a text line continued with a trailing backslash
        int32_t pendingLine = 0;
        // The "<=" gives a last line without a line break its turn. A text that ends with a break
        // yields one more, empty line, which also closes a message still being continued.
        while (pos <= text_.size()) {
            size_t nl = text_.find('\n', pos);
            if (nl == std::string_view::npos) nl = text_.size();
            std::string_view raw = text_.substr(pos, nl - pos);
            pos = nl + 1;
            ++lineNo;
            // Measured before trimming, so spaces and comment lines count too. The line is
            // dropped, and Error marks the scene it stands in as broken.
            if (raw.size() > static_cast<size_t>(VnParser::kMaxLineBytes)) {
                Error(lineNo, "the line is longer than " + std::to_string(VnParser::kMaxLineBytes) +
                                  " bytes");
                continue;
            }
            if (!Utf8::IsValid(raw)) {
                Error(lineNo, "the line is not valid UTF-8 (save the file as UTF-8)");
                continue;
            }
            std::string_view line = Trim(raw);
            // The line number is the surer mark of an open message, because a first line made of a
            // lone backslash leaves the text empty. While a message is open, lines starting with
            // "#", "@" or "*" are joined as text too.
            if (!pending.empty() || pendingLine != 0) {
                // A continued message: every following non-empty line joins it with a break.
                if (line.empty()) {
                    FinishMessage(pendingLine, pending);
                    pending.clear();
                    pendingLine = 0;
                    continue;
                }
                // Adds a backslash and an "n" rather than a real break, because the joined text
                // still has to pass through ParseText. "A\" followed by "B" is stored as A\nB.
                pending += "\\n";
                if (EndsWithContinuation(line)) {
                    pending += line.substr(0, line.size() - 1);
                    continue;
                }
                pending += line;
                FinishMessage(pendingLine, pending);
                pending.clear();
                pendingLine = 0;
                continue;
            }
            if (line.empty() || line.front() == '#') continue;
            if (line.front() == '*') {
                Label(lineNo, Trim(line.substr(1)));
            } else if (line.front() == '@') {
                Command(lineNo, line.substr(1));
            } else if (EndsWithContinuation(line)) {
                pending = std::string(line.substr(0, line.size() - 1));
                pendingLine = lineNo;
            } else {
                FinishMessage(lineNo, std::string(line));
            }
        }
        // Finishes a message whose last line still asked for more when the text ran out. It must
        // come before CloseScene to land in the last scene.
        if (pendingLine != 0) FinishMessage(pendingLine, pending);
        CloseScene(lineNo);
        return std::move(result_);
    }

  private:
    // An open @if or @select. It refers to steps by index, because m_ops moves its steps when it
    // grows and a pointer would go stale.
    struct Block {
        bool isSelect = false;
        int32_t line = 0;
        int32_t branch = -1;  // BRANCH_IF_NOT waiting for its target
        bool sawElse = false;
        // Index of the SELECT step that collects the options.
        int32_t select = -1;
        // The GOTO steps that end finished branches or options. They get their target, the step
        // after the block, only when the block closes.
        std::vector<int32_t> gotos;
    };

    const std::string& file_;
    std::string_view text_;
    VnParseResult result_;
    // Covers this file alone; labels shared between files are caught in VnLibrary::AddFile.
    std::set<std::string> labels_;
    bool inScene_ = false;
    bool sceneBroken_ = false;
    bool reportedOutside_ = false;
    VnScene scene_;
    std::vector<Block> blocks_;

    static bool EndsWithContinuation(std::string_view line) {
        // An odd number of trailing backslashes: the last one is not itself escaped.
        size_t n = 0;
        while (n < line.size() && line[line.size() - 1 - n] == '\\') ++n;
        return n % 2 == 1;
    }

    // Parsing goes on after a fault, so one run can report several. A fault inside a scene keeps
    // that whole scene from being played, while one outside only adds its message.
    void Error(int32_t line, std::string message) {
        result_.m_errors.push_back({{file_, line}, std::move(message)});
        if (inScene_) sceneBroken_ = true;
    }

    // The index the next step will get. A target set to this value points at whatever is added
    // next.
    int32_t Here() const { return static_cast<int32_t>(scene_.m_ops.size()); }

    // The reference holds only until another step is added, since that may move the list.
    VnOp& Emit(VnOp::KIND kind, int32_t line) {
        VnOp op;
        op.m_kind = kind;
        op.m_line = line;
        scene_.m_ops.push_back(std::move(op));
        return scene_.m_ops.back();
    }

    // Lines outside a scene are all dropped, but just the first is reported, so a sheet without
    // labels does not give a fault per line.
    bool NeedScene(int32_t line) {
        if (inScene_) return true;
        if (!reportedOutside_) {
            Error(line,
                  "text or a command before the first label (a scene starts with \"*label\")");
            reportedOutside_ = true;
        }
        return false;
    }

    void CloseScene(int32_t lastLine) {
        if (!inScene_) return;
        // Runs while inScene_ is still set, so a block left open marks this scene as broken.
        for (const Block& b : blocks_) {
            Error(b.line, b.isSelect ? "@select is never closed with @endselect"
                                     : "@if is never closed with @endif");
        }
        (void)lastLine;
        blocks_.clear();
        // Added even after an explicit @end, because an @endif or @endselect on the scene's last
        // line aims its jumps at this index and a step must exist there.
        Emit(VnOp::KIND::END, lastLine);
        if (sceneBroken_) {
            result_.m_brokenLabels.push_back(scene_.m_label);
        } else {
            result_.m_scenes.push_back(std::move(scene_));
        }
        scene_ = VnScene();
        inScene_ = false;
        sceneBroken_ = false;
    }

    void Label(int32_t line, std::string_view label) {
        // Closing comes first, so a fault in the new label line is not charged to the scene before
        // it. After an empty label no scene is open, and the lines up to the next label are
        // dropped.
        CloseScene(line - 1);
        if (label.empty()) {
            Error(line, "a label line needs a label after \"*\"");
            return;
        }
        inScene_ = true;
        scene_.m_label = std::string(label);
        scene_.m_loc = {file_, line};
        // The new scene is already open here, so it is the second use of the label that becomes
        // broken; the first scene is not touched.
        if (!labels_.insert(scene_.m_label).second) {
            Error(line, "the label \"" + scene_.m_label + "\" is used twice in this file");
        }
    }

    // The line number is that of the message's first line, also when the text was joined from
    // several. A line that should start with a literal 【 can put a backslash before it, which
    // ParseText removes.
    void FinishMessage(int32_t line, const std::string& text) {
        if (!NeedScene(line)) return;
        if (InSelectBeforeOption(line)) return;
        std::string_view s = text;
        VnOp op;
        op.m_kind = VnOp::KIND::MESSAGE;
        op.m_line = line;
        std::string why;
        static constexpr std::string_view kOpen = "【";
        static constexpr std::string_view kClose = "】";
        // The brackets take several bytes each in UTF-8, so their lengths come from size() rather
        // than being counted as one.
        if (s.substr(0, kOpen.size()) == kOpen) {
            const size_t close = s.find(kClose);
            if (close == std::string_view::npos) {
                Error(line, "the speaker's name is opened with 【 but not closed with 】");
                return;
            }
            if (!ParseText(Trim(s.substr(kOpen.size(), close - kOpen.size())), op.m_speaker, why)) {
                Error(line, "speaker: " + why);
                return;
            }
            // Set for an empty 【】 as well, which tells an empty name apart from a line without
            // one.
            op.m_hasSpeaker = true;
            s = Trim(s.substr(close + kClose.size()));
        }
        if (!ParseText(s, op.m_text, why)) {
            Error(line, why);
            return;
        }
        scene_.m_ops.push_back(std::move(op));
    }

    // Only @option, comments and blank lines may stand between @select and its first option.
    bool InSelectBeforeOption(int32_t line) {
        // Looks only at the innermost block. Once an @option exists, other lines belong to that
        // option and are let through.
        if (blocks_.empty() || !blocks_.back().isSelect) return false;
        if (!scene_.m_ops[static_cast<size_t>(blocks_.back().select)].m_options.empty())
            return false;
        Error(line, "only @option may follow @select");
        return true;
    }

    bool ParseArgText(int32_t line, const std::string& word, VnText& out) {
        std::string why;
        if (!ParseText(word, out, why)) {
            Error(line, why);
            return false;
        }
        return true;
    }

    bool ParseFrames(int32_t line, const std::string& word, int32_t& out, const char* what) {
        // A failed check may leave a value in out; callers drop the unfinished step in that case.
        if (!ParseInt(word, out) || out < 0 || out > VnParser::kMaxFrames) {
            Error(line, std::string(what) + " must be a number of frames from 0 to " +
                            std::to_string(VnParser::kMaxFrames) + ", not \"" + word + "\"");
            return false;
        }
        return true;
    }

    bool CountArgs(int32_t line, const std::string& cmd, const std::vector<std::string>& w,
                   size_t min, size_t max) {
        // The first word is the command itself, so it is not counted; the list must therefore
        // never be empty.
        const size_t n = w.size() - 1;
        if (n < min || n > max) {
            std::string want = min == max ? std::to_string(min)
                                          : std::to_string(min) + " to " + std::to_string(max);
            Error(line, "@" + cmd + " takes " + want + " argument" +
                            (max == 1 && min == 1 ? "" : "s") + ", not " + std::to_string(n));
            return false;
        }
        return true;
    }

    void Command(int32_t line, std::string_view body) {
        size_t nameEnd = 0;
        while (nameEnd < body.size() && !IsSpace(body[nameEnd])) ++nameEnd;
        const std::string cmd(body.substr(0, nameEnd));
        const std::string_view rest = Trim(body.substr(nameEnd));
        if (!NeedScene(line)) return;
        // These two commands are let through because they deal with an @select without options
        // themselves.
        if (cmd != "option" && cmd != "endselect" && InSelectBeforeOption(line)) return;

        if (cmd == "if" || cmd == "elif") {
            std::string why;
            ExprParser ep(rest);
            if (rest.empty()) {
                Error(line, "@" + cmd + " needs a condition");
                return;
            }
            auto expr = ep.ParseAll(why);
            if (!expr) {
                Error(line, why);
                return;
            }
            if (cmd == "if") {
                Block b;
                b.line = line;
                // Taken before Emit, so it is the index of the branch step itself. Its target
                // stays open until the next @elif, @else or @endif.
                b.branch = Here();
                VnOp& op = Emit(VnOp::KIND::BRANCH_IF_NOT, line);
                op.m_expr = std::move(expr);
                blocks_.push_back(b);
                return;
            }
            if (blocks_.empty() || blocks_.back().isSelect || blocks_.back().sawElse) {
                Error(line, blocks_.empty() || blocks_.back().isSelect ? "@elif without @if"
                                                                       : "@elif after @else");
                return;
            }
            Block& b = blocks_.back();
            // Ends the previous branch with a GOTO past the block, then aims the previous
            // condition at the step after that GOTO. With one message per branch, @if, @elif,
            // @else, @endif give: 0 branch to 3, 1 message, 2 GOTO 7, 3 branch to 6, 4 message, 5
            // GOTO 7, 6 message. The order matters: aimed before the GOTO was added, a false
            // condition would land on it and leave the block.
            b.gotos.push_back(Here());
            Emit(VnOp::KIND::GOTO, line);
            scene_.m_ops[static_cast<size_t>(b.branch)].m_target = Here();
            b.branch = Here();
            VnOp& op = Emit(VnOp::KIND::BRANCH_IF_NOT, line);
            op.m_expr = std::move(expr);
            return;
        }
        if (cmd == "else" || cmd == "endif") {
            if (!rest.empty()) {
                Error(line, "@" + cmd + " takes nothing after it");
                return;
            }
            if (blocks_.empty() || blocks_.back().isSelect) {
                Error(line, "@" + cmd + " without @if");
                return;
            }
            Block& b = blocks_.back();
            if (cmd == "else") {
                if (b.sawElse) {
                    Error(line, "a second @else in the same @if");
                    return;
                }
                b.gotos.push_back(Here());
                Emit(VnOp::KIND::GOTO, line);
                scene_.m_ops[static_cast<size_t>(b.branch)].m_target = Here();
                // No condition waits for a target any more; @endif tests for this.
                b.branch = -1;
                b.sawElse = true;
                return;
            }
            // Without an @else the last condition is still open, and when false it goes to the
            // step after the block.
            if (b.branch >= 0) scene_.m_ops[static_cast<size_t>(b.branch)].m_target = Here();
            for (int32_t g : b.gotos) scene_.m_ops[static_cast<size_t>(g)].m_target = Here();
            blocks_.pop_back();
            return;
        }
        if (cmd == "select") {
            if (!rest.empty()) {
                Error(line, "@select takes nothing after it; each choice is an @option line");
                return;
            }
            Block b;
            b.isSelect = true;
            b.line = line;
            // The options are stored in this step, so its index is kept for the @option and
            // @endselect lines.
            b.select = Here();
            Emit(VnOp::KIND::SELECT, line);
            blocks_.push_back(b);
            return;
        }
        if (cmd == "option") {
            if (blocks_.empty() || !blocks_.back().isSelect) {
                Error(line, blocks_.empty() ? "@option without @select"
                                            : "@option inside an @if: close it first");
                return;
            }
            VnText text;
            if (rest.empty()) {
                Error(line, "@option needs the text of the choice");
                return;
            }
            if (!ParseArgText(line, std::string(rest), text)) return;
            Block& b = blocks_.back();
            auto& options = scene_.m_ops[static_cast<size_t>(b.select)].m_options;
            // A further @option closes the one before it with a GOTO past the block. With one
            // message each, two options give: 0 SELECT, 1 message, 2 GOTO 4, 3 message. The first
            // option then starts at 1 and ends at 2, the second starts at 3 and ends at 4.
            if (!options.empty()) {
                b.gotos.push_back(Here());
                options.back().m_end = Here();
                Emit(VnOp::KIND::GOTO, line);
            }
            // Looked up again because the Emit above may have moved the steps, which leaves the
            // earlier reference dangling.
            auto& opts = scene_.m_ops[static_cast<size_t>(b.select)].m_options;
            opts.push_back({std::move(text), Here(), line, 0});
            return;
        }
        if (cmd == "endselect") {
            if (!rest.empty()) {
                Error(line, "@endselect takes nothing after it");
                return;
            }
            if (blocks_.empty() || !blocks_.back().isSelect) {
                Error(line, blocks_.empty() ? "@endselect without @select"
                                            : "@endselect inside an @if: close it first");
                return;
            }
            Block& b = blocks_.back();
            auto& options = scene_.m_ops[static_cast<size_t>(b.select)].m_options;
            if (options.empty()) {
                Error(line, "@select without any @option");
                // Removed although faulty, so that CloseScene does not report the same block again
                // as never closed.
                blocks_.pop_back();
                return;
            }
            // The last option needs no GOTO: its steps run straight on into what follows the
            // block.
            options.back().m_end = Here();
            for (int32_t g : b.gotos) scene_.m_ops[static_cast<size_t>(g)].m_target = Here();
            blocks_.pop_back();
            return;
        }
        if (cmd == "jump") {
            std::vector<std::string> w;
            std::string why;
            if (!SplitWords(rest, w, why)) {
                Error(line, why);
                return;
            }
            // A label containing spaces has to be quoted to count as one word. Whether the label
            // exists is not checked here, as its scene may stand in another sheet.
            if (w.size() != 1 || w[0].empty()) {
                Error(line, "@jump takes one label");
                return;
            }
            Emit(VnOp::KIND::JUMP, line).m_name = w[0];
            return;
        }

        std::vector<std::string> w;
        std::string why;
        if (!SplitWords(rest, w, why)) {
            Error(line, why);
            return;
        }
        // Puts the command at the front, so w[1] is its first argument in everything below and
        // CountArgs can subtract one.
        w.insert(w.begin(), cmd);

        if (cmd == "end") {
            if (CountArgs(line, cmd, w, 0, 0)) Emit(VnOp::KIND::END, line);
        } else if (cmd == "call") {
            // Checks only the form of the name; commands are registered with the engine, which the
            // parser does not know.
            if (w.size() < 2 || !IsIdent(w[1])) {
                Error(line, "@call needs the name of a command (letters, digits and _)");
                return;
            }
            if (w.size() > 4) {
                Error(line, "@call " + w[1] + " takes at most two arguments, not " +
                                std::to_string(w.size() - 2));
                return;
            }
            VnOp op;
            op.m_kind = VnOp::KIND::CALL;
            op.m_line = line;
            op.m_name = w[1];
            // Arguments left out are not stored, so the number of stored texts tells how many the
            // scenario gave.
            for (size_t i = 2; i < w.size(); ++i) {
                VnText t;
                if (!ParseArgText(line, w[i], t)) return;
                op.m_args.push_back(std::move(t));
            }
            scene_.m_ops.push_back(std::move(op));
        } else if (cmd == "bg" || cmd == "bgm") {
            if (!CountArgs(line, cmd, w, 1, 2)) return;
            VnOp op;
            op.m_kind = cmd == "bg" ? VnOp::KIND::BG : VnOp::KIND::BGM;
            op.m_line = line;
            VnText t;
            // The name may hold parameters, so it is stored as pieces, not as finished text.
            if (!ParseArgText(line, w[1], t)) return;
            op.m_args.push_back(std::move(t));
            // Without a fade argument m_frames keeps the value a new step starts with.
            if (w.size() == 3 && !ParseFrames(line, w[2], op.m_frames, "the fade")) return;
            scene_.m_ops.push_back(std::move(op));
        } else if (cmd == "chara") {
            if (!CountArgs(line, cmd, w, 2, 3)) return;
            if (!VnParser::IsKnownSlot(w[1])) {
                Error(line, "@chara slot \"" + w[1] + "\" is not one of left, center, right");
                return;
            }
            VnOp op;
            op.m_kind = VnOp::KIND::CHARA;
            op.m_line = line;
            op.m_name = w[1];
            VnText t;
            if (!ParseArgText(line, w[2], t)) return;
            op.m_args.push_back(std::move(t));
            if (w.size() == 4 && !ParseFrames(line, w[3], op.m_frames, "the fade")) return;
            scene_.m_ops.push_back(std::move(op));
        } else if (cmd == "se" || cmd == "voice") {
            if (!CountArgs(line, cmd, w, 1, 1)) return;
            VnOp op;
            op.m_kind = cmd == "se" ? VnOp::KIND::SE : VnOp::KIND::VOICE;
            op.m_line = line;
            VnText t;
            if (!ParseArgText(line, w[1], t)) return;
            op.m_args.push_back(std::move(t));
            scene_.m_ops.push_back(std::move(op));
        } else if (cmd == "effect") {
            if (!CountArgs(line, cmd, w, 1, 2)) return;
            // Compared as written, so an effect name cannot come from a parameter.
            if (!VnParser::IsKnownEffect(w[1])) {
                Error(line, "unknown effect \"" + w[1] +
                                "\" (shake, flash, whiteout, blackout, fadein, rain)");
                return;
            }
            VnOp op;
            op.m_kind = VnOp::KIND::EFFECT;
            op.m_line = line;
            // Stored as a single literal piece, in the same form as the arguments of other steps.
            op.m_args.push_back({{false, w[1]}});
            // The length when none is given; ParseFrames replaces it otherwise.
            op.m_frames = 30;
            if (w.size() == 3 && !ParseFrames(line, w[2], op.m_frames, "the length")) return;
            scene_.m_ops.push_back(std::move(op));
        } else if (cmd == "wait") {
            if (!CountArgs(line, cmd, w, 1, 1)) return;
            VnOp op;
            op.m_kind = VnOp::KIND::WAIT;
            op.m_line = line;
            if (!ParseFrames(line, w[1], op.m_frames, "@wait")) return;
            scene_.m_ops.push_back(std::move(op));
        } else if (cmd == "set") {
            if (!CountArgs(line, cmd, w, 2, 2)) return;
            if (!IsIdent(w[1])) {
                Error(line, "\"" + w[1] + "\" is not a parameter name (letters, digits and _)");
                return;
            }
            VnOp op;
            op.m_kind = VnOp::KIND::SET;
            op.m_line = line;
            op.m_name = w[1];
            int32_t n = 0;
            // Booleans and numbers are settled now and go into m_value. Anything else, such as
            // "+5" or "1.5", is text and goes into m_args as pieces, since it may name parameters
            // whose values are unknown while parsing.
            if (w[2] == "true" || w[2] == "false") {
                op.m_value = VnValue::Bool(w[2] == "true");
            } else if (ParseInt(w[2], n)) {
                op.m_value = VnValue::Int(n);
            } else {
                VnText t;
                if (!ParseArgText(line, w[2], t)) return;
                op.m_args.push_back(std::move(t));
            }
            scene_.m_ops.push_back(std::move(op));
        } else if (cmd.empty()) {
            Error(line, "\"@\" without a command name");
        } else {
            Error(line, "unknown command \"@" + cmd + "\"");
        }
    }
};

}  // namespace

bool VnParser::IsKnownEffect(std::string_view name) {
    return std::find(kEffects.begin(), kEffects.end(), name) != kEffects.end();
}

bool VnParser::IsKnownSlot(std::string_view name) {
    return std::find(kSlots.begin(), kSlots.end(), name) != kSlots.end();
}

// The parser only borrows both arguments, which is enough because it is gone before they are.
// Faults come back inside the result, next to the scenes that parsed.
VnParseResult VnParser::Parse(const std::string& file, std::string_view text) {
    FileParser p(file, text);
    return p.Run();
}
