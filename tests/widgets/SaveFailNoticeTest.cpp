// A save folder that cannot be written is told to the player on screen, with the folder, not
// only on standard error; a tap closes the notice, and it comes back only after a save has
// succeeded and a later one failed again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "WidgetTestWorld.h"
#include "platform/engine/Ui.h"
#include "platform/save/JsonFileSaveStore.h"
#include "widgets/SaveFailNotice.h"

namespace {
class SaveFailNoticeTest : public WidgetTestWorld {
  protected:
    std::filesystem::path dir;
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("shindo7-savefail-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // A plain file where the save folder's parent should be: no folder can be made there,
        // whoever runs the test (permissions would not stop root).
        std::ofstream(dir / "blocked") << "a file, not a folder";
        WidgetTestWorld::SetUp();
        notice = SaveFailNotice::Install(world());
        ASSERT_NE(notice, nullptr);
    }
    void TearDown() override {
        WidgetTestWorld::TearDown();
        std::filesystem::remove_all(dir);
    }
    SaveFailNotice* notice = nullptr;
    Object* Panel() { return notice->GetObject().FindChild("Panel"); }
    std::string Body() {
        return notice->GetObject().FindChild("Panel/Body")->GetComponent<Text>()->GetText();
    }
    void SaveTo(SaveStore& store) {
        store.Write("savedata.es3", "n", 1);
        store.Commit();
        Frames(1);
    }
};

TEST_F(SaveFailNoticeTest, AFailingSaveIsShownWithItsFolderAndATapClosesIt) {
    const std::string where = (dir / "blocked" / "saves").string();
    auto failing = std::make_unique<JsonFileSaveStore>(where);
    JsonFileSaveStore& store = *failing;
    SaveStore::Install(std::move(failing));
    Frames(2);
    EXPECT_FALSE(notice->IsShown()) << "nothing has failed yet";
    SaveTo(store);
    ASSERT_TRUE(store.IsFailing());
    EXPECT_TRUE(notice->IsShown());
    EXPECT_NE(Body().find(where), std::string::npos) << Body();
    Tap(Panel());
    EXPECT_FALSE(notice->IsShown());
    SaveTo(store);
    EXPECT_FALSE(notice->IsShown()) << "the same failure is not told at every save";
}

TEST_F(SaveFailNoticeTest, SavesThatWorkShowNothing) {
    auto good = std::make_unique<JsonFileSaveStore>((dir / "saves").string());
    JsonFileSaveStore& store = *good;
    SaveStore::Install(std::move(good));
    SaveTo(store);
    EXPECT_FALSE(store.IsFailing());
    EXPECT_TRUE(std::filesystem::exists(dir / "saves" / "savedata.es3")) << "the save was made";
    EXPECT_FALSE(notice->IsShown());
    // Memory stores never fail and name no place.
    EXPECT_EQ(SaveFailNotice::BodyText("").find("保存先："), std::string::npos);
}
}  // namespace
