#pragma once
// Which story scenes this installation has read, by scene number. It decides where skipping is
// allowed: with the all-skip option off, only scenes already read may be skipped, the generic
// text scene once the game has been finished, and scenes numbered 99999 never. The list lives
// for the installation (not per save slot) and only grows.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

class SettingData;

class ZnNovelReadedData : public Component {
    SHINDO7_COMPONENT(ZnNovelReadedData)
  public:
    static constexpr const char* SAVE_FILE_NAME = "zn_novel_readed";
    static constexpr int32_t ID_MAX = 99999;

    std::vector<int32_t> m_readedLabels;
    SettingData* m_settingData = nullptr;  // the settings record, looked up at each use

    void Init() { m_readedLabels.clear(); }
    // Records a scene as read; the generic text scene and labels without a number are not kept.
    void AddLabel(const std::string& label);
    bool IsReaded(const std::string& label);
    // The scene number after the colon (0 to 99999), or -1 for a label not of that form.
    static int32_t GetId(const std::string& label);

    void Save();
    void Load();
    bool IsExistData();
    bool IsExistSaveData() { return IsExistData(); }

    template <class V>
    void VisitFields(V& v) {
        v("m_readedLabels", m_readedLabels);
    }

  private:
    SettingData* Settings();
};
