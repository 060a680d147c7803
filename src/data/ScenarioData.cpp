/*
 * Turns a character and the story state into the label of the scene to play, and mostly moves the
 * counter behind that label in the same call, so asking for a label uses it up. GetScenarioLabel
 * is the main entry: it tries fire, typhoon, depression, Shikano's pain flag, the death settings
 * and last the character's own main and sub series, and returns at the first that applies. Save
 * and Load walk one shared field list, and Load checks stored counters against the limits the
 * label methods keep, so a changed limit has to be changed in CounterInRange as well.
 */
#include "data/ScenarioData.h"

#include <algorithm>
#include <string_view>
#include <type_traits>
#include <utility>

#include "data/GameData.h"
#include "definitions/NovelDef.h"
#include "platform/save/SaveStore.h"
#include "util/Util.h"

namespace {
using CHARA_KIND = CharaDefine::CHARA_KIND;
using SCENARIO_TYPE = NovelDef::CHARA_SCENARIO_TYPE;
constexpr size_t kCharaNum = static_cast<size_t>(CHARA_KIND::NUM);

// A cell past the end reads as 0: no progress in a counter array, but an already finished series
// in an end-index array.
int32_t At(const std::vector<int32_t>& v, size_t i) {
    return i < v.size() ? v[i] : 0;
}

// Counters that only ever grow stop at the top instead of wrapping round.
int32_t Increment(int32_t n) {
    return n < INT32_MAX ? n + 1 : n;
}

}  // namespace

// The constructor runs this too, so the arrays have their full size before the label methods index
// them with [].
void ScenarioData::Init() {
    m_CharaMainScenario.assign(kCharaNum, 0);
    m_CharaSubScenario.assign(kCharaNum, 0);
    m_CharaMainScenarioEndIndex.assign(kCharaNum, CHARA_SCENARIO_END_INDEX);
    m_CharaSubScenarioEndIndex.assign(kCharaNum, CHARA_SCENARIO_END_INDEX);
    // With an end of 0, both series of cell 0 are over from the start (0 >= 0). A character that
    // Slot sends there gets END scenes in ordinary talk and moves no main or sub counter.
    m_CharaMainScenarioEndIndex[0] = 0;
    m_CharaSubScenarioEndIndex[0] = 0;
    m_CharaTaihuuScenario.assign(kCharaNum, 0);
    m_CharaKajiScenario.assign(kCharaNum, 0);
    m_CharaMainScenario_MotherDeath.assign(kCharaNum, 0);
    m_CharaMainScenario_ShikanoDeath.assign(kCharaNum, 0);
    m_isKakogawaKeitaiKasu = false;
    m_ShikanoDeathYobikakeCount = 0;
    m_BatteryZeroCommentCount = 0;
    m_isUtsuScenario = false;
    m_isTaihuuSisterCall = false;
    m_isKajiBandouCall = false;
    m_isShikanoItai = false;
    m_ScenarioSetting = SCENARIO_SETTING::NONE;
}

size_t ScenarioData::Slot(CHARA_KIND chara) {
    const int32_t k = static_cast<int32_t>(chara);
    return (k >= 0 && static_cast<size_t>(k) < kCharaNum) ? static_cast<size_t>(k) : 0;
}

// ---- the next conversation

