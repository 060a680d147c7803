// The texts the game sets while it plays stay in their boxes: the cabin, the phone and each of
// its screens after the quake, filled as a run fills them (every action's plate, bought items),
// measured on the draw list with the game's own font.
#include <functional>
#include <string>

#include "../widgets/TextFit.h"
#include "ElMainProcWorld.h"
#include "data/ItemData.h"
#include "phone/ActionListPlate.h"

namespace {
using LK = ActionListPlate::ACTION_LIST_KIND;

class ScreenTextFitTest : public ElMainProcWorld {
  protected:
    FontAtlas font;
    void SetUp() override {
        ElMainProcWorld::SetUp();
        ASSERT_TRUE(LoadGameFont(font));
        AfterFirstCall();
        // The screens' own first-time scenes would cover them; they are seen elsewhere.
        Flags({F::TUTORIAL_ITEM, F::TUTORIAL_SKILL, F::ACTION_LIST_TUTORIAL, F::SHIKANO_KAIWA_2});
        for (int32_t k = 1; k < static_cast<int32_t>(LK::NUM); ++k)
            Game().SetActionEnable(static_cast<LK>(k), true);
        Game().SetActionDispType(ScreenDef::ACTION_DISP_TYPE::ACTION_LIST);
        if (ItemData* items = Util::GetItemData()) {
            for (int32_t id = 1; id <= 16; ++id) items->SetBuyItemNowParamData(id);
            for (int32_t id = 1; id <= 8; ++id) items->SetBuyFixedItemNowParamData(id);
        }
        Restart();
    }
    void ExpectFits(const std::string& where) {
        int measured = 0;
        const auto found = FindTextOverflows(W(), font, &measured);
        EXPECT_TRUE(found.empty()) << where << ":" << Describe(found);
        EXPECT_GT(measured, 3) << where << ": texts were drawn and measured";
    }
};

TEST_F(ScreenTextFitTest, TheCabinThePhoneAndEachOfItsScreens) {
    ExpectFits("the cabin");
    Phone().OnTouchOpenButton(true);
    ASSERT_GT(TicksUntil([this] { return Phone().IsIdle(); }), 0);
    ExpectFits("the phone");
}

struct ScreenCase {
    const char* name;
    void (SumahoCanvasProc::*open)();
    const char* shown;  // an object of the screen, on screen once it is open
};
const ScreenCase kScreens[] = {
    {"the action list", &SumahoCanvasProc::SelectActionBtn,
     "GameMainObj/ActionCanvas/Window/ActionList/ActionPlate8"},
    {"the item screen", &SumahoCanvasProc::SelectItemBtn, "GameMainObj/ItemCanvas/Window"},
    {"the skill screen", &SumahoCanvasProc::SelectSkillBtn, "GameMainObj/SkillCanvas/Window"},
    {"the others menu", &SumahoCanvasProc::SelectSonotaBtn,
     "GameMainObj/SumahoUiCanvas/Sonota/Group/Window"},
};

class PhoneScreenTextFitTest : public ScreenTextFitTest,
                               public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(PhoneScreenTextFitTest, EveryTextOfTheScreenInItsBox) {
    const ScreenCase& c = GetParam();
    Phone().OnTouchOpenButton(true);
    ASSERT_GT(TicksUntil([this] { return Phone().IsIdle(); }), 0);
    (Phone().*c.open)();
    Ticks(40);  // opened and faded in
    Object* shown = W().Find(c.shown);
    ASSERT_NE(shown, nullptr) << c.shown;
    ASSERT_TRUE(shown->IsActiveInHierarchy()) << c.shown;
    ExpectFits(c.name);
}

INSTANTIATE_TEST_SUITE_P(Screens, PhoneScreenTextFitTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) {
                             std::string n;
                             for (char ch : std::string(info.param.name))
                                 if (ch != ' ') n += ch;
                             return n;
                         });
}  // namespace
