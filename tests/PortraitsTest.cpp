// The faces of the notebook and the office: every person of the notebook's table has a portrait
// of their own, the notebook's person plates show it untinted with nothing drawn over it, and
// every co-worker's office icon is on file and is the face of that co-worker's notebook person.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/PeopleData.h"
#include "data/TetyouData.h"
#include "notebook/TetyouCanvasProc.h"
#include "notebook/TetyouWordPlate.h"
#include "phone/PhoneTestWorld.h"

namespace {

using ANPI = TetyouJinbutuAnpiIcon::ANPI_KIND;
constexpr uint32_t kPortraitSize = 128;

uint32_t BigEndian(const std::string& d, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(d[at + i]);
    return v;
}

struct Picture {
    std::string error;  // empty for a whole PNG
    std::string bytes;
    uint32_t width = 0;
    uint32_t height = 0;
};

// The file a sprite name stands for, checked to be a PNG whose chunks run whole to IEND.
Picture ReadPicture(const std::string& sprite) {
    Picture p;
    if (sprite.empty()) {
        p.error = "no sprite name";
        return p;
    }
    std::ifstream f(std::string(SHINDO7_DEFAULT_ASSETS_DIR) + "/" + sprite + ".png",
                    std::ios::binary);
    if (!f) {
        p.error = "no file for \"" + sprite + "\"";
        return p;
    }
    p.bytes.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    const std::string& d = p.bytes;
    if (d.size() < 33 || d.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        d.compare(12, 4, "IHDR") != 0) {
        p.error = "\"" + sprite + "\" is not a PNG";
        return p;
    }
    p.width = BigEndian(d, 16);
    p.height = BigEndian(d, 20);
    for (size_t at = 8; at + 12 <= d.size();) {
        const uint32_t len = BigEndian(d, at);
        if (len > d.size() - at - 12) break;
        if (d.compare(at + 4, 4, "IEND") == 0) return p;
        at += 12 + len;
    }
    p.error = "\"" + sprite + "\" is cut short";
    return p;
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The part of a draw item the player can see: its rectangle within its clip.
Rect Visible(const DrawItem& item) {
    if (!item.clip) return item.rect;
    const Rect& c = *item.clip;
    const float x0 = std::max(item.rect.x, c.x), y0 = std::max(item.rect.y, c.y);
    const float x1 = std::min(item.rect.x + item.rect.w, c.x + c.w),
                y1 = std::min(item.rect.y + item.rect.h, c.y + c.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

class PortraitsTest : public PhoneTestWorld {
  protected:
    TetyouData& Tetyou() { return *Util::GetTetyouData(); }
    const std::vector<JinbutuEntry>& Persons() { return Tetyou().GetJinbutuMasterData(); }
    const std::vector<PeopleDataEntry>& CoWorkers() {
        return Util::GetPeopleData()->GetPeopleMasterDataList();
    }

    TetyouCanvasProc* OpenPersons() {
        game().SetTetyouDispType(TetyouCanvasProc::DISP_TYPE::JINBUTU);
        Object* o = Util::CreateWidgetObject(TetyouCanvasProc::RESOURCE,
                                             TetyouCanvasProc::OBJECT_NAME, true);
        auto* p = o ? o->GetComponent<TetyouCanvasProc>() : nullptr;
        EXPECT_NE(p, nullptr);
        if (p) {
            EXPECT_GE(TicksUntil([&] { return p->m_step == TetyouCanvasProc::STEP::IDLE; }, 60), 0);
        }
        return p;
    }

    // Scrolls the list so that the index-th of n plates lies wholly inside it.
    void ScrollTo(TetyouCanvasProc& p, size_t index, size_t n) {
        p.m_scroll->SetVerticalNormalizedPosition(n > 1 ? 1.0f - static_cast<float>(index) / (n - 1)
                                                        : 1.0f);
    }

    // What the screen draws of a plate's portrait: the portrait must be drawn whole inside the
    // list, at full strength, white (a colour would tint it), and nothing of the screen may be
    // drawn over it.
    void ExpectPortraitShown(const TetyouWordPlate& plate, const JinbutuEntry& person) {
        SCOPED_TRACE("person " + std::to_string(person.id) + " " + person.name);
        ASSERT_NE(plate.m_JinbutuIcon, nullptr);
        EXPECT_EQ(plate.m_JinbutuIcon->m_sprite,
                  TetyouWordPlate::GetJinbutuIconSprite(person.iconNo));
        const auto list = world().GetUi().BuildDrawList();
        size_t at = list.size();
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].graphic == plate.m_JinbutuIcon) at = i;
        }
        ASSERT_LT(at, list.size()) << "the portrait is not drawn";
        const DrawItem& icon = list[at];
        EXPECT_EQ(icon.graphic->m_color, Color{}) << "the portrait is tinted";
        EXPECT_FLOAT_EQ(icon.alpha, 1.0f);
        EXPECT_TRUE(icon.rect.w > 0 && Inside(icon.rect, Visible(icon)))
            << "the portrait is cut off by the list";
        for (size_t i = at + 1; i < list.size(); ++i) {
            const DrawItem& over = list[i];
            if (over.alpha <= 0 || !Overlaps(Visible(over), icon.rect)) continue;
            const auto* text = dynamic_cast<const Text*>(over.graphic);
            if (text != nullptr && text->GetText().empty()) continue;
            ADD_FAILURE() << over.object->GetPath() << " is drawn over the portrait";
        }
    }
};

// The table itself: each person's portrait number has a picture, 128 pixels square, and no two
// persons share one, so a person added without a drawing, or given another's number, fails here.
TEST_F(PortraitsTest, EveryPersonOfTheNotebookHasAPortraitOfTheirOwn) {
    ASSERT_GE(Persons().size(),
              static_cast<size_t>(TetyouCanvasProc::SYAIN_ID_START + CoWorkers().size()));
    std::map<std::string, int32_t> owner;  // picture bytes -> person id
    std::set<std::string> sprites;
    for (const JinbutuEntry& j : Persons()) {
        SCOPED_TRACE("person " + std::to_string(j.id) + " " + j.name + ", iconNo " +
                     std::to_string(j.iconNo));
        const std::string sprite = TetyouWordPlate::GetJinbutuIconSprite(j.iconNo);
        const Picture pic = ReadPicture(sprite);
        ASSERT_EQ(pic.error, "");
        EXPECT_EQ(pic.width, kPortraitSize);
        EXPECT_EQ(pic.height, kPortraitSize);
        EXPECT_TRUE(sprites.insert(sprite).second) << "another person has the portrait number";
        const auto [it, fresh] = owner.emplace(pic.bytes, j.id);
        EXPECT_TRUE(fresh) << "the same picture as person " << it->second;
    }
}

// The portrait count is the pictures on file: every number below it has one, the next has none,
// and numbers outside it name no sprite at all.
TEST_F(PortraitsTest, PortraitCountIsWhatIsOnFile) {
    for (int32_t n = 0; n < TetyouWordPlate::PORTRAIT_NUM; ++n) {
        EXPECT_EQ(ReadPicture(TetyouWordPlate::GetJinbutuIconSprite(n)).error, "") << n;
    }
    const std::string next = "images/ui/jinbutu_" + std::to_string(TetyouWordPlate::PORTRAIT_NUM);
    EXPECT_NE(ReadPicture(next).error, "") << next << " exists but the plates never show it";
    for (int32_t n : {-1, TetyouWordPlate::PORTRAIT_NUM, 1000}) {
        EXPECT_EQ(TetyouWordPlate::GetJinbutuIconSprite(n), "") << n;
    }
}

// The office names a co-worker's icon by co-worker id; each must be on file and be the very
// picture of the notebook person standing for that co-worker (person id 8 + co-worker id), which
// also proves the two numberings agree.
TEST_F(PortraitsTest, EveryCoWorkerIconIsOnFileAndIsTheirNotebookFace) {
    ASSERT_FALSE(CoWorkers().empty());
    std::set<std::string> icons;
    for (const PeopleDataEntry& row : CoWorkers()) {
        SCOPED_TRACE("co-worker " + std::to_string(row.id) + " " + row.name);
        const std::string sprite = Util::GetPeopleIconSprite(row.id);
        const Picture icon = ReadPicture(sprite);
        ASSERT_EQ(icon.error, "");
        EXPECT_TRUE(icons.insert(icon.bytes).second) << "two co-workers share " << sprite;
        const JinbutuEntry& person =
            Tetyou().GetJinbutuMasterData(TetyouCanvasProc::SYAIN_ID_START + row.id);
        ASSERT_EQ(person.id, TetyouCanvasProc::SYAIN_ID_START + row.id)
            << "no notebook person for the co-worker";
        EXPECT_EQ(person.name, row.name);
        EXPECT_TRUE(icon.bytes ==
                    ReadPicture(TetyouWordPlate::GetJinbutuIconSprite(person.iconNo)).bytes)
            << sprite << " is not the face of the notebook's " << person.name;
    }
}

// The real screen with every person unlocked, in every safety state, some new and one selected:
// each plate shows its person's portrait untinted, nothing on top of it, also once a plate has
// been chosen (the selection mark lies under the portrait, not over it).
TEST_F(PortraitsTest, TheNotebookShowsEveryPortraitUntintedOnItsPlate) {
    const ANPI kinds[] = {ANPI::HUMEI, ANPI::SEIZON, ANPI::SIBOU};
    for (const JinbutuEntry& j : Persons()) {
        Tetyou().AddGetJinbutu(j.id);
        Tetyou().SetJinbutuAnpiKind(j.id, kinds[j.id % 3]);
        if (j.id % 2 == 0) Tetyou().RemoveNewGetJinbutuId(j.id);
    }
    TetyouCanvasProc* p = OpenPersons();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->m_tetyouPlateList.size(), Persons().size());
    for (size_t i = 0; i < Persons().size(); ++i) {
        const JinbutuEntry& j = Persons()[i];
        TetyouWordPlate* plate = p->FindPlate(j.id);
        ASSERT_NE(plate, nullptr) << j.id;
        EXPECT_TRUE(plate->m_JinbutuIcon->GetObject().IsActiveSelf()) << j.id;
        ScrollTo(*p, i, Persons().size());
        ExpectPortraitShown(*plate, j);
    }
    const JinbutuEntry& last = Persons().back();
    p->FindPlate(last.id)->OnTouch();
    Frames(1);
    ScrollTo(*p, Persons().size() - 1, Persons().size());
    ASSERT_EQ(p->m_JinbutuselectId, last.id);
    EXPECT_TRUE(p->FindPlate(last.id)->m_SelectedIcon->IsActiveSelf());
    ExpectPortraitShown(*p->FindPlate(last.id), last);
}

