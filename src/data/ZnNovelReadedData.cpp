#include "data/ZnNovelReadedData.h"

#include <algorithm>

#include "data/SettingData.h"
#include "definitions/NovelDef.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "platform/save/SaveStore.h"

int32_t ZnNovelReadedData::GetId(const std::string& label) {
    const size_t colon = label.find(':');
    if (colon == std::string::npos || label.find(':', colon + 1) != std::string::npos) return -1;
    const std::string digits = label.substr(colon + 1);
    // Decimal digits only, and never more than the largest scene number has: no sign, no spaces,
    // nothing that could overflow.
    if (digits.empty() || digits.size() > 5 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return -1;
    }
    const int32_t id = std::stoi(digits);
    return id <= ID_MAX ? id : -1;
}

void ZnNovelReadedData::AddLabel(const std::string& label) {
    if (label == NovelDef::HANYOU_LABEL) return;
    const int32_t id = GetId(label);
    if (id < 0) return;
    // Kept once: a scene read a thousand times must not make the save a thousand entries long.
    if (std::find(m_readedLabels.begin(), m_readedLabels.end(), id) == m_readedLabels.end()) {
        m_readedLabels.push_back(id);
    }
}

bool ZnNovelReadedData::IsReaded(const std::string& label) {
    const SettingData* s = Settings();
    if (s != nullptr && s->m_bNovelAllSkip) return true;
    if (label == NovelDef::HANYOU_LABEL) return s != nullptr && s->m_isClear;
    const int32_t id = GetId(label);
    if (id < 0 || id == NovelDef::NOT_READ_NUMBER) return false;
    return std::find(m_readedLabels.begin(), m_readedLabels.end(), id) != m_readedLabels.end();
}

void ZnNovelReadedData::Save() {
    SaveValue::Save(SaveStore::Get(), SAVE_FILE_NAME, m_readedLabels, SaveStore::kDefaultFile);
}

void ZnNovelReadedData::Load() {
    SaveStore& store = SaveStore::Get();
    // A number that is no scene is damage: the list of the save before is taken, else the list
    // with only its real scene numbers, so one bad number never loses the scenes read.
    const auto isScene = [](int32_t id) { return id >= 0 && id <= ID_MAX; };
    std::vector<int32_t> scenesOnly = m_readedLabels;
    if (const nlohmann::json* j = store.Read(SaveStore::kDefaultFile, SAVE_FILE_NAME)) {
        std::vector<int32_t> raw;
        if (SaveValue::Codec<std::vector<int32_t>>::Decode(*j, raw)) {
            std::erase_if(raw, [&](int32_t id) { return !isScene(id); });
            scenesOnly = std::move(raw);
        }
    }
    const std::vector<int32_t> loaded = SaveValue::Load(
        store, SAVE_FILE_NAME, scenesOnly, SaveStore::kDefaultFile, SaveValue::Each(isScene));
    // Each scene once. One pass with a table of seen numbers, so a long list loads in linear time.
    m_readedLabels.clear();
    std::vector<bool> seen(static_cast<size_t>(ID_MAX) + 1, false);
    for (int32_t id : loaded) {
        if (seen[static_cast<size_t>(id)]) continue;
        seen[static_cast<size_t>(id)] = true;
        m_readedLabels.push_back(id);
    }
}

bool ZnNovelReadedData::IsExistData() {
    return SaveStore::Get().KeyExists(SaveStore::kDefaultFile, SAVE_FILE_NAME);
}

SettingData* ZnNovelReadedData::Settings() {
    // Looked up every time rather than kept: a record that went away reads as absent.
    m_settingData = GetObject().GetComponent<SettingData>();
    if (m_settingData == nullptr) {
        if (Object* o = GetWorld().FindWithTag("GameData"))
            m_settingData = o->GetComponent<SettingData>();
    }
    return m_settingData;
}
