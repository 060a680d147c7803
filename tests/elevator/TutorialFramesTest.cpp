// The tutorial's red frames in the cabin as it is laid out: each frame surrounds the control its
// line talks about, with the phone up (where the phone's frames are shown) and with the cabin's
// own controls on screen.
#include <algorithm>
#include <string>
#include <vector>

#include "ElMainProcWorld.h"
#include "novel/TutorialDispProc.h"
#include "platform/engine/Ui.h"

namespace {
using R = TutorialDispProc::RED_WAKU_NAME;

class TutorialFramesTest : public ElMainProcWorld {
  protected:
    void SetUp() override {
        ElMainProcWorld::SetUp();
        AfterFirstCall();
        Restart();
    }
    Rect RectOf(const std::string& path) {
        Object* o = W().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? W().GetUi().GetWorldRect(*o) : Rect{};
    }
    // The smallest rectangle around every object named.
    Rect Union(const std::vector<std::string>& paths) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& p : paths) {
            const Rect r = RectOf(p);
            x0 = std::min(x0, r.x);
            y0 = std::min(y0, r.y);
            x1 = std::max(x1, r.x + r.w);
            y1 = std::max(y1, r.y + r.h);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

std::string Show(const Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + "," +
           std::to_string(static_cast<int>(r.y)) + " " + std::to_string(static_cast<int>(r.w)) +
           "x" + std::to_string(static_cast<int>(r.h)) + ")";
}

TEST_F(TutorialFramesTest, EveryFrameSurroundsItsControl) {
    const std::string phone = "GameMainObj/SumahoUiCanvas/";
    const std::string cabin = "Player3DInput/";
    Phone().OnTouchOpenButton(true);
    ASSERT_GT(TicksUntil([this] { return Phone().IsIdle(); }, 300), 0);
    ASSERT_TRUE(Phone().IsSumahoUp());
    Object* bar = W().Find(phone + "StatusBar");
    ASSERT_NE(bar, nullptr);
    const std::string status = bar->GetPath() + "/";
    struct Case {
        R frame;
        std::vector<std::string> controls;
    } cases[] = {
        {R::SAKEBU_BTN, {cabin + "SakebuBtn"}},
        {R::SUMAHO_BTN, {phone + "OpenBtn"}},
        {R::BATTERY, {status + "Battery"}},
        {R::ACTION_BTN, {phone + "Gamen/ActionBtn"}},
        {R::ITEM_BTN, {phone + "Gamen/ItemBtn"}},
        {R::SKILL_BTN, {phone + "Gamen/SkillBtn"}},
        {R::REST_BTN, {phone + "Gamen/RestBtn"}},
        // The presence mark takes the first free one of the status icons' places.
        {R::KEHAI_ICON, {status + "Joutai0", status + "Joutai1", status + "Joutai2"}},
        {R::JUUJI_KEY,
         {cabin + "Juuji/Up", cabin + "Juuji/Down", cabin + "Juuji/Left", cabin + "Juuji/Right"}},
        {R::SUWARU_BTN, {cabin + "TatiSuwariBtn"}},
        {R::SUMAHO_SHORTCUT_BTN, {cabin + "SumahoShortCutBtn"}},
    };
    TutorialDispProc* t = TutorialDispProc::Create(F::SAKEBU_SYOKAI);
    ASSERT_NE(t, nullptr);
    for (const auto& c : cases) {
        const std::string name(EnumToName(c.frame));
        const Rect f = RectOf(t->GetObject().GetPath() + "/RedWaku/" + name);
        const Rect k = Union(c.controls);
        // Around the control, close enough that no neighbour could be the one meant; a control
        // at the screen's edge leaves no room on that side.
        const struct {
            const char* side;
            float gap;
            bool atEdge;
        } sides[] = {
            {"left", k.x - f.x, k.x <= 0},
            {"top", k.y - f.y, k.y <= 0},
            {"right", (f.x + f.w) - (k.x + k.w), k.x + k.w >= 720},
            {"bottom", (f.y + f.h) - (k.y + k.h), k.y + k.h >= 1280},
        };
        for (const auto& s : sides) {
            EXPECT_GE(s.gap, s.atEdge ? 0.0f : 4.0f)
                << name << " " << s.side << ": frame " << Show(f) << " control " << Show(k);
            EXPECT_LE(s.gap, 24.0f)
                << name << " " << s.side << ": frame " << Show(f) << " control " << Show(k);
        }
    }
}
}  // namespace