// A plate given a number without a portrait shows no picture: neither a bare square nor the face
// it showed before.
TEST_F(PortraitsTest, APlateWithoutAPortraitShowsNone) {
    Object* o = world().Instantiate(TetyouCanvasProc::JINBUTU_PLATE_RESOURCE, top);
    ASSERT_NE(o, nullptr);
    auto* plate = o->GetComponent<TetyouWordPlate>();
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(plate->m_JinbutuIcon, nullptr);
    Object& icon = plate->m_JinbutuIcon->GetObject();
    EXPECT_FALSE(icon.IsActiveSelf()) << "a plate not set up shows no face";
    plate->SetUp({TetyouWordPlate::STATUS::GET, "someone", 0});
    struct Case {
        int32_t iconNo;
        bool shown;
    };
    for (const Case c :
         {Case{5, true}, Case{-1, false}, Case{TetyouWordPlate::PORTRAIT_NUM - 1, true},
          Case{TetyouWordPlate::PORTRAIT_NUM, false}, Case{0, true}, Case{99, false}}) {
        SCOPED_TRACE("iconNo " + std::to_string(c.iconNo));
        plate->SetUpJinbutu({c.iconNo, ANPI::HUMEI});
        EXPECT_EQ(icon.IsActiveSelf(), c.shown);
        EXPECT_EQ(plate->m_JinbutuIcon->m_sprite,
                  c.shown ? TetyouWordPlate::GetJinbutuIconSprite(c.iconNo) : "");
    }
}
