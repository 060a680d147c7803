#pragma once
// The scenario checker behind `shindo7 --check-scenarios`: every label the game can ask for,
// checked against the scenario sheets, and every sheet checked against the game's commands.
//
// Labels come in groups (the catalogue's categories, each character's conversations, the
// literal labels in the game's code). Missing scenes are always listed; they fail the check
// only with --strict, or with --strict-groups for the groups a list file names, so a group the
// story has finished can never lose a scene again while unwritten ones are still reported.
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

class VnLibrary;

struct ScenarioLabel {
    std::string m_group;
    std::string m_label;
};

struct ScenarioCheckReport {
    std::vector<std::string> m_errors;       // malformed: "file:line: message"
    std::vector<ScenarioLabel> m_missing;    // labels the game asks for without a scene
    std::vector<std::string> m_unreachable;  // "file:line: label" of scenes nothing reaches
};

class ScenarioChecker {
  public:
    // Every label the game can ask for. `sourceDir` (the game's src/ folder, when present) is
    // searched for the literal labels passed to StartNovel; an empty or missing folder adds none.
    static std::vector<ScenarioLabel> GameLabels(const std::string& sourceDir);
    static std::vector<std::string> GroupNames(const std::vector<ScenarioLabel>& labels);
    static ScenarioCheckReport Check(const VnLibrary& lib,
                                     const std::vector<ScenarioLabel>& labels);
    // Reads a list of group names, one a line ('#' comments); false with a reason when unreadable.
    static bool ReadGroupList(const std::string& file, std::set<std::string>& groups,
                              std::string& why);

    // The command line: --check-scenarios [--assets DIR] [--strict] [--strict-groups FILE]
    // [--list-groups]. Returns the process exit code: 0 clean, 1 failed, 2 bad arguments.
    static int Run(int argc, char** argv, std::ostream& out, std::ostream& err);
};
