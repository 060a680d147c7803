// The phone's pictures exist and the screens ask for them: a picture for every consumable and
// special item of the master tables, a portrait for everyone the dialer or an incoming call
// shows, and a distinct icon for every condition of the status bar. A sprite name without a
// file is drawn as a bare coloured square, so each name is checked against a real PNG.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "data/ItemData.h"
#include "data/ItemMasterData.h"
#include "definitions/WordStrings.h"
#include "items/ItemBtnSetUp.h"
#include "items/ItemCanvasProc.h"
#include "items/ItemPlateSetup.h"
#include "phone/ActionListPlate.h"
#include "phone/DayalNameDisp.h"
#include "phone/PhoneTestWorld.h"
#include "phone/StatusBarDisp.h"
#include "phone/SumahoCanvasProc.h"
#include "platform/debug/EnumNames.h"

namespace {

using C = CharaDefine::CHARA_KIND;
using AK = ActionListPlate::ACTION_LIST_KIND;

const std::string kAssets = SHINDO7_DEFAULT_ASSETS_DIR;

struct PngInfo {
    std::string error;  // empty when the file is a whole PNG
    uint32_t width = 0;
    uint32_t height = 0;
};

uint32_t BigEndian(const std::string& d, size_t at) {
    return (static_cast<uint32_t>(static_cast<unsigned char>(d[at])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(d[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(d[at + 2])) << 8) |
           static_cast<uint32_t>(static_cast<unsigned char>(d[at + 3]));
}

// The picture a sprite name stands for: present, a PNG, its chunks whole up to IEND.
PngInfo ReadSprite(const std::string& sprite) {
    PngInfo info;
    if (sprite.empty()) {
        info.error = "no sprite name";
        return info;
    }
    std::ifstream f(kAssets + "/" + sprite + ".png", std::ios::binary);
    if (!f) {
        info.error = "no file for \"" + sprite + "\"";
        return info;
    }
    const std::string d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (d.size() < 33 || d.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        d.compare(12, 4, "IHDR") != 0) {
        info.error = "\"" + sprite + "\" is not a PNG";
        return info;
    }
    info.width = BigEndian(d, 16);
    info.height = BigEndian(d, 20);
    bool sawData = false;
    for (size_t at = 8; at + 12 <= d.size();) {
        const uint32_t len = BigEndian(d, at);
        const std::string kind = d.substr(at + 4, 4);
        if (len > d.size() - at - 12) break;
        if (kind == "IDAT") sawData = true;
        if (kind == "IEND") {
            if (!sawData) info.error = "\"" + sprite + "\" has no image data";
            return info;
        }
        at += 12 + len;
    }
    info.error = "\"" + sprite + "\" is cut short";
    return info;
}

ConsuItemMasterData ReadTables() {
    ConsuItemMasterData tables;
    std::vector<std::string> errors;
    EXPECT_TRUE(ConsuItemMasterData::LoadFromDir(kAssets + "/data", tables, errors));
    for (const auto& e : errors) ADD_FAILURE() << e;
    return tables;
}

}  // namespace

// Over the tables themselves, so an item added to a table without its picture fails here.
TEST(PhoneImagesTest, EveryItemOfTheTablesHasItsPicture) {
    const ConsuItemMasterData tables = ReadTables();
    ASSERT_GE(tables.mConsuItemMasterData.size(),
              static_cast<size_t>(ConsuItemMasterData::CONSU_ITEM_MIN_NUM));
    ASSERT_GE(tables.mFixedItemMasterData.size(),
              static_cast<size_t>(ConsuItemMasterData::FIXED_ITEM_MIN_NUM));
    struct Row {
        int32_t id;
        std::string name;
        std::string sprite;
    };
    std::vector<Row> rows;
    for (const auto& t : tables.mConsuItemMasterData) {
        rows.push_back({t.id, t.nameText, ItemBtnSetUp::GetConsuItemSprite(t.id)});
    }
    for (const auto& t : tables.mFixedItemMasterData) {
        rows.push_back({t.id, t.nameText, ItemBtnSetUp::GetFixedItemSprite(t.id)});
    }
    std::set<std::string> seen;
    for (const Row& r : rows) {
        SCOPED_TRACE("item " + std::to_string(r.id) + " " + r.name);
        const PngInfo png = ReadSprite(r.sprite);
        EXPECT_EQ(png.error, "");
        EXPECT_EQ(png.width, 128u);
        EXPECT_EQ(png.height, 128u);
        EXPECT_TRUE(seen.insert(r.sprite).second) << "two items share " << r.sprite;
    }
}

// Every call plate of the action list and every caller of an incoming call shows a portrait.
TEST(PhoneImagesTest, EveryoneThePhoneShowsHasAPortrait) {
    std::set<C> shown;
    for (int32_t k = 0; k < EnumCount<AK>(); ++k) {
        const auto kind = static_cast<AK>(k);
        // The call plates are the DENWA_ kinds; talks and work never reach the name display.
        if (EnumToName(kind).starts_with("DENWA_"))
            shown.insert(ActionListPlate::ConvActionToCharaKind(kind));
    }
    EXPECT_EQ(shown.size(), 3u);
    // Who rings the phone: Bandou before the typhoon, the sister with the mother's news, Amano.
    for (C caller : {C::BANDO_TUYOSHI, C::SISTER, C::AMANO_SHINNICHI}) shown.insert(caller);
    std::set<std::string> portraits;
    for (C chara : shown) {
        SCOPED_TRACE(std::string(EnumToName(chara)));
        const std::string sprite = DayalNameDisp::GetDenwaPeopleSprite(chara);
        EXPECT_EQ(ReadSprite(sprite).error, "");
        portraits.insert(sprite);
    }
    EXPECT_EQ(portraits.size(), shown.size()) << "two people share a portrait";
}

class PhoneImagesScreenTest : public PhoneTestWorld {
  protected:
    ItemData& items() { return *Util::GetItemData(); }
    ItemCanvasProc* OpenItems() {
        Object* o =
            Util::CreateWidgetObject(ItemCanvasProc::RESOURCE, ItemCanvasProc::OBJECT_NAME, false);
        auto* c = o ? o->GetComponent<ItemCanvasProc>() : nullptr;
        EXPECT_NE(c, nullptr);
        if (c) {
            EXPECT_GT(TicksUntil([&] { return c->m_step == ItemCanvasProc::STEP::STEP_IDLE; }, 60),
                      0);
        }
        return c;
    }
    // The ids whose buttons show, each checked for a real, untinted picture.
    std::vector<int32_t> ShownPictures(ItemCanvasProc* c, bool consu) {
        std::vector<int32_t> ids;
        for (ItemPlateSetup* p : c->m_plateSetup) {
            for (ItemBtnSetUp* b : p->m_itemBtns) {
                if (!b->GetObject().IsActiveSelf()) continue;
                const int32_t id =
                    consu ? items().GetItemNowParamDataByUniqueKey(b->m_uniqueKey).itemId
                          : b->m_uniqueKey;
                SCOPED_TRACE("item " + std::to_string(id));
                EXPECT_EQ(ReadSprite(b->m_ItemImg->m_sprite).error, "");
                EXPECT_EQ(b->m_ItemImg->m_color, (Color{1, 1, 1, 1}));
                ids.push_back(id);
            }
        }
        return ids;
    }
};

TEST_F(PhoneImagesScreenTest, TheItemScreenShowsEveryItemsPicture) {
    game().SetEventFlag(GameData::EVENT_FLAG::TUTORIAL_ITEM, true);
    items().InitItemNowParamData();
    std::vector<int32_t> consu, fixed;
    for (const auto& t : items().GetConsuItemData()) {
        items().SetBuyItemNowParamData(t.id);
        consu.push_back(t.id);
    }
    for (const auto& t : items().GetFixedItemData()) {
        items().SetBuyFixedItemNowParamData(t.id);
        fixed.push_back(t.id);
    }
    ASSERT_FALSE(consu.empty());
    game().m_itemDispType = ItemCanvasProc::DISP_TYPE::TYPE_CONSU;
    ItemCanvasProc* c = OpenItems();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(ShownPictures(c, true), consu);
    c->OnTouchKirikae();
    Frames(2);
    ASSERT_EQ(c->m_dispType, ItemCanvasProc::DISP_TYPE::TYPE_FIXED);
    EXPECT_EQ(ShownPictures(c, false), fixed);
}

// The phone's own name display: a portrait is drawn in its own colours (the layout's grey is
// only a stand-in), and someone without a portrait gets the layout's picture back instead of
// the previous caller's face.
TEST_F(PhoneImagesScreenTest, TheCallDisplayShowsThePortraitUntintedAndNeverAStaleOne) {
    Object* phone = Util::CreateWidgetObject(SumahoCanvasProc::RESOURCE, "SumahoUiCanvas", true);
    ASSERT_NE(phone, nullptr);
    Frames(1);
    auto* disp = phone->GetComponentInChildren<DayalNameDisp>();
    ASSERT_NE(disp, nullptr);
    const std::string layoutSprite = disp->m_Img->m_sprite;
    const Color layoutColor = disp->m_Img->m_color;
    ASSERT_NE(layoutColor, (Color{1, 1, 1, 1})) << "the layout's stand-in colour was expected";
    for (C chara : {C::SISTER, C::BANDO_TUYOSHI, C::AMANO_SHINNICHI}) {
        SCOPED_TRACE(std::string(EnumToName(chara)));
        disp->SetUp(chara);
        EXPECT_EQ(disp->m_Img->m_sprite, DayalNameDisp::GetDenwaPeopleSprite(chara));
        EXPECT_EQ(ReadSprite(disp->m_Img->m_sprite).error, "");
        EXPECT_EQ(disp->m_Img->m_color, (Color{1, 1, 1, layoutColor.a}));
        EXPECT_EQ(disp->m_NameText->GetText(), WordStrings::GetCharaName(chara));
    }
    disp->SetUp(C::SHIKANO_YUKO);
    EXPECT_EQ(disp->m_Img->m_sprite, layoutSprite);
    EXPECT_EQ(disp->m_Img->m_color, layoutColor);
}

TEST_F(PhoneImagesScreenTest, EveryConditionOfTheStatusBarHasItsOwnIcon) {
    using RC = ParamDef::ROOM_CONDITION;
    using PC = ParamDef::PLAYER_CONDITION;
    Object* o = Util::CreateWidgetObject(StatusBarDisp::RESOURCE, StatusBarDisp::OBJECT_NAME, true);
    ASSERT_NE(o, nullptr);
    auto* bar = o->GetComponent<StatusBarDisp>();
    ASSERT_NE(bar, nullptr);
    struct Case {
        const char* name;
        PC body;
        RC room;
        bool kehai;
    };
    const Case cases[] = {
        {"a cold", PC::COLD, RC::NONE, false},
        {"an injury", PC::INJURY, RC::NONE, false},
        {"depression", PC::DEPRESSION, RC::NONE, false},
        {"a cold cabin", PC::NONE, RC::COLD, false},
        {"dust", PC::NONE, RC::DUST, false},
        {"fire", PC::NONE, RC::FIRE, false},
        {"flood", PC::NONE, RC::FLOOD, false},
        {"a presence", PC::NONE, RC::NONE, true},
    };
    std::set<std::string> roomIcons;
    std::set<std::string> allIcons;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game().DeletePlayerConditionAll();
        if (c.body != PC::NONE) game().SetPlayerCondition(c.body);
        game().SetRoomCondition(c.room);
        game().m_isKehai = c.kehai;
        bar->UpdateStatusBarDisp();
        Image* first = bar->m_JoutaiIcon[0];
        ASSERT_TRUE(first->GetObject().IsActiveSelf());
        EXPECT_FALSE(bar->m_JoutaiIcon[1]->GetObject().IsActiveSelf());
        EXPECT_EQ(ReadSprite(first->m_sprite).error, "");
        if (c.room != RC::NONE) roomIcons.insert(first->m_sprite);
        allIcons.insert(first->m_sprite);
    }
    EXPECT_EQ(roomIcons.size(), 4u) << "each cabin condition has its own icon";
    // The three body conditions share the one bad-condition icon; the rest are all different.
    EXPECT_EQ(allIcons.size(), 6u);
}
