// The story's control row over the cabin with the phone up, as in the phone's tutorial: each
// control tall enough for a finger, none over one of the phone's buttons, and auto-forward's
// state readable on its button.
#include <string>

#include "ElMainProcWorld.h"
#include "novel/NovelDef.h"
#include "platform/engine/Ui.h"

namespace {
class NovelControlsTest : public ElMainProcWorld {
  protected:
    void SetUp() override {
        ElMainProcWorld::SetUp();
        AfterFirstCall();
        Restart();
        autoRead = false;
    }
};

// The comparisons are strict, so rectangles that only touch do not overlap: with a.x 0, a.w 10 and
// b.x 10, the test 10 < 10 fails and the answer is false.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST_F(NovelControlsTest, ControlsAreTallAndLeaveThePhonesButtonsFree) {
    Phone().OnTouchOpenButton(true);
    ASSERT_GT(TicksUntil([this] { return Phone().IsIdle(); }, 300), 0);
    ZnNovelMain& novel = *ZnNovelMain::Get();
    novel.StartNovel(NovelDef::GetNovelLavel(NovelDef::NOVEL_TYPE::TUTORIAL, 7));
    // The controls are measured only once a message is up; the limit of 600 ticks turns a story
    // that never gets there into a failure.
    ASSERT_GT(TicksUntil([this] { return Engine()->GetState() == VnEngine::STATE::MESSAGE; }, 600),
              0);
    Object* ui = novel.m_enableObj.Get();
    ASSERT_TRUE(ui->IsActiveInHierarchy());
    const std::string gamen = "GameMainObj/SumahoUiCanvas/Gamen/";
    for (const char* control : {"AutoBtn", "LogBtn", "SkipOnOffBtn", "SkipBtn"}) {
        Object* c = ui->FindChild(std::string("Buttons/") + control);
        ASSERT_NE(c, nullptr) << control;
        // Both sides are taken with GetWorldRect, so they can be compared although the controls
        // and the phone's buttons hang under different parents.
        const Rect r = W().GetUi().GetWorldRect(*c);
        EXPECT_GE(r.h, 88.0f) << control;
        for (const char* btn : {"ActionBtn", "ItemBtn", "SkillBtn", "RestBtn", "SonotaBtn"}) {
            EXPECT_FALSE(Overlap(r, W().GetUi().GetWorldRect(*W().Find(gamen + btn))))
                << control << " covers " << btn;
        }
    }
    Text* label = ui->FindChild("Buttons/AutoBtn/Text")->GetComponent<Text>();
    Image* face = ui->FindChild("Buttons/AutoBtn")->GetComponent<Image>();
    // Auto-forward is switched off explicitly, so the first reading does not depend on what the
    // config held before. The Tick after each change gives the button a frame to follow the
    // config, and the off text and colour are copied because the same label and face are read
    // again afterwards.
    Engine()->GetConfig().m_bAuto = false;
    Tick();
    const std::string offText = label->GetText();
    const Color offColor = face->m_color;
    Engine()->GetConfig().m_bAuto = true;
    Tick();
    EXPECT_NE(label->GetText(), offText);
    EXPECT_FALSE(face->m_color == offColor) << "the button's face shows auto-forward on";
    EXPECT_EQ(offText, "オート");
}
}  // namespace
