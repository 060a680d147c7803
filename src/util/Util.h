#pragma once
// The game's toolbox: finding the persistent data components and the scene's well-known
// objects, creating shared widgets from their resources, the two random rules, the phone hint
// and two text formats. Every look-up searches the scene; nothing is cached, so an object that
// is gone simply reads as absent.
#include <cstdint>
#include <string>

#include "data/GameData.h"
#include "definitions/CharaDef.h"
#include "widgets/CommonPopUpWindow.h"

class GameData;
class ItemData;
class SkillGameData;
class TmpData;
class TetyouData;
class PeopleData;
class ScenarioData;
class Object;
class World;
class WhiteFlashDisp;
class CommonBlackTextWindow;
class CommonBlackMask;
class CommonBlackLargeTitleCanvas;
class TouchStateManager;
class SettingData;
class EtcSaveData;
class PushSliderProc;
class CommonSceneLoader;
class SonotaBtnProc;
class GameContext;

class Util {
  public:
    // The world the game runs in; nullptr before start-up.
    static World* GetWorld();
    // The running game's context (installed at start-up); nullptr outside a booted world.
    static GameContext* GetGameContext();

    static GameData* GetGameData();
    static ItemData* GetItemData();
    static SkillGameData* GetSkillData();
    static TmpData* GetTmpData();
    static SettingData* GetSettingData();
    static EtcSaveData* GetEtcSaveData();
    static TetyouData* GetTetyouData();
    static PeopleData* GetPeopleData();
    static ScenarioData* GetScenarioData();

    static Object* GetElevatorObject();
    static Object* GetPlayerObject();
    static Object* GetGameMainObj();
    // The novel player's object, created from "prefab/ZnNovelObj" under the scene's top object
    // when there is none.
    static Object* GetZnNovelObj();
    static std::string GetPeopleIconSprite(int32_t id);

    // Creates a shared widget's object from its resource under the scene's top object (or the
    // root when there is none, or when atRoot is set), named `name`, at scale 1 and, with
    // resetPosition, at position 0. nullptr when the resource is missing or broken (reported).
    static Object* CreateWidgetObject(const std::string& resource, const std::string& name,
                                      bool resetPosition, bool atRoot = false);

    // The shared widgets (defined with the widgets). Each is placed under the scene's top object
    // at scale 1 and set up; nullptr when its resource is missing or broken (reported).
    static WhiteFlashDisp* CreateWhiteFlash();
    static CommonPopUpWindow* CreatePopUpWindow(const CommonPopUpWindow::PopUpData& data);
    static CommonBlackTextWindow* CreateBlackTextWindow(const std::string& text, float x, float y,
                                                        bool isDelete);
    // A negative time makes both times 60 frames.
    static CommonBlackMask* CreateBlackMask(int32_t fadeTime, int32_t waitTime);
    static CommonBlackLargeTitleCanvas* CreateBlackLargeTitle(const std::string& text,
                                                              int32_t textShowTime,
                                                              bool isBlackMaskShow);
    // Starts a change of scene: the loader from "prefab/common/CommonSceneLoader" at the root
    // (it outlives the scene), named "CommonSceneLoader", set up for the stage; nullptr when its
    // resource is missing or broken (reported).
    static CommonSceneLoader* CreateSceneLoader(ScreenDef::SCENE scene, bool isBgmFade);
    // The others menu on its own (the dead-phone menu, the office): "prefab/common/
    // SonotaButtonCanvas" under the scene's top object, named "SonotaButtonCanvas", shown;
    // nullptr when its resource is missing or broken (reported). Defined with the settings.
    static SonotaBtnProc* CreateSystemMenu();
    // Polled by the first step of every scene's driver: true when no loader is left. A loader
    // that has loaded its scene is told to fade in, and is removed once it has.
    static bool IsSceneChangeEnd();
    // The shared touch state, created from "prefab/TouchStateManager" when there is none.
    static TouchStateManager* GetTouchStateManager();
    // Lowers (or restores) the music for a voice line.
    static void SoundDucking(bool flag);
    // Opens one of the game's own addresses with the system (anything else is refused).
    static void OpenWeb(const std::string& url);
    // A slide-in notice of a kind (a PushSliderProc::KIND number); nullptr for an unknown kind
    // or one already granted.
    static PushSliderProc* CreatePushSlider(int32_t kind);

    // A uniform integer from min to max, both included.
    static int32_t GetRandom(int32_t min, int32_t max);
    // A uniform integer from 0 to 100 inclusive is at most per: 100 always succeeds, a negative
    // chance never does.
    static bool GetKakurituResult(int32_t per);
    // A uniform integer from 0 to n - 1 (0, without a draw, when n is 0 or less).
    static int32_t GetRandomBelow(int32_t n);
    // The same draws from the presentation's stream, for what only the picture and the sound
    // read (shake, flicker, a voice's timer): the rules' draws never shift with them.
    static int32_t GetPresentationRandom(int32_t min, int32_t max);
    static int32_t GetPresentationRandomBelow(int32_t n);
    // A uniform real number from min to max, both included, from the presentation's stream.
    static float GetPresentationRandomReal(float min, float max);

    // Seconds of engine time since start, from the frame counter.
    static float GetEngineTime();

    static CharaDefine::CHARA_KIND ConvDenwaNumToCharaKind(const std::string& text);
    static std::string GetNowDayStr();
    static std::string GetPlayTimeText(float seconds);
    static void UpdateHintText();
};
