/*
 * Checks the scenario sheets against the labels the game can start, without playing them.
 * GameLabels builds the label list from the catalogue and from names written in the source; Check
 * walks the loaded scenes for faults and then compares both sides. A label without a scene is
 * missing, and a scene that neither a label nor a @jump names is unreachable. Run ties this
 * together for the command line: a fault always fails it, a missing label only when it is
 * required, an unreachable scene never.
 */
#include "novel/ScenarioChecker.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>

#include "data/GameData.h"
#include "data/ScenarioData.h"
#include "definitions/NovelDef.h"
#include "novel/ZnNovelDisp.h"
#include "novel/ZnNovelMain.h"
#include "platform/engine/AssetPath.h"
#include "platform/vn/VnLibrary.h"

namespace {

using NT = NovelDef::NOVEL_TYPE;
using CK = CharaDefine::CHARA_KIND;
using ST = NovelDef::CHARA_SCENARIO_TYPE;

// Numbers go through the conversion of ScenarioData so that labels are spelt as there; the series
// from 21 and 31 use std::to_string.
std::string Two(int32_t n) {
    return ScenarioData::ConvIntToString(n);
}

// These names are what --list-groups prints and --strict-groups reads: after a rename, an existing
// group file that uses the old name ends the run with 2.
const char* CharaGroup(CK k) {
    switch (k) {
        case CK::SHIKANO_YUKO:
            return "chara_shikano";
        case CK::SISTER:
            return "chara_sister";
        case CK::BANDO_TUYOSHI:
            return "chara_bandou";
        case CK::AMANO_SHINNICHI:
            return "chara_amano";
        case CK::KAKOGAWA_NOBUO:
            return "chara_kakogawa";
        default:
            return "chara_none";
    }
}

// Whether a literal argument (no parameter in it) is one of the allowed words.
bool IsLiteral(const VnText& t) {
    // Also true for an empty text, so checks that let an empty argument pass test for that
    // separately.
    return std::none_of(t.begin(), t.end(), [](const VnTextPart& p) { return p.m_isParam; });
}
// Meant for texts that passed IsLiteral; otherwise the m_text of a parameter would be mixed into
// the result.
std::string Literal(const VnText& t) {
    std::string s;
    for (const auto& p : t) s += p.m_text;
    return s;
}

// Checks one command call against the game's command table and collects its faults instead of
// stopping at the first. Only an unknown name ends the check early, as there is no table entry to
// compare with. An argument that contains a parameter is not judged, because its value is known
// only in play.
void CheckCall(const VnScene& scene, const VnOp& op, std::vector<std::string>& errors) {
    const auto& table = ZnNovelMain::GetCommandTable();
    auto it = std::find_if(table.begin(), table.end(),
                           [&](const auto& c) { return op.m_name == c.name; });
    const std::string at = scene.m_loc.file + ":" + std::to_string(op.m_line) + ": ";
    if (it == table.end()) {
        errors.push_back(at + "unknown command \"" + op.m_name +
                         "\" (not a scenario command of the game)");
        return;
    }
    auto arg = [&](size_t i) -> const VnText* {
        return i < op.m_args.size() ? &op.m_args[i] : nullptr;
    };
    // A missing, empty or parameterised argument passes; only a written-out value is judged. "12"
    // is accepted, while "-1" and "abc" are reported.
    auto numeric = [&](size_t i, const char* what) {
        const VnText* a = arg(i);
        if (a == nullptr || !IsLiteral(*a) || Literal(*a).empty()) return;
        int32_t n = 0;
        if (!ZnNovelMain::ParseDecimal(Literal(*a), n) || n < 0) {
            errors.push_back(at + op.m_name + ": " + what + " must be a decimal number, not \"" +
                             Literal(*a) + "\"");
        }
    };
    // Same exemptions as numeric. The comparison is exact: with on and off allowed, "On" is
    // reported together with the list "on, off".
    auto words = [&](size_t i, std::initializer_list<const char*> allowed) {
        const VnText* a = arg(i);
        if (a == nullptr || !IsLiteral(*a) || Literal(*a).empty()) return;
        const std::string v = Literal(*a);
        for (const char* w : allowed) {
            if (v == w) return;
        }
        std::string list;
        for (const char* w : allowed) list += (list.empty() ? "" : ", ") + std::string(w);
        errors.push_back(at + op.m_name + ": \"" + v + "\" is not one of " + list);
    };
    // The table's arg3 and arg4 are the first and second argument of the call, at index 0 and 1.
    if (it->arg3Numeric) numeric(0, "the first argument");
    if (it->arg4Numeric) numeric(1, "the second argument");
    const std::string name = op.m_name;
    if (name == "StatusBarMask" || name == "SetKajiEff" || name == "PlayerLightOnOff")
        words(0, {"on", "off"});
    if (name == "SetRoomCondition") {
        words(0, {"火事"});
        words(1, {"on", "off"});
    }
    if (name == "SetSelectKind") {
        const VnText* a = arg(0);
        int32_t n = 0;
        // Stricter than numeric: a missing argument is a fault here. 1 and 19 pass, 0 and 20 are
        // reported, and a parameter is accepted unseen.
        if (a == nullptr ||
            (IsLiteral(*a) && (!ZnNovelMain::ParseDecimal(Literal(*a), n) || n < 1 || n > 19))) {
            errors.push_back(at + "SetSelectKind needs a question number from 1 to 19");
        }
    }
    if (name == "SetSelectAnswer") {
        const VnText* a = arg(0);
        // One of the digits 1 to 4 anywhere in the text is enough: "B2" passes, "5" is reported,
        // and so is a missing or empty argument.
        if (a == nullptr ||
            (IsLiteral(*a) && Literal(*a).find_first_of("1234") == std::string::npos)) {
            errors.push_back(at + "SetSelectAnswer needs an answer 1 to 4");
        }
    }
    // Comes after the value checks, so a call with a wrong value and too many arguments reports
    // both.
    if (static_cast<int32_t>(op.m_args.size()) > it->maxArgs) {
        errors.push_back(at + op.m_name + " takes " +
                         (it->maxArgs == 0   ? std::string("no arguments")
                          : it->maxArgs == 1 ? "one argument"
                                             : "two arguments"));
    }
}

// The name a player who types nothing is given. A sheet that writes it out greets every other
// player by a stranger's name, so characters address the player only through {PlayerCallName}.
// Faltering speech spells the family name in kana with pauses between ("よし、ざわ"): that
// reading is caught as well.
std::vector<std::string> DefaultNameForms() {
    // A newly built GameData supplies the default names, so this check follows when they change
    // there.
    const GameData fresh;
    std::vector<std::string> forms = {fresh.GetPlayerName(), fresh.GetPlayerCallName()};
    // unique removes only neighbouring repeats, hence the sort; if both names are the same, one
    // form remains.
    std::sort(forms.begin(), forms.end());
    forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
    return forms;
}
// Unlike the forms above, this reading is not taken from GameData and has to be changed by hand
// together with the default name.
const char* const kDefaultNameReading = "よしざわ";

// The literal text with the pauses of faltering speech taken out, so that a reading broken up by
// them is found too.
std::string WithoutPauses(const std::string& s) {
    std::string out;
    // Goes byte by byte but drops a pause with all its bytes: "よし、ざ…わ" becomes "よしざわ". In UTF-8 a
    // character cannot match in the middle of another one, so copying single bytes does not break
    // any.
    for (size_t i = 0; i < s.size();) {
        bool pause = false;
        for (const char* p : {"、", "…", "・", "　"}) {
            const size_t n = std::char_traits<char>::length(p);
            // Near the end compare takes only the bytes that are left, so a short rest does not
            // match and is copied.
            if (s.compare(i, n, p) == 0) {
                i += n;
                pause = true;
                break;
            }
        }
        if (pause) continue;
        out += s[i++];
    }
    return out;
}

void CheckDefaultName(const std::string& at, const VnText& text, std::vector<std::string>& errors) {
    // Built at the first call and kept, since this function runs for every text of every scene.
    static const std::vector<std::string> forms = DefaultNameForms();
    const std::string literal = [&] {
        std::string s;
        // A parameter becomes one control character, so the pieces on either side of it cannot
        // join into a name nobody wrote: "よし", a parameter and "ざわ" are not reported.
        for (const auto& p : text) s += p.m_isParam ? std::string("\x01") : p.m_text;
        return s;
    }();
    for (const std::string& form : forms) {
        if (!form.empty() && literal.find(form) != std::string::npos) {
            errors.push_back(
                at + "the default player name \"" + form +
                "\" is written out; address the player through {PlayerCallName} (or {PlayerName})");
            // One fault per text: the return also keeps the kana check from reporting the same
            // text a second time.
            return;
        }
    }
    if (WithoutPauses(literal).find(kDefaultNameReading) != std::string::npos) {
        errors.push_back(at + "the default player name is spelt out in kana (\"" +
                         kDefaultNameReading + "\"); build faltering forms on {PlayerCallName}");
    }
}

// Pictures and sounds are files under the assets folder named by the sheet: a name that climbs
// out of it ("../../x", "/etc/x") would make the game open a file that is not its own.
void CheckResourceName(const VnOp& op, const std::string& at, std::vector<std::string>& errors) {
    using K = VnOp::KIND;
    const char* cmd = op.m_kind == K::BG      ? "@bg"
                      : op.m_kind == K::CHARA ? "@chara"
                      : op.m_kind == K::BGM   ? "@bgm"
                      : op.m_kind == K::SE    ? "@se"
                      : op.m_kind == K::VOICE ? "@voice"
                                              : nullptr;
    // The other kinds of op name no file, and without an argument there is nothing to check.
    if (cmd == nullptr || op.m_args.empty()) return;
    std::string literal;
    bool parameter = false;
    for (const VnTextPart& part : op.m_args[0]) {
        if (part.m_isParam) {
            parameter = true;
            // The fixed part around a parameter still counts: "room_{N}" is judged as "room_x",
            // "../{N}" as "../x".
            literal += "x";  // a parameter's value is checked where it is used
        } else {
            literal += part.m_text;
        }
    }
    if (literal == "off" && !parameter) return;
    if (!AssetPath::IsSafe(literal)) {
        errors.push_back(at + cmd + " names \"" + literal +
                         "\", which is not a path inside the assets folder (plain names joined by "
                         "/, no .. and no leading /)");
    }
}

}  // namespace

