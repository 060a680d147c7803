#include "data/ParamInputData.h"

#include <algorithm>
#include <array>

#include "data/StoryTableReader.h"
#include "platform/engine/World.h"

namespace {
using PLAYER_PARAM = ParamDef::PLAYER_PARAM;

// The table of the running game's world (read at its start-up); gone with the world.
std::shared_ptr<const ParamInputMasterData>& InstalledSlot() {
    using Slot = std::shared_ptr<const ParamInputMasterData>;
    return World::CurrentPart<Slot>("the quiz table",
                                    [](World&) { return std::make_unique<Slot>(); });
}

// The room sets exactly these six to their maxima after every answer; awareness and the
// battery are not the player's habits.
bool IsShapedParam(PLAYER_PARAM p) {
    return p >= PLAYER_PARAM::LIFE && p <= PLAYER_PARAM::CLEAN;
}

PLAYER_PARAM ReadKind(StoryRecordReader& r, const char* key) {
    const PLAYER_PARAM p = r.Enum<PLAYER_PARAM>(key);
    if (!IsShapedParam(p)) {
        r.Fail(std::string("field \"") + key +
               "\": the quiz shapes only LIFE, HUNGER, WATER, ENERGY, SPIRIT and CLEAN");
    }
    return p;
}

int32_t ReadNum(StoryRecordReader& r, const char* key) {
    // -1 is "no change"; other negative numbers mean the same but are written as -1.
    return r.IntInRange(key, -1, ParamInputMasterData::CHANGE_NUM_MAX);
}

// The lowest maximum on any level: the base value plus the SURVIVAL addition.
int32_t LowestMaximum(PLAYER_PARAM p) {
    int32_t m = ParamDef::PLAYER_PARAM_MAX_NUM[static_cast<size_t>(p)];
    if (p == PLAYER_PARAM::LIFE) m += ParamDef::SURVIVAL_LIFE_ADD_NUM;
    if (p == PLAYER_PARAM::HUNGER || p == PLAYER_PARAM::WATER)
        m += ParamDef::SURVIVAL_HUNGER_ADD_NUM;
    return m;
}

// What one answer does to each parameter's maximum.
std::array<int32_t, 8> AnswerChange(PLAYER_PARAM plus, int32_t plusNum, PLAYER_PARAM down,
                                    int32_t downNum) {
    std::array<int32_t, 8> d{};
    if (plusNum >= 0) d[static_cast<size_t>(plus)] += plusNum;
    if (downNum >= 0) d[static_cast<size_t>(down)] -= downNum;
    return d;
}
}  // namespace

ParamInputMasterData ParamInputMasterData::LoadFromFile(const std::string& file) {
    ParamInputMasterData data;
    const nlohmann::json doc = StoryTableReader::ReadFile(file);
    const nlohmann::json& list = StoryTableReader::List(doc, file, "m_ParamInputMasterData");
    // The worst the answers can do to each maximum, summed over the questions.
    std::array<int32_t, 8> worst{};
    for (size_t i = 0; i < list.size(); ++i) {
        StoryRecordReader r(list[i], file, "m_ParamInputMasterData", i);
        ParamInputEntry e;
        e.id = r.Int("id");
        r.SetId(e.id);
        // The room walks the questions by position and asks for them by id: the two must agree.
        if (e.id != static_cast<int32_t>(i)) {
            r.Fail(e.id < static_cast<int32_t>(i) ? "duplicate or out-of-order id"
                                                  : "ids must equal the position");
        }
        e.ShitumonText = r.Text("ShitumonText");
        e.KaitouText00 = r.Text("KaitouText00");
        e.Plus00Kind = ReadKind(r, "Plus00Kind");
        e.Plus00Num = ReadNum(r, "Plus00Num");
        e.Down00Kind = ReadKind(r, "Down00Kind");
        e.Down00Num = ReadNum(r, "Down00Num");
        e.KaitouText01 = r.Text("KaitouText01");
        e.Plus01Kind = ReadKind(r, "Plus01Kind");
        e.Plus01Num = ReadNum(r, "Plus01Num");
        e.Down01Kind = ReadKind(r, "Down01Kind");
        e.Down01Num = ReadNum(r, "Down01Num");
        r.Finish();
        const auto a0 = AnswerChange(e.Plus00Kind, e.Plus00Num, e.Down00Kind, e.Down00Num);
        const auto a1 = AnswerChange(e.Plus01Kind, e.Plus01Num, e.Down01Kind, e.Down01Num);
        for (size_t p = 0; p < worst.size(); ++p) worst[p] += std::min(a0[p], a1[p]);
        data.m_ParamInputMasterData.push_back(std::move(e));
    }
    // Answers that could leave a maximum at zero or below would start a run already dead or
    // unable to hold any food: the table must not allow it on any level.
    for (int32_t p = static_cast<int32_t>(PLAYER_PARAM::LIFE);
         p <= static_cast<int32_t>(PLAYER_PARAM::CLEAN); ++p) {
        const auto kind = static_cast<PLAYER_PARAM>(p);
        if (LowestMaximum(kind) + worst[static_cast<size_t>(p)] <= 0) {
            throw StoryTableError(
                file + ": the answers together can lower the maximum of " +
                std::string(EnumToName(kind)) + " to " +
                std::to_string(LowestMaximum(kind) + worst[static_cast<size_t>(p)]) +
                " on SURVIVAL");
        }
    }
    return data;
}

void ParamInputMasterData::Install(std::shared_ptr<const ParamInputMasterData> data) {
    InstalledSlot() = std::move(data);
}

const std::shared_ptr<const ParamInputMasterData>& ParamInputMasterData::Installed() {
    return InstalledSlot();
}

const ParamInputMasterData& ParamInputData::Master() const {
    static const ParamInputMasterData empty;
    if (m_data) return *m_data;
    const auto& installed = ParamInputMasterData::Installed();
    return installed ? *installed : empty;
}

int32_t ParamInputData::GetDataNum() const {
    return static_cast<int32_t>(Master().m_ParamInputMasterData.size());
}

const ParamInputEntry& ParamInputData::GetParamInputMasterData(int32_t id) const {
    static const ParamInputEntry none;
    const auto& list = Master().m_ParamInputMasterData;
    for (const ParamInputEntry& e : list) {
        if (e.id == id) return e;
    }
    return list.empty() ? none : list.front();
}
