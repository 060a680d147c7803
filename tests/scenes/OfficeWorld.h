#pragma once
// The office scene as the game boots it: the whole game on a headless world with an in-memory
// save store and a silent sound backend, a NORMAL run as the room leaves it (level, name, the
// drawn shopping groups), the scene "office" loaded directly. A reader taps through every story
// line, so the tests hold whatever the story sheets say; fingers go down on layout points.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../GameTestWorld.h"
#include "data/EtcSaveData.h"
#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/PeopleData.h"
#include "items/ItemCanvasProc.h"
#include "novel/ZnNovelMain.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "platform/save/SaveStore.h"
#include "platform/vn/VnEngine.h"
#include "scenes/GameBoot.h"
#include "scenes/OfficeCanvasProc.h"
#include "scenes/OfficeMainProc.h"
#include "scenes/OfficePeopleSelectManager.h"
#include "util/Util.h"
#include "widgets/CommonPopUpWindow.h"

class OfficeWorld : public GameTestWorld {
  protected:
    using ST = OfficeMainProc::STEP;
    using OS = EtcSaveData::OFFICE_SAVE;
    using F = GameData::EVENT_FLAG;
    using G = PeopleData::ITEM_GROUP_KIND;

    std::vector<std::string> lines;   // "speaker:text" of every story line shown
    std::vector<std::string> labels;  // every scene label the novel player started, in order

    void SetUp() override {
        GameTestWorld::SetUp();
        Game().SetGameLavel(ParamDef::GAME_LEVEL::NORMAL);
        Game().SetPlayerName("吉澤　健");
        People().MY_ITEM_MAX = 5;
        People().m_peopleItemGourpKind.assign(People().GetPeopleMasterDataList().size(), G::KIND_A);
    }
    void TearDown() override { GameTestWorld::TearDown(); }
    // The office's story sheets are not all written yet; a missing one ends at once.
    bool IsExpectedError(const std::string& e) const override {
        return e.rfind("no scene has the label", 0) == 0;
    }

    PeopleData& People() { return *Util::GetPeopleData(); }
    EtcSaveData& Etc() { return *Util::GetEtcSaveData(); }
    OfficeMainProc* Main() { return OfficeMainProc::Get(); }
    OfficeCanvasProc* Screen() { return Main() ? Main()->m_canvasRef.Get() : nullptr; }
    OfficePeopleSelectManager* Carousel() { return Screen() ? Screen()->m_selectManager : nullptr; }
    ItemCanvasProc* Items() {
        Object* o = W().Find("GameMainObj/ItemCanvas");
        return o ? o->GetComponent<ItemCanvasProc>() : nullptr;
    }
    CommonPopUpWindow* PopUp() {
        Object* o = W().Find(std::string("GameMainObj/") + CommonPopUpWindow::OBJECT_NAME);
        return o ? o->GetComponent<CommonPopUpWindow>() : nullptr;
    }
    Object* Obj(const std::string& path) { return W().Find("GameMainObj/" + path); }
    std::string TextOf(const std::string& path) {
        Object* o = Obj(path);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->GetText() : "<no " + path + ">";
    }
    bool Shown(const std::string& path) {
        Object* o = Obj(path);
        return o != nullptr && o->IsActiveInHierarchy();
    }