// Returns each label once, in the order in which the groups are added here. The number ranges
// repeat what the game can start and must be kept in step with it: a scene whose label is left out
// is reported as unreachable unless a @jump names it.
std::vector<ScenarioLabel> ScenarioChecker::GameLabels(const std::string& sourceDir) {
    std::vector<ScenarioLabel> out;
    std::set<std::string> seen;
    auto add = [&](const std::string& group, const std::string& label) {
        // insert().second is false for a repeat, so a label stays in the group that added it
        // first. Names found in the source come last and reach "literal" only when no other group
        // has them. An empty label is dropped too.
        if (label.empty() || !seen.insert(label).second) return;
        out.push_back({group, label});
    };
    add("system", NovelDef::HANYOU_LABEL);
    for (int32_t n = 0; n < NovelDef::OPENING_LABEL_NUM; ++n)
        add("opening", NovelDef::GetNovelLavel(NT::OPENING, n));
    for (int32_t n = 0; n <= 6; ++n) add("etc", NovelDef::GetNovelLavel(NT::ETC, n));
    for (int32_t n = 0; n < NovelDef::TUTORIAL_LABEL_NUM; ++n)
        add("tutorial", NovelDef::GetNovelLavel(NT::TUTORIAL, n));
    for (int32_t n = 0; n <= 2; ++n) add("denwa119", NovelDef::GetNovelLavel(NT::DENWA_119, n));
    for (int32_t n = 0; n <= 16; ++n)
        add("battery", NovelDef::GetNovelLavel(NT::BATTERY_ZERO_COMMENT, n));
    for (int32_t n = 0; n <= 3; ++n)
        add("shikano_itai", NovelDef::GetNovelLavel(NT::SHIKANO_ITAI, n));
    for (const char* l : {"鹿野痛がった後に話しかけた１:5905", "鹿野痛がった後に話しかけた２:5906",
                          "鹿野痛がった後に話しかけた３:5907"}) {
        add("shikano_itai", l);
    }
    for (int32_t c = 0; c < 5; ++c) {
        // Runs from "1:51005" for c = 0 to "5:51009" for c = 4. The number is put together as
        // text, so the last part must stay a single digit.
        add("shikano_death", "鹿野死亡後に鹿野に話しかけた" + std::to_string(c + 1) + ":5100" +
                                 std::to_string(c + 5));
    }
    // Relies on the five kinds of CharaGroup having the values 1 to 5; any other value would put
    // its labels under "chara_none".
    for (int32_t k = 1; k <= 5; ++k) {
        const auto kind = static_cast<CK>(k);
        for (int32_t n = 0; n < ScenarioData::TAIHUU_SCENARIO_NUM; ++n) {
            add("taihuu", NovelDef::GetNovelLavel(NT::TAIHUU, n, kind));
        }
        // The fourth fire scene exists for Shikano and Kakogawa only.
        const bool fourth = kind == CK::SHIKANO_YUKO || kind == CK::KAKOGAWA_NOBUO;
        for (int32_t n = 0; n < ScenarioData::KAJI_SCENARIO_NUM + (fourth ? 1 : 0); ++n) {
            add("kaji", NovelDef::GetNovelLavel(NT::KAJI, n, kind));
        }
        const std::string g = CharaGroup(kind);
        for (int32_t i = 0; i < ScenarioData::CHARA_SCENARIO_END_INDEX; ++i) {
            add(g, NovelDef::GetCharaScenarioLabel(ST::MAIN, kind) + Two(i));
            add(g, NovelDef::GetCharaScenarioLabel(ST::SUB, kind) + Two(i));
        }
        for (int32_t i = 0; i < ScenarioData::END_SCENARIO_NUM; ++i) {
            add(g, NovelDef::GetCharaScenarioLabel(ST::END, kind) + Two(i));
        }
        // The conversations after the mother's death (from 21) and Shikano's (from 31).
        for (int32_t i = 0; i < ScenarioData::MOTHER_DEATH_MAIN_SCENARIO_NUM; ++i) {
            add(g, NovelDef::GetCharaScenarioLabel(ST::MAIN, kind) + std::to_string(21 + i));
        }
        // Shikano herself has no conversations after her own death.
        const bool afterShikano = kind != CK::SHIKANO_YUKO;
        for (int32_t i = 0; afterShikano && i < ScenarioData::SHIKANO_DEATH_MAIN_SCENARIO_NUM;
             ++i) {
            add(g, NovelDef::GetCharaScenarioLabel(ST::MAIN, kind) + std::to_string(31 + i));
        }
        // The endings use the same offsets as the conversations: 21 to 23 after the mother's death
        // and 31 to 33 after Shikano's, the latter again not for Shikano herself.
        for (int32_t i = 0; i < 3; ++i) {
            add(g, NovelDef::GetCharaScenarioLabel(ST::END, kind) + std::to_string(21 + i));
            if (afterShikano)
                add(g, NovelDef::GetCharaScenarioLabel(ST::END, kind) + std::to_string(31 + i));
        }
        add(g, NovelDef::GetUtsuScenarioLabel(kind));
    }
    add("taihuu", "鹿野台風のシナリオ4:50004");

    // Labels the game's code starts by name.
    namespace fs = std::filesystem;
    std::error_code ec;
    // Without a source folder the scan is skipped without an error. Scenes that are started only
    // by a name in the code can then show up as unreachable.
    if (!sourceDir.empty() && fs::is_directory(sourceDir, ec)) {
        // Finds calls whose only argument is a string literal; a label passed in a variable is not
        // seen. The text between the quotes is taken as written, with any escapes left in.
        const std::regex literal(R"(StartNovel\(\s*"((?:[^"\\]|\\.)+)\"\s*\))");
        std::vector<fs::path> files;
        // The error_code forms do not throw: a failing step ends the walk, and the files found so
        // far are still read.
        for (fs::recursive_directory_iterator it(sourceDir, ec), end; !ec && it != end;
             it.increment(ec)) {
            const auto ext = it->path().extension();
            if (it->is_regular_file(ec) && (ext == ".cpp" || ext == ".h"))
                files.push_back(it->path());
        }
        // A directory is walked in no fixed order; sorting gives the same label order, and so the
        // same report, on every machine.
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            std::ifstream in(f, std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            // The file is searched as a whole and not line by line, so a call that breaks between
            // the bracket and the label is found as well.
            const std::string text = ss.str();
            for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m) {
                add("literal", (*m)[1].str());
            }
        }
    }
    return out;
}

// Distinct groups in the order of their first label, which is also the order that --list-groups
// prints.
std::vector<std::string> ScenarioChecker::GroupNames(const std::vector<ScenarioLabel>& labels) {
    std::vector<std::string> names;
    for (const auto& l : labels) {
        if (std::find(names.begin(), names.end(), l.m_group) == names.end())
            names.push_back(l.m_group);
    }
    return names;
}

// The library's own loading errors come first, then the faults of each op. Missing and unreachable
// entries are kept apart from the faults, because Run weighs them differently.
ScenarioCheckReport ScenarioChecker::Check(const VnLibrary& lib,
                                           const std::vector<ScenarioLabel>& labels) {
    ScenarioCheckReport r;
    for (const auto& e : lib.GetErrors()) r.m_errors.push_back(e.ToString());
    std::set<std::string> reached;
    for (const auto& l : labels) reached.insert(l.m_label);

    for (const auto& scene : lib.GetScenes()) {
        const std::string file = scene->m_loc.file;
        const auto& ops = scene->m_ops;
        for (const VnOp& op : ops) {
            const std::string at = file + ":" + std::to_string(op.m_line) + ": ";
            // Only calls have a command to check, while the texts below are searched in ops of
            // every kind.
            if (op.m_kind == VnOp::KIND::CALL) CheckCall(*scene, op, r.m_errors);
            CheckDefaultName(at, op.m_speaker, r.m_errors);
            CheckDefaultName(at, op.m_text, r.m_errors);
            for (const VnText& a : op.m_args) CheckDefaultName(at, a, r.m_errors);
            for (const auto& o : op.m_options) {
                CheckDefaultName(file + ":" + std::to_string(o.m_line) + ": ", o.m_text,
                                 r.m_errors);
            }
            // A text stored in a variable could carry the name past the other checks, so it is
            // wrapped as a single literal part and searched in the same way.
            if (op.m_kind == VnOp::KIND::SET && op.m_value.IsText()) {
                CheckDefaultName(at, VnText{VnTextPart{false, op.m_value.AsText()}}, r.m_errors);
            }
            CheckResourceName(op, at, r.m_errors);
            if (op.m_kind == VnOp::KIND::JUMP) {
                // Any @jump marks its target, even one in a scene that is itself out of reach: two
                // scenes that only jump to each other are not reported.
                reached.insert(op.m_name);
                if (!lib.Has(op.m_name))
                    r.m_errors.push_back(at + "@jump to \"" + op.m_name + "\", which has no scene");
            }
            // From here on only @select is handled; a check for other kinds has to stand above
            // this line.
            if (op.m_kind != VnOp::KIND::SELECT) continue;
            if (op.m_options.size() > static_cast<size_t>(ZnNovelDisp::CHOICE_MAX)) {
                r.m_errors.push_back(at + "@select offers " + std::to_string(op.m_options.size()) +
                                     " choices; the screen shows at most " +
                                     std::to_string(ZnNovelDisp::CHOICE_MAX));
            }
            // The outcome of a talk reads the answer: every option must report one.
            for (const auto& o : op.m_options) {
                bool answers = false;
                // The branch of an option covers the ops from m_target up to but not including
                // m_end; the second bound keeps the index inside the scene. One SetSelectAnswer
                // anywhere in that range is enough, whether or not each way through the branch
                // meets it.
                for (int32_t i = o.m_target; i < o.m_end && i < static_cast<int32_t>(ops.size());
                     ++i) {
                    const VnOp& inner = ops[static_cast<size_t>(i)];
                    answers |=
                        inner.m_kind == VnOp::KIND::CALL && inner.m_name == "SetSelectAnswer";
                }
                if (!answers) {
                    r.m_errors.push_back(file + ":" + std::to_string(o.m_line) +
                                         ": this @option never calls SetSelectAnswer, so the game "
                                         "cannot tell which choice was taken");
                }
            }
        }
    }
    for (const auto& l : labels) {
        // A label that the library holds as broken is not counted as missing too; the library's
        // errors were already taken over at the start.
        if (!lib.Has(l.m_label) && !lib.IsBroken(l.m_label)) r.m_missing.push_back(l);
    }
    // Needs a pass of its own: the set is complete only when the jumps of all scenes have been
    // gathered, and a later scene may jump to an earlier one.
    for (const auto& scene : lib.GetScenes()) {
        if (!reached.count(scene->m_label)) {
            r.m_unreachable.push_back(scene->m_loc.ToString() + ": " + scene->m_label);
        }
    }
    return r;
}

// Reads one group per line, with # starting a comment. Returns false and sets why only when the
// file cannot be opened; an empty file is valid and adds no group. Whether the names exist is left
// to Run.
bool ScenarioChecker::ReadGroupList(const std::string& file, std::set<std::string>& groups,
                                    std::string& why) {
    std::ifstream in(file);
    if (!in) {
        why = file + ": cannot be read";
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        // "  kaji # fire" ends up as "kaji", and the \r of Windows line ends goes too. On a blank
        // line the search finds nothing: erase(0, npos) empties the string, and in the next line
        // npos + 1 wraps to 0, which is a valid position even then.
        line.erase(0, line.find_first_not_of(" \t\r"));
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (!line.empty()) groups.insert(line);
    }
    return true;
}

// Returns 0 when the check passes, 1 when it fails, and 2 when the arguments or the group file are
// unusable, so a script can tell bad sheets from a bad call.
int ScenarioChecker::Run(int argc, char** argv, std::ostream& out, std::ostream& err) {
    std::string assets = SHINDO7_DEFAULT_ASSETS_DIR;
    bool strict = false, listGroups = false;
    std::string groupFile;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the following word as the value and moves i past it. When there is none it returns
        // false, so an "--assets" at the very end falls through to the bad-argument message.
        auto value = [&](std::string& dst) {
            if (i + 1 >= argc) return false;
            dst = argv[++i];
            return true;
        };
        if (a == "--check-scenarios") continue;
        if (a == "--strict") {
            strict = true;
        } else if (a == "--list-groups") {
            listGroups = true;
        } else if ((a == "--assets" && value(assets)) ||
                   (a == "--strict-groups" && value(groupFile))) {
            continue;
        } else {
            err << "shindo7: --check-scenarios [--assets DIR] [--strict] [--strict-groups FILE] "
                   "[--list-groups]: bad argument \""
                << a << "\"\n";
            return 2;
        }
    }
    // Expects the sources beside the assets: "/game/assets" leads to "/game/src".
    const std::string sourceDir = (std::filesystem::path(assets).parent_path() / "src").string();
    const std::vector<ScenarioLabel> labels = GameLabels(sourceDir);
    if (listGroups) {
        // The map only counts. Printing goes through GroupNames, because the map itself would put
        // the groups in alphabetical order.
        std::map<std::string, int> counts;
        for (const auto& l : labels) ++counts[l.m_group];
        for (const auto& g : GroupNames(labels)) out << g << " " << counts[g] << "\n";
        return 0;
    }
    std::set<std::string> strictGroups;
    if (!groupFile.empty()) {
        std::string why;
        if (!ReadGroupList(groupFile, strictGroups, why)) {
            err << "shindo7: " << why << "\n";
            return 2;
        }
        const auto known = GroupNames(labels);
        for (const auto& g : strictGroups) {
            // A misspelt group would otherwise require nothing and let the check pass, so it ends
            // the run before any sheet is loaded.
            if (std::find(known.begin(), known.end(), g) == known.end()) {
                err << "shindo7: " << groupFile << ": no label group \"" << g
                    << "\" (see --list-groups)\n";
                return 2;
            }
        }
    }
    VnLibrary lib;
    lib.LoadDirectory(assets + "/scenario");
    const ScenarioCheckReport r = Check(lib, labels);
    for (const auto& e : r.m_errors) out << "error: " << e << "\n";
    int failingMissing = 0;
    for (const auto& m : r.m_missing) {
        // --strict makes every missing label count, the group file only those of its groups. The
        // others are still listed, without the word "required".
        const bool fails = strict || strictGroups.count(m.m_group) > 0;
        failingMissing += fails ? 1 : 0;
        out << (fails ? "missing (required): " : "missing: ") << m.m_group << ": " << m.m_label
            << "\n";
    }
    for (const auto& u : r.m_unreachable) out << "unreachable: " << u << "\n";
    out << lib.GetScenes().size() << " scenes in " << lib.GetFiles().size() << " files; "
        << r.m_errors.size() << " faults, " << r.m_missing.size() << " of " << labels.size()
        << " labels without a scene (" << failingMissing << " required), " << r.m_unreachable.size()
        << " unreachable\n";
    // With no faults and 12 missing labels of which none is required the result is 0; a single
    // fault or required label makes it 1.
    return r.m_errors.empty() && failingMissing == 0 ? 0 : 1;
}
