/*
 * Turns the JSON skill list into checked SkillData records and holds the table the current world
 * uses. LoadFromDir reads the text and passes it to ParseSkillTable, which goes through the whole
 * list and gathers errors instead of stopping at the first bad record. Install puts a finished
 * table into the world part behind Installed(), the same object GetInstalled() hands out. Loading
 * never installs, so a caller must see true from LoadFromDir first: a failed parse can leave a
 * partly filled table.
 */
#include "data/SkillMasterData.h"

#include <set>

#include "data/MasterTableReader.h"
#include "platform/engine/World.h"

namespace {
using T = SkillDefine::SKILL_TYPE;

// The tables of the running game's world (read at its start-up); gone with the world.
SkillMasterData& Installed() {
    return World::CurrentPart<SkillMasterData>(
        "the skill table", [](World&) { return std::make_unique<SkillMasterData>(); });
}
}  // namespace

int32_t SkillData::GetPoint(SkillDefine::SKILL_TYPE t) const {
    switch (t) {
        case T::TYPE_MEDICAL:
            return point_MEDICAL;
        case T::TYPE_FIRST_AID:
            return point_FIRST_AID;
        case T::TYPE_LUCKY:
            return point_LUCKY;
        case T::TYPE_WILLPOWER:
            return point_WILLPOWER;
        case T::TYPE_TECHNOLOGY:
            return point_TECHNOLOGY;
        default:
            return 0;
    }
}

bool SkillMasterData::ParseSkillTable(const std::string& file, const std::string& text,
                                      std::vector<SkillData>& out,
                                      std::vector<std::string>& errors) {
    // The caller's list may already hold errors from elsewhere, so success is judged by growth:
    // with 3 errors on entry, the result is true only if there are still 3 at the end.
    const size_t errorsBefore = errors.size();
    out.clear();
    MasterTableReader table(file, errors);
    const auto list = table.ParseList(text, "skills");
    if (!list) return false;
    std::set<int32_t> seen;
    std::vector<std::pair<size_t, int32_t>>
        needs;  // (index, need_id), checked once every id is known
    for (size_t i = 0; i < list->size(); ++i) {
        MasterRecordReader r((*list)[i], file, "record " + std::to_string(i), errors);
        SkillData s;
        s.id = r.Int("id", 0, SKILL_POINT_LIMIT);
        if (r.IsOk()) table.CheckIdAtIndex(r, s.id, i, seen);
        s.nameText = r.Text("nameText");
        s.infoText = r.Text("infoText");
        s.type = r.Enum<T>("type", {T::NUM}, "is not a skill type");
        s.point_MEDICAL = r.Int("point_MEDICAL", 0, SKILL_POINT_LIMIT);
        s.point_FIRST_AID = r.Int("point_FIRST_AID", 0, SKILL_POINT_LIMIT);
        s.point_LUCKY = r.Int("point_LUCKY", 0, SKILL_POINT_LIMIT);
        s.point_WILLPOWER = r.Int("point_WILLPOWER", 0, SKILL_POINT_LIMIT);
        s.point_TECHNOLOGY = r.Int("point_TECHNOLOGY", 0, SKILL_POINT_LIMIT);
        s.need_id = r.Int("need_id", -1, SKILL_POINT_LIMIT);
        r.Finish();
        if (r.IsOk() && s.need_id == s.id)
            r.Fail("field \"need_id\": a skill cannot require itself");
        // A faulty record is dropped while the loop goes on, so out can end up shorter than the
        // list, with positions that no longer match the ids.
        if (r.IsOk()) {
            if (s.need_id >= 0) needs.emplace_back(i, s.need_id);
            out.push_back(std::move(s));
        }
    }
    for (const auto& [index, need] : needs) {
        if (!seen.count(need)) {
            table.Fail("record " + std::to_string(index) +
                       ": field \"need_id\": there is no skill with id " + std::to_string(need));
        }
    }
    // Counts the records listed, not those accepted, so one bad record among 30 does not also
    // raise a shortage error. A list of 29 fails here.
    if (list->size() < static_cast<size_t>(SKILL_MIN_NUM)) {
        table.Fail("the table must list ids 0 to " + std::to_string(SKILL_MIN_NUM - 1) +
                   " (the rules give them their effects); it has " + std::to_string(list->size()) +
                   " records");
    }
    return errors.size() == errorsBefore;
}

bool SkillMasterData::LoadFromDir(const std::string& dataDir, SkillMasterData& out,
                                  std::vector<std::string>& errors) {
    const std::string file = dataDir + "/skills.json";
    std::string text;
    if (!MasterTableReader(file, errors).ReadFile(text)) return false;
    return ParseSkillTable(file, text, out.mSKillData, errors);
}

const SkillMasterData& SkillMasterData::GetInstalled() {
    return Installed();
}

void SkillMasterData::Install(SkillMasterData data) {
    // Assigns into the existing object: references to the table now see the new contents, but
    // references to its old records do not survive.
    Installed() = std::move(data);
}
