/*
 * Checks how layout files become object trees. A world rooted at the fixture assets instantiates
 * prefabs by resource path, and TestBinder is registered so that a layout can use it and have it
 * look up a child in Awake. A good layout gives back the new tree's top object; a bad one gives
 * null, leaves no objects and records an error that says where the fault is.
 */
#include <gtest/gtest.h>

#include "platform/engine/Ui.h"
#include "platform/engine/World.h"

namespace {
// Binds a child by path in Awake, the way every widget does.
class TestBinder : public Component {
    SHINDO7_COMPONENT(TestBinder)
  public:
    // Filled by LoadLayout and used by Awake, so a component's fields must be read before its
    // Awake runs.
    std::string childPath;
    Button* bound = nullptr;
    void LoadLayout(LayoutReader& r) override {
        r.Read("child", childPath);
        r.Finish();
    }

  protected:
    void Awake() override { bound = GetObject().RequireChildComponent<Button>(childPath); }
};

class LayoutTest : public ::testing::Test {
  protected:
    World world{SHINDO7_TEST_FIXTURES "/assets"};
    void SetUp() override {
        RegisterEngineComponents();
        // Must come before the first Instantiate, which needs the type registered to create it.
        ComponentRegistry::Register<TestBinder>();
    }
    std::string LastError() const {
        return world.GetErrors().empty() ? "" : world.GetErrors().back();
    }
};

TEST_F(LayoutTest, BuildsTheTreeAndBindsChildrenInAwake) {
    Object* parent = world.CreateObject("GameMain");
    Object* w = world.Instantiate("prefab/test/window", parent);
    ASSERT_NE(w, nullptr) << LastError();
    EXPECT_EQ(w->GetParent(), parent);
    auto* binder = w->GetComponent<TestBinder>();
    ASSERT_NE(binder, nullptr);
    // No tick has run, so the button was bound during Instantiate itself.
    EXPECT_EQ(binder->bound, world.Find("GameMain/TestWindow/Body/OkBtn")->GetComponent<Button>());
    EXPECT_EQ(w->GetComponent<Canvas>()->m_sortOrder, 10);
    EXPECT_TRUE(world.GetErrors().empty());
}

TEST_F(LayoutTest, NestedPrefabTakesItsNewName) {
    Object* o = world.Instantiate("prefab/test/nested");
    ASSERT_NE(o, nullptr) << LastError();
    // The included tree's top answers to Inner, while the names below it are unchanged.
    EXPECT_NE(world.Find("Outer/Inner/Body/OkBtn"), nullptr);
}

// A path that must fail to build, with the fragments its error must contain.
struct BadLayout {
    const char* path;
    const char* mustMention[3];
};

TEST_F(LayoutTest, FaultsNameTheFileAndThePathAndBuildNothing) {
    const BadLayout cases[] = {
        {"prefab/test/unknown_component",
         {"prefab/test/unknown_component.json", "Bad/Inner", "NoSuchThing"}},
        {"prefab/test/unknown_field", {"unknown_field.json", "Bad/Inner", "colour"}},
        {"prefab/test/missing_child", {"missing_child.json", "Bad", "Body/NoBtn"}},
        {"prefab/test/missing_sprite", {"missing_sprite.json", "Bad", "images/nothing_here"}},
        {"prefab/test/broken", {"broken.json", "not valid JSON", ""}},
        {"prefab/test/self_include", {"self_include.json", "too deep", ""}},
        {"prefab/test/not_there", {"not_there.json", "no such resource", ""}},
        {"../../etc/passwd", {"not a resource path", "", ""}},
    };
    for (const auto& c : cases) {
        // Counted afresh for each case, so a half-built tree left at the root shows up as a higher
        // count.
        const size_t roots = world.GetRootCount();
        EXPECT_EQ(world.Instantiate(c.path), nullptr) << c.path;
        EXPECT_EQ(world.GetRootCount(), roots) << c.path << " left objects behind";
        const std::string err = LastError();
        for (const char* m : c.mustMention) {
            EXPECT_NE(err.find(m), std::string::npos)
                << c.path << ": \"" << err << "\" lacks \"" << m << "\"";
        }
    }
}
}  // namespace
