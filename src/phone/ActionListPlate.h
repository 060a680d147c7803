#pragma once
// One plate of the action list: a call, a talk or a piece of escape work with its chance, and
// the person's trust or the work's progress. The same plate sits alone in the cabin's
// confirmation window, where the window's own buttons answer instead of the plate.
#include <array>
#include <cstdint>
#include <string>

#include "definitions/CharaDef.h"
#include "definitions/ScreenDef.h"
#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Button;
class Image;
class Object;
class Text;

class ActionListPlate : public Component {
    SHINDO7_COMPONENT(ActionListPlate)
  public:
    // The kinds are also the indices of the action arrays of the run record, so they are
    // declared here for everything that reads those arrays.
    using ACTION_LIST_KIND = ScreenDef::ACTION_LIST_KIND;
    static constexpr const char* RESOURCE = "prefab/phone/ActionListPlate";
    static constexpr int32_t SKILL_ICON_NUM = 3;
    // Below this chance the chance reads in red: the player should think twice.
    static constexpr int32_t KAKURITU_RED_BORDER = 50;

    Image* m_Icon = nullptr;
    Text* m_TitleText = nullptr;
    Text* m_SetumeiText = nullptr;
    Text* m_ShinraidoText = nullptr;
    Text* m_KakurituText = nullptr;
    Object* m_skillGameObj = nullptr;
    std::array<Image*, SKILL_ICON_NUM> m_skillIconImage{};
    Button* m_button = nullptr;
    bool m_isTouch = false;
    bool m_isSolo = false;
    ACTION_LIST_KIND m_kind = ACTION_LIST_KIND::NONE;

    // The icon of a kind (1..8) and of a skill type (0..4).
    static std::string GetIconSprite(ACTION_LIST_KIND kind);
    static std::string GetSkillSprite(int32_t skillType);
    // The three skill types a person teaches, large first; all -1 for work.
    static std::array<int32_t, SKILL_ICON_NUM> GetSkillIconIndex(ACTION_LIST_KIND kind);

    void SetUp(ACTION_LIST_KIND kind, bool isSolo);
    void OnTouch();
    // Reads and clears the tap.
    bool IsTouch();
    // Talks and calls (kinds below 6) reach a person.
    bool IsKaiwa() const {
        return static_cast<int32_t>(m_kind) < static_cast<int32_t>(ACTION_LIST_KIND::ACTION_TOTTE);
    }
    // The person an action reaches; NONE for the work actions.
    // The cabin work of this kind is done (the handrail off, the door open, the ceiling panel
    // out); false for the calls and talks.
    static bool IsWorkFinished(ACTION_LIST_KIND kind);
    // A finished work's plate: greyed, so it does not read as a choice still open.
    static constexpr Color DONE_PLATE_COLOR{0.79f, 0.78f, 0.75f, 1};
    static CharaDefine::CHARA_KIND ConvActionToCharaKind(ACTION_LIST_KIND kind);
    ACTION_LIST_KIND GetListKind() const { return m_kind; }
    // In the list's coordinates: x right, y up from the list's centre, as the rows are numbered.
    void SetPosition(float x, float y, float z);
    Vec3 GetPosition() const;
    void DestroyObj();

    template <class V>
    void VisitFields(V& v) {
        v("m_isTouch", m_isTouch);
        v("m_isSolo", m_isSolo);
        v("m_kind", m_kind);
    }

  protected:
    void Awake() override;
};