std::string ScenarioData::GetScenarioLabel(CHARA_KIND chara) {
    // Fire and typhoon are settled before anything else: no chance is drawn in them, and a set
    // m_isShikanoItai waits for a later talk.
    if (m_ScenarioSetting == SCENARIO_SETTING::KAJI) return GetKajiScenarioLavel(chara);
    if (m_ScenarioSetting == SCENARIO_SETTING::TAIHUU) return GetTaihuuScenarioLavel(chara);

    // The chance is drawn whenever the player is depressed, whatever the setting, so the stream
    // of chance does not depend on it.
    const GameData* game = Util::GetGameData();
    if (game != nullptr && game->IsPlayerCondition(ParamDef::PLAYER_CONDITION::DEPRESSION) &&
        Util::GetKakurituResult(30) && m_ScenarioSetting != SCENARIO_SETTING::SHIKANO_DEATH) {
        // Only the five story characters have a depression scene; anyone else talks as usual.
        std::string utsu = NovelDef::GetUtsuScenarioLabel(chara);
        if (!utsu.empty()) {
            // Lets the caller learn through IsUtsuScenario that this label is a depression scene.
            // The character's own counters have not moved, so the talk it displaced is still to
            // come.
            m_isUtsuScenario = true;
            return utsu;
        }
    }

    // Stands ahead of the death settings, so the pain reply takes one talk with Shikano before
    // they are looked at.
    if (chara == CHARA_KIND::SHIKANO_YUKO && m_isShikanoItai) return GetShikanoItaiAfterLabel();

    if (m_ScenarioSetting == SCENARIO_SETTING::MOTHER_DEATH ||
        m_ScenarioSetting == SCENARIO_SETTING::SHIKANO_DEATH) {
        return GetDeathScenarioLabel(chara);
    }

    const bool mainOver = IsOverIndexCharaMainScenario(chara);
    const bool subOver = IsOverIndexCharaSubScenario(chara);
    if (mainOver && subOver) {
        // END scenes move no counter and can repeat. ConvIntToString adds one, so a draw of 0 ends
        // the label in "01" and a draw of 2 in "03".
        return NovelDef::GetCharaScenarioLabel(SCENARIO_TYPE::END, chara) +
               ConvIntToString(Util::GetRandom(0, 2));
    }
    if (!mainOver && !subOver) return TakeCharaScenario(chara, Util::GetRandom(0, 1) == 0);
    // Exactly one series is over here. If it is the sub series, the main one is still open, so
    // subOver serves directly as isMain.
    return TakeCharaScenario(chara, subOver);
}

// Reads the index before moving the counter, so the label names the scene about to play. Index 0
// gives "01" and leaves 1; index 9 gives "10" and leaves 10, the end index, after which the series
// counts as over.
std::string ScenarioData::TakeCharaScenario(CHARA_KIND chara, bool isMain) {
    const SCENARIO_TYPE type = isMain ? SCENARIO_TYPE::MAIN : SCENARIO_TYPE::SUB;
    const int32_t index =
        isMain ? GetIndexCharaMainScenario(chara) : GetIndexCharaSubScenario(chara);
    std::string label = NovelDef::GetCharaScenarioLabel(type, chara) + ConvIntToString(index);
    if (isMain)
        AddIndexCharaMainScenario(chara);
    else
        AddIndexCharaSubScenario(chara);
    return label;
}

// Clears the flag as it answers, so only one talk after each setting of the flag gets a pain
// reply.
std::string ScenarioData::GetShikanoItaiAfterLabel() {
    m_isShikanoItai = false;
    switch (Util::GetRandom(0, 2)) {
        case 0:
            return "鹿野痛がった後に話しかけた１:5905";
        case 1:
            return "鹿野痛がった後に話しかけた２:5906";
        default:
            return "鹿野痛がった後に話しかけた３:5907";
    }
}

std::string ScenarioData::GetTaihuuScenarioLavel(CHARA_KIND chara) {
    const size_t c = Slot(chara);
    // n keeps the value from before the step and becomes the scene number: successive talks give
    // 0, 1, 2 and then 2 again, while the stored counter rests at 2.
    int32_t n = m_CharaTaihuuScenario[c];
    if (n <= 1) m_CharaTaihuuScenario[c] = n + 1;

    if (chara == CHARA_KIND::SHIKANO_YUKO) {
        // Shikano's fourth typhoon scene plays once, at the first talk after Bandou's warning;
        // the +10 on her counter remembers that it has played.
        const size_t shikano = Slot(CHARA_KIND::SHIKANO_YUKO);
        if (m_CharaTaihuuScenario[Slot(CHARA_KIND::BANDO_TUYOSHI)] > 0 &&
            m_CharaTaihuuScenario[shikano] < 10) {
            // The ordinary step above has already been taken: a first talk turns 0 into 1 and this
            // makes it 11, while a counter resting at 2 becomes 12.
            m_CharaTaihuuScenario[shikano] += 10;
            return "鹿野台風のシナリオ4:50004";
        }
        // Takes the mark off to get a scene number again. A marked counter no longer passes n <= 1
        // above, so 11 goes on giving 1 and 12 goes on giving 2.
        if (n >= 10) n -= 10;
    }
    return NovelDef::GetNovelLavel(NovelDef::NOVEL_TYPE::TAIHUU, n, chara);
}

