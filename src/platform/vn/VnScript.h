#pragma once
// The scenario language: what a parsed scenario sheet is made of, and the parser that turns the
// text of one file into scenes. The format is described for writers in docs/scenario.md.
//
// A file is parsed line by line into a flat list of operations per scene; blocks (@if, @select)
// are compiled into jumps inside the scene, so the interpreter only ever walks forwards or
// follows a target index. Nothing here knows the game: commands the game offers are called by
// name through @call and checked by whoever knows the names.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A scenario parameter: unset, a truth value, an integer or a text.
struct VnValue {
    std::variant<std::monostate, bool, int32_t, std::string> v;

    VnValue() = default;
    static VnValue Bool(bool b) {
        VnValue x;
        x.v = b;
        return x;
    }
    static VnValue Int(int32_t n) {
        VnValue x;
        x.v = n;
        return x;
    }
    static VnValue Text(std::string s) {
        VnValue x;
        x.v = std::move(s);
        return x;
    }
    bool IsSet() const { return !std::holds_alternative<std::monostate>(v); }
    bool IsText() const { return std::holds_alternative<std::string>(v); }
    // false, 0, "" and unset are false; everything else true.
    bool Truthy() const;
    // Numbers and truth values as a number (true 1); texts that are decimal numbers too; 0
    // otherwise.
    int32_t AsInt() const;
    // What interpolation shows: decimal numbers, "true"/"false", the text, or nothing when unset.
    std::string AsText() const;
};

// Where something is in the scenario sheets.
struct VnLoc {
    std::string file;
    int32_t line = 0;
    std::string ToString() const { return file + ":" + std::to_string(line); }
};

// One fault found while parsing or checking, always with its place.
struct VnError {
    VnLoc loc;
    std::string message;
    std::string ToString() const { return loc.ToString() + ": " + message; }
};

// A condition of @if / @elif.
struct VnExpr {
    enum class KIND : int32_t {
        LITERAL = 0,  // m_value
        PARAM = 1,    // m_name
        NOT = 2,      // m_a
        AND = 3,      // m_a && m_b
        OR = 4,       // m_a || m_b
        EQ = 5,
        NE = 6,
        LT = 7,
        LE = 8,
        GT = 9,
        GE = 10,
    };
    KIND m_kind = KIND::LITERAL;
    VnValue m_value;
    std::string m_name;
    std::unique_ptr<VnExpr> m_a, m_b;
};

// A piece of text: literal runs and parameter references, joined when shown.
struct VnTextPart {
    bool m_isParam = false;
    std::string m_text;  // the literal, or the parameter's name
};
using VnText = std::vector<VnTextPart>;

struct VnOp {
    enum class KIND : int32_t {
        MESSAGE = 0,         // m_speaker, m_text; waits for the reader
        CALL = 1,            // game command m_name with up to two arguments m_args
        BG = 2,              // m_args[0] image or "off", m_frames fade
        CHARA = 3,           // m_name slot, m_args[0] image or "off", m_frames fade
        BGM = 4,             // m_args[0] music or "off", m_frames fade
        SE = 5,              // m_args[0]
        VOICE = 6,           // m_args[0]
        EFFECT = 7,          // m_args[0] effect name, m_frames
        WAIT = 8,            // m_frames
        SET = 9,             // m_name = m_value (m_args[0] when it is a text with parameters)
        JUMP = 10,           // m_name: another scene's label
        BRANCH_IF_NOT = 11,  // when m_expr is false, go to m_target
        GOTO = 12,           // go to m_target
        SELECT = 13,         // m_options; waits for a choice
        END = 14,
    };
    KIND m_kind = KIND::END;
    int32_t m_line = 0;
    std::string m_name;
    VnText m_speaker;
    bool m_hasSpeaker = false;
    VnText m_text;
    std::vector<VnText> m_args;
    int32_t m_frames = 0;
    VnValue m_value;
    std::shared_ptr<const VnExpr> m_expr;
    int32_t m_target = 0;
    struct Option {
        VnText m_text;
        int32_t m_target = 0;
        int32_t m_line = 0;
        int32_t m_end = 0;  // index one past the option's own operations
    };
    std::vector<Option> m_options;
};

struct VnScene {
    std::string m_label;
    VnLoc m_loc;
    std::vector<VnOp> m_ops;
};

// What one file holds: its scenes in order and the faults of the text.
struct VnParseResult {
    std::vector<VnScene> m_scenes;
    std::vector<VnError> m_errors;
    // Labels of scenes that had a fault: they are left out of m_scenes, so a broken scene never
    // plays half-way, while the file's sound scenes still do.
    std::vector<std::string> m_brokenLabels;
};

class VnParser {
  public:
    // Parses the text of one scenario file. Never throws and never reads past the text, whatever
    // bytes it is given; `file` is only used to name the places of faults.
    static VnParseResult Parse(const std::string& file, std::string_view text);

    // The built-in effect names of @effect.
    static bool IsKnownEffect(std::string_view name);
    // The character slots of @chara.
    static bool IsKnownSlot(std::string_view name);

    static constexpr int32_t kMaxLineBytes = 16 * 1024;
    static constexpr int32_t kMaxFrames = 60 * 60 * 10;  // ten minutes: longer is a typo
};