    void Read() {
        VnEngine* e = Engine();
        if (e == nullptr) return;
        if (!e->GetLabel().empty() && (labels.empty() || labels.back() != e->GetLabel()))
            labels.push_back(e->GetLabel());
        if (e->GetState() == VnEngine::STATE::SELECT) {
            e->Choose(0);
        } else if (e->GetState() == VnEngine::STATE::MESSAGE) {
            if (!e->IsRevealComplete()) e->Tap();
            lines.push_back(e->GetSpeaker() + ":" + e->GetText());
            e->Tap();
        }
    }
    void Tick() {
        W().Tick();
        Read();
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) Tick();
    }
    int TicksUntil(const std::function<bool()>& cond, int limit = 6000) {
        for (int i = 1; i <= limit; ++i) {
            Tick();
            if (cond()) return i;
        }
        return -1;
    }
    bool AtStep(ST s) { return Main() != nullptr && Main()->m_step == s; }
    void UntilSelect() {
        ASSERT_GT(TicksUntil([this] { return AtStep(ST::STEP_SELECT) && Screen()->IsDisplayed(); }),
                  0)
            << "never reached the choice";
        Tick();  // the screen takes the centred co-worker in its next frame
    }
    void StartOffice() {
        ASSERT_TRUE(W().LoadScene("office"));
        Tick();
        ASSERT_NE(Main(), nullptr);
    }

    // A finger at a layout point: down, moved in `frames` steps by (dx, dy), up.
    Vec2 ToScreen(Vec2 p) { return W().GetScreen().LayoutToScreen(p); }
    void Down(Vec2 p, int id = 1) {
        W().GetInput().QueueTouch(id, Input::Phase::Began, ToScreen(p));
        Tick();
    }
    void Up(Vec2 p, int id = 1) {
        W().GetInput().QueueTouch(id, Input::Phase::Ended, ToScreen(p));
        Tick();
    }
    void Drag(Vec2 from, float dx, int frames, int id = 1) {
        Down(from, id);
        for (int i = 1; i <= frames; ++i) {
            W().GetInput().QueueTouch(id, Input::Phase::Moved,
                                      ToScreen({from.x + dx * i / frames, from.y}));
            Tick();
        }
        Up({from.x + dx, from.y}, id);
    }
    Vec2 CenterOf(Object* o) { return W().GetUi().GetWorldRect(*o).Center(); }
    void Tap(const std::string& path) {
        Object* o = Obj(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->IsActiveInHierarchy()) << path << " is hidden";
        const Vec2 c = CenterOf(o);
        bool reached = false;
        for (Object* h = W().GetUi().HitTest(c); h != nullptr; h = h->GetParent())
            reached = reached || h == o;
        ASSERT_TRUE(reached) << path << " is covered";
        Down(c);
        Up(c);
    }
    // Swipes the carousel by whole plates: negative turns to the next co-worker.
    void Swipe(float dx) {
        Drag({360, 480}, dx, 8);
        ASSERT_GT(TicksUntil(
                      [this] {
                          return std::fabs(CenterPlateX()) <= OfficePeopleSelectManager::SNAP_RANGE;
                      },
                      400),
                  0);
    }
    float CenterPlateX() {
        OfficePeopleSelectManager* c = Carousel();
        return c->m_ShainPlate[static_cast<size_t>(c->GetCenterIndex())].x;
    }
    void UntilItemsIdle() {
        ASSERT_GT(TicksUntil([this] {
                      return Items() != nullptr &&
                             Items()->m_step == ItemCanvasProc::STEP::STEP_IDLE;
                  }),
                  0)
            << "the item screen never opened";
    }
    // Hears the centred co-worker's request and accepts it.
    void AcceptCentred() {
        Tap("OfficeCanvas/BuyBtn");
        UntilItemsIdle();
        Tap("ItemCanvas/Window/UseBtn");
        UntilSelect();
    }
    void AnswerPopUp(bool yes) {
        ASSERT_GT(TicksUntil([this] {
                      return PopUp() != nullptr && PopUp()->m_step == CommonPopUpWindow::STEP::IDLE;
                  }),
                  0);
        Tap(std::string(CommonPopUpWindow::OBJECT_NAME) +
            (yes ? "/Window/YesBtn" : "/Window/NoBtn"));
    }
    void ClosePopUp() {
        ASSERT_GT(TicksUntil([this] {
                      return PopUp() != nullptr && PopUp()->m_step == CommonPopUpWindow::STEP::IDLE;
                  }),
                  0);
        Tap(std::string(CommonPopUpWindow::OBJECT_NAME) + "/Window/NoBtn");
    }
};