// Counts as the typhoon talks do, without a special scene: 0, 1, then 2 for good.
// IsKajiKaiwaEndAmano and IsKajiKakogawaSaki read these counters, so a single fire talk turns them
// true.
std::string ScenarioData::GetKajiScenarioLavel(CHARA_KIND chara) {
    const size_t c = Slot(chara);
    const int32_t n = m_CharaKajiScenario[c];
    if (n <= 1) m_CharaKajiScenario[c] = n + 1;
    return NovelDef::GetNovelLavel(NovelDef::NOVEL_TYPE::KAJI, n, chara);
}

std::string ScenarioData::GetDeathScenarioLabel(CHARA_KIND chara) {
    const bool mother = m_ScenarioSetting == SCENARIO_SETTING::MOTHER_DEATH;
    std::vector<int32_t>& counters =
        mother ? m_CharaMainScenario_MotherDeath : m_CharaMainScenario_ShikanoDeath;
    const int32_t limit = mother ? MOTHER_DEATH_MAIN_SCENARIO_NUM : SHIKANO_DEATH_MAIN_SCENARIO_NUM;
    // The base is already the printed number, so ConvIntToString and its added one are not used.
    // The mother's ten talks give 21 to 30 and Shikano's five give 31 to 35; after that END labels
    // are drawn from the same base upwards.
    const int32_t base = mother ? 21 : 31;
    const size_t slot = Slot(chara);
    const int32_t c = counters[slot];
    counters[slot] = Increment(c);
    if (c < limit)
        return NovelDef::GetCharaScenarioLabel(SCENARIO_TYPE::MAIN, chara) +
               std::to_string(base + c);
    return NovelDef::GetCharaScenarioLabel(SCENARIO_TYPE::END, chara) +
           std::to_string(base + Util::GetRandom(0, 2));
}

// Cycles through five labels: count 0 gives "1:51005", count 4 gives "5:51009", and then it starts
// again at 0. The clamp keeps c + 5 to one digit, which the fixed ":5100" prefix relies on.
std::string ScenarioData::GetShikanoDeathYobikakeNovelLabel() {
    const int32_t c = std::clamp(m_ShikanoDeathYobikakeCount, 0, 4);
    m_ShikanoDeathYobikakeCount = c >= 4 ? 0 : c + 1;
    return "鹿野死亡後に鹿野に話しかけた" + std::to_string(c + 1) + ":5100" + std::to_string(c + 5);
}

std::string ScenarioData::GetBatteryZeroPlayerCommentLabel() {
    const int32_t n = std::clamp(m_BatteryZeroCommentCount, 0, 16);
    // The counter stops at 16, so the comments run from 0 to 16 once and number 16 then repeats.
    if (n <= 15) m_BatteryZeroCommentCount = n + 1;
    return NovelDef::GetNovelLavel(NovelDef::NOVEL_TYPE::BATTERY_ZERO_COMMENT, n);
}

void ScenarioData::SetBatteryZeroCommentCount(int32_t n) {
    // Holds the same 0 to 16 that Load accepts, so a count set here can be read back.
    m_BatteryZeroCommentCount = std::clamp(n, 0, 16);
}

// ---- indexes

