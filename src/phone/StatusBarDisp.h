#pragma once
// The phone's status bar: day, time of day, turn, radio signal, battery and the condition
// icons (body, cabin, a sensed presence), packed from the first place.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

class BatteryDisp;
class Image;
class Object;
class Text;

class StatusBarDisp : public Component {
    SHINDO7_COMPONENT(StatusBarDisp)
  public:
    static constexpr const char* RESOURCE = "prefab/phone/StatusBar";
    static constexpr const char* OBJECT_NAME = "StatusBar";
    static constexpr int32_t TURN_MAX_NUM = 10;
    static constexpr int32_t JOUTAI_ICON_NUM = 3;

    Text* m_DayText = nullptr;
    Image* m_TimeIcon = nullptr;
    Text* m_TurnText = nullptr;
    Image* m_DenpaIcon = nullptr;
    Object* m_BatteryIcon = nullptr;
    BatteryDisp* m_battery = nullptr;
    std::array<Image*, JOUTAI_ICON_NUM> m_JoutaiIcon{};
    // By ROOM_CONDITION: normal (never shown in the bar), cold, dust, fire, flood.
    std::array<std::string, 5> m_KankyouSprite{"images/ui/joutai_seijou", "images/ui/joutai_samui",
                                               "images/ui/joutai_funjin", "images/ui/joutai_kaji",
                                               "images/ui/joutai_shinsui"};
    std::string m_TaityouSprite = "images/ui/joutai_taityou";
    std::string m_KehaiSprite = "images/ui/joutai_kehai";
    std::array<std::string, 2> m_sumahoDenpaSprite{"images/ui/denpa_0", "images/ui/denpa_1"};
    std::array<std::string, 3> m_TimeSprite{"images/ui/time_0", "images/ui/time_1",
                                            "images/ui/time_2"};

    void UpdateStatusBarDisp();
    // The condition pictures in the order they take the places.
    static std::vector<std::string> GetJoutaiSprites(const StatusBarDisp& bar);
    // The status bar of the scene's phone, created on the phone the first time it is asked for;
    // nullptr outside the elevator.
    static StatusBarDisp* Get();

  protected:
    void Awake() override;
    void OnEnable() override { UpdateStatusBarDisp(); }
};
