// The story's backlog window as the reader meets it: it keeps the last lines across scenes with
// their speakers, opens at the newest line, scrolls by a drag on its text or the wheel and closes
// by a tap.
#include "NovelTestWorld.h"
#include "novel/ZnNovelDisp.h"
#include "platform/engine/Ui.h"

namespace {
class BacklogTest : public NovelTestWorld {
  protected:
    Object* Ui() { return ZnNovelMain::Get()->m_enableObj.Get(); }
    ZnNovelDisp& Disp() { return *ZnNovelMain::Get()->GetObject().GetComponent<ZnNovelDisp>(); }
    // A finger at the centre of the object: down, then moved by (dx, dy) over a few frames, up.
    void Touch(const std::string& path, float dx = 0, float dy = 0) {
        Object* o = Ui()->FindChild(path);
        ASSERT_NE(o, nullptr) << path;
        const Vec2 at = worldPtr->GetUi().GetWorldRect(*o).Center();
        Object* hit = worldPtr->GetUi().HitTest(at);
        ASSERT_NE(hit, nullptr) << path;
        ASSERT_EQ(hit->GetPath().rfind(o->GetPath(), 0), 0u)
            << path << " is covered by " << hit->GetPath();
        Input& in = worldPtr->GetInput();
        const Screen& s = worldPtr->GetScreen();
        in.QueueTouch(1, Input::Phase::Began, s.LayoutToScreen(at));
        worldPtr->Tick();
        for (int i = 1; i <= 5; ++i) {
            in.QueueTouch(1, Input::Phase::Moved,
                          s.LayoutToScreen({at.x + dx * i / 5, at.y + dy * i / 5}));
            worldPtr->Tick();
        }
        in.QueueTouch(1, Input::Phase::Ended, s.LayoutToScreen({at.x + dx, at.y + dy}));
        worldPtr->Tick();
    }
    static std::string Lines(const std::string& speaker, const std::string& word, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += "【" + speaker + "】" + word + std::to_string(i) + "だ。\n";
        return out;
    }
};

TEST_F(BacklogTest, KeepsTheLastLinesAcrossScenesWithTheirSpeakers) {
    Scenes("*a:1\n" + Lines("鹿野", "最初", 3) + "*a:2\n" + Lines("加古川", "次", 150) + "*a:3\n" +
           Lines("鹿野", "最後", 60) + "おわり\n");
    ZnNovelMain& m = Novel();
    m.StartNovel("a:1");
    ReadThrough(m);
    m.StartNovel("a:2");
    ReadThrough(m);
    const std::string two = Disp().GetBacklogText();
    EXPECT_NE(two.find("【鹿野】\n最初0だ。"), std::string::npos) << "the scene before is kept";
    EXPECT_NE(two.find("【加古川】\n次149だ。"), std::string::npos);
    m.StartNovel("a:3");
    ReadThrough(m);
    const std::string all = Disp().GetBacklogText();
    // 3 + 150 + 61 lines read: the 14 oldest fall out, the 200 newest stay, in order.
    EXPECT_EQ(all.find("最初"), std::string::npos);
    EXPECT_EQ(all.find("次10だ。"), std::string::npos);
    EXPECT_EQ(all.rfind("【加古川】\n次11だ。", 0), 0u) << "the oldest kept line comes first";
    EXPECT_LT(all.find("次149だ。"), all.find("最後0だ。"));
    EXPECT_EQ(all.substr(all.size() - std::string("おわり").size()), "おわり");
}

TEST_F(BacklogTest, OpensAtTheNewestLineScrollsByDragAndClosesByTap) {
    Scenes("*a:1\n" + Lines("鹿野", "話", 40) + "いまの行\n");
    ZnNovelMain& m = Novel();
    m.StartNovel("a:1");
    for (int i = 0; i < 200 && m.Engine()->GetText() != "いまの行"; ++i) {
        Frames(1);
        if (m.Engine()->GetState() == VnEngine::STATE::MESSAGE &&
            m.Engine()->GetText() != "いまの行")
            m.Engine()->Tap();
    }
    ASSERT_EQ(m.Engine()->GetText(), "いまの行");
    Touch("Buttons/LogBtn");
    ASSERT_TRUE(Disp().IsBacklogOpen());
    Object* scroll = Ui()->FindChild("Backlog/Scroll");
    ScrollView* sv = scroll->GetComponent<ScrollView>();
    const Rect view = worldPtr->GetUi().GetWorldRect(*scroll);
    const Rect content = worldPtr->GetUi().GetWorldRect(*scroll->FindChild("Content"));
    // Forty lines with names do not fit: the content is taller than the view and shows its end.
    EXPECT_GT(content.h, view.h * 2);
    EXPECT_NEAR(sv->GetVerticalNormalizedPosition(), 0.0f, 1e-3f);
    EXPECT_NEAR(content.y + content.h, view.y + view.h, 1.0f)
        << "the newest line is at the view's bottom";
    const std::string& text =
        Ui()->FindChild("Backlog/Scroll/Content/Text")->GetComponent<Text>()->GetText();
    EXPECT_NE(text.find("いまの行"), std::string::npos);
    // The mouse wheel over the text turned away from the player brings older lines into view,
    // towards the player back to the newest.
    const Vec2 over = worldPtr->GetScreen().LayoutToScreen(view.Center());
    worldPtr->GetInput().QueueWheel(over, -200);
    Frames(1);
    EXPECT_GT(sv->GetVerticalNormalizedPosition(), 0.02f);
    worldPtr->GetInput().QueueWheel(over, 10000);
    Frames(1);
    EXPECT_NEAR(sv->GetVerticalNormalizedPosition(), 0.0f, 1e-3f);
    EXPECT_TRUE(Disp().IsBacklogOpen()) << "a wheel is no tap";
    // A drag downwards on the text brings older lines into view.
    Touch("Backlog/Scroll", 0, 300);
    EXPECT_GT(sv->GetVerticalNormalizedPosition(), 0.05f);
    EXPECT_TRUE(Disp().IsBacklogOpen()) << "a drag is no tap";
    Touch("Backlog/Scroll");
    EXPECT_FALSE(Disp().IsBacklogOpen());
    EXPECT_EQ(m.Engine()->GetText(), "いまの行") << "closing the log does not go on";
}

TEST_F(BacklogTest, TextHeightCountsWrappedLines) {
    const struct {
        std::string text;
        int rows;
    } cases[] = {
        {"", 1},
        {"あいう", 1},
        {std::string(10, 'a'), 1},              // half-width letters, 10 × 14 fits 200
        {"あいうえおかきくけこさしすせそ", 3},  // 15 × 28 = 420 wraps twice at 200 (7 a row)
        {"あ\nい\n\nう", 4},
        {"<color=#ff0000>あいうえおかき</color>", 1},  // markup takes no room
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(ZnNovelDisp::BacklogTextHeight(c.text, 200, 28, 1.5f), c.rows * 28 * 1.5f)
            << c.text;
    }
}
}  // namespace