bool ScenarioData::IsOverIndexCharaMainScenario(CHARA_KIND chara) const {
    const size_t c = Slot(chara);
    // The counter is the index of the next scene, so reaching the end index already means that
    // none is left.
    return At(m_CharaMainScenario, c) >= At(m_CharaMainScenarioEndIndex, c);
}

bool ScenarioData::IsOverIndexCharaSubScenario(CHARA_KIND chara) const {
    const size_t c = Slot(chara);
    return At(m_CharaSubScenario, c) >= At(m_CharaSubScenarioEndIndex, c);
}

int32_t ScenarioData::GetIndexCharaMainScenario(CHARA_KIND chara) const {
    return At(m_CharaMainScenario, Slot(chara));
}

int32_t ScenarioData::GetIndexCharaSubScenario(CHARA_KIND chara) const {
    return At(m_CharaSubScenario, Slot(chara));
}

void ScenarioData::AddIndexCharaMainScenario(CHARA_KIND chara) {
    // Standing still at the end keeps the counter at 10 or below, the highest value Load accepts.
    if (!IsOverIndexCharaMainScenario(chara)) ++m_CharaMainScenario[Slot(chara)];
}

void ScenarioData::AddIndexCharaSubScenario(CHARA_KIND chara) {
    if (!IsOverIndexCharaSubScenario(chara)) ++m_CharaSubScenario[Slot(chara)];
}

bool ScenarioData::IsKajiKaiwaEndAmano() const {
    return At(m_CharaKajiScenario, Slot(CHARA_KIND::AMANO_SHINNICHI)) > 0;
}

bool ScenarioData::IsKajiKakogawaSaki() const {
    return At(m_CharaKajiScenario, Slot(CHARA_KIND::KAKOGAWA_NOBUO)) > 0;
}

// One talk with each of the three is enough. Under SHIKANO_DEATH depression scenes are held back,
// so a talk with any of them reaches GetDeathScenarioLabel and raises its counter.
bool ScenarioData::IsShikanoDeathKaiwaAll() const {
    const auto& d = m_CharaMainScenario_ShikanoDeath;
    return At(d, Slot(CHARA_KIND::SISTER)) > 0 && At(d, Slot(CHARA_KIND::BANDO_TUYOSHI)) > 0 &&
           At(d, Slot(CHARA_KIND::AMANO_SHINNICHI)) > 0;
}

// ---- read-once flags

bool ScenarioData::IsUtsuScenario() {
    return std::exchange(m_isUtsuScenario, false);
}
bool ScenarioData::IsTaihuuSisterCall() {
    return std::exchange(m_isTaihuuSisterCall, false);
}
bool ScenarioData::IsKajiBandouCall() {
    return std::exchange(m_isKajiBandouCall, false);
}

std::string ScenarioData::ConvIntToString(int32_t num) {
    // Widened before adding, so INT32_MAX gives 2147483648 instead of overflowing.
    const int64_t n = static_cast<int64_t>(num) + 1;
    const std::string s = std::to_string(n);
    return n <= 9 ? "0" + s : s;
}

// ---- persistence

namespace {
// The strings are the stored keys, so renaming one cuts off existing saves. The end-index arrays
// and the three read-once flags are not listed: Load leaves them as they are in memory.
template <class F>
void SavedFields(ScenarioData& d, F&& f) {
    f("m_CharaMainScenario", d.m_CharaMainScenario);
    f("m_CharaSubScenario", d.m_CharaSubScenario);
    f("m_CharaTaihuuScenario", d.m_CharaTaihuuScenario);
    f("m_CharaKajiScenario", d.m_CharaKajiScenario);
    f("m_ScenarioSetting", d.m_ScenarioSetting);
    f("m_isKakogawaKeitaiKasu", d.m_isKakogawaKeitaiKasu);
    f("m_ShikanoDeathYobikakeCount", d.m_ShikanoDeathYobikakeCount);
    f("m_CharaMainScenario_MotherDeath", d.m_CharaMainScenario_MotherDeath);
    f("m_CharaMainScenario_ShikanoDeath", d.m_CharaMainScenario_ShikanoDeath);
    f("m_BatteryZeroCommentCount", d.m_BatteryZeroCommentCount);
    f("m_isShikanoItai", d.m_isShikanoItai);
}
}  // namespace

void ScenarioData::Save(const std::string& slot) {
    SaveStore& store = SaveStore::Get();
    SavedFields(*this, [&](const char* key, auto& field) {
        SaveValue::Save(store, key + slot, field, SAVE_FILE);
    });
}

bool ScenarioData::IsExistSaveData(const std::string& slot) {
    // One key stands for the whole slot, so it has to stay among the saved fields or Load would
    // return at once.
    return SaveStore::Get().KeyExists(SAVE_FILE, "m_CharaMainScenario" + slot);
}

namespace {
// The range of a stored counter, for each cell of the per-character arrays: every series stops
// at its top. Shikano's typhoon counter carries +10 once her fourth scene has played, so it
// reaches 12; every other typhoon counter stops at 2.
bool CounterInRange(std::string_view key, size_t chara, int32_t v) {
    // The end index itself is valid, because a finished series rests there.
    if (key == "m_CharaMainScenario" || key == "m_CharaSubScenario")
        return v >= 0 && v <= ScenarioData::CHARA_SCENARIO_END_INDEX;
    if (key == "m_CharaTaihuuScenario")
        return v >= 0 && v <= (chara == static_cast<size_t>(CHARA_KIND::SHIKANO_YUKO) ? 12 : 2);
    if (key == "m_CharaKajiScenario") return v >= 0 && v <= 2;
    if (key == "m_ShikanoDeathYobikakeCount") return v >= 0 && v <= 4;
    if (key == "m_BatteryZeroCommentCount") return v >= 0 && v <= 16;
    return v >= 0;  // the death-talk counters only grow
}
}  // namespace

void ScenarioData::Load(const std::string& slot) {
    // A slot without a save changes nothing: the fields keep their current values, not the
    // defaults.
    if (!IsExistSaveData(slot)) return;
    SaveStore& store = SaveStore::Get();
    SavedFields(*this, [&](const char* key, auto& field) {
        using F = std::decay_t<decltype(field)>;
        // SCENARIO_SETTING is a type of its own despite its int32_t base, so it goes with the
        // bools to the last branch, without a range check.
        if constexpr (std::is_same_v<F, int32_t>) {
            // Single counters belong to no character; the 0 only fills the parameter, which their
            // keys do not use.
            SaveValue::LoadInto(store, key + slot, field, SAVE_FILE,
                                [key](int32_t v) { return CounterInRange(key, 0, v); });
        } else if constexpr (std::is_same_v<F, std::vector<int32_t>>) {
            SaveValue::LoadInto(store, key + slot, field, SAVE_FILE,
                                [key](const std::vector<int32_t>& list) {
                                    // The cell index goes along because the typhoon limit depends
                                    // on the character: 12 is valid in Shikano's cell and refuses
                                    // the whole list in any other.
                                    for (size_t c = 0; c < list.size(); ++c) {
                                        if (!CounterInRange(key, c, list[c])) return false;
                                    }
                                    return true;
                                });
        } else {
            SaveValue::LoadInto(store, key + slot, field, SAVE_FILE);
        }
    });
    // An older save's arrays may end before the last character; the cells it lacks start at 0.
    for (auto* v :
         {&m_CharaMainScenario, &m_CharaSubScenario, &m_CharaTaihuuScenario, &m_CharaKajiScenario,
          &m_CharaMainScenario_MotherDeath, &m_CharaMainScenario_ShikanoDeath}) {
        // Has to follow the reading, which can leave a shorter array behind, since the label
        // methods index up to kCharaNum - 1. A longer array is not cut.
        if (v->size() < kCharaNum) v->resize(kCharaNum, 0);
    }
}
