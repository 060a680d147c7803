/*
 * Drives a World through its public calls and checks what it does to objects, components and
 * scenes. Recorder components append each lifecycle call to a log owned by the fixture and reached
 * through g_log, so a test can compare the order of calls as plain strings. Tests build objects,
 * usually through Make, advance the world with Tick, then look at the log or query the world.
 * Actions that must happen in the middle of a tick are put in a Recorder's onUpdate hook, which
 * runs inside the update walk.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Ui.h"
#include "platform/engine/World.h"

namespace {
// Set between SetUp and TearDown and null otherwise. The fixture's World is destroyed after
// TearDown, so a lifecycle call made at that point finds null here and logs nothing.
std::vector<std::string>* g_log = nullptr;
std::string g_nextId = "r";  // the id the next Recorder takes, so even Awake logs it

// Writes every lifecycle call into the log as "name:Event".
class Recorder : public Component {
    SHINDO7_COMPONENT(Recorder)
  public:
    // Copied once, at construction. Setting it after AddComponent would be too late, because Awake
    // has already logged by the time that call returns.
    std::string id = g_nextId;
    std::function<void(Recorder&)> onUpdate;

  protected:
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override {
        Log("Update");
        // Runs after the log entry, so a hook that destroys objects or loads a scene still leaves
        // this component's own Update on record.
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

  private:
    void Log(const char* e) {
        if (g_log) g_log->push_back(id + ":" + e);
    }
};

class EngineTest : public ::testing::Test {
  protected:
    std::vector<std::string> log;
    // Declared after log, so it is destroyed before it.
    World world{SHINDO7_TEST_FIXTURES "/assets"};
    void SetUp() override {
        g_log = &log;
        RegisterEngineComponents();
    }
    void TearDown() override { g_log = nullptr; }

    // Gives the object and its Recorder the same id, so Find("a") and the entry "a:Update" speak
    // of the same thing. g_nextId must be set before AddComponent, which constructs the Recorder.
    // The returned pointer is raw; tests that look at something after destroying it take a Ref
    // first.
    Recorder* Make(const std::string& id, Object* parent = nullptr) {
        Object* o = world.CreateObject(id, parent);
        g_nextId = id;
        return o->AddComponent<Recorder>();
    }
};

TEST_F(EngineTest, LifecycleRunsInOrderAndStartPrecedesFirstUpdate) {
    Make("a");
    // Awake and OnEnable have run before any tick, within AddComponent. Start waits for the first
    // tick and is not repeated in the second.
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    log.clear();
    world.Tick();
    world.Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"a:Start", "a:Update", "a:Update"}));
}

TEST_F(EngineTest, UpdateOrderIsTreeOrderParentsBeforeChildren) {
    Recorder* a = Make("a");
    Make("a1", &a->GetObject());
    Make("b");
    // Created after b but still updated before it: creation order is a, a1, b, a2, while the tree
    // gives a, a1, a2, b.
    Make("a2", &a->GetObject());
    log.clear();
    world.Tick();
    std::vector<std::string> updates;
    for (const auto& e : log) {
        // The first tick logs Start as well, so only the Update entries are kept for the
        // comparison.
        if (e.ends_with(":Update")) updates.push_back(e);
    }
    EXPECT_EQ(updates,
              (std::vector<std::string>{"a:Update", "a1:Update", "a2:Update", "b:Update"}));
}

TEST_F(EngineTest, ObjectCreatedDuringUpdateWaitsForTheNextTick) {
    Recorder* a = Make("a");
    bool made = false;
    a->onUpdate = [&](Recorder&) {
        // The hook runs again in the second tick; the flag keeps it to a single creation.
        if (!made) {
            made = true;
            Make("late");
        }
    };
    world.Tick();
    EXPECT_EQ(std::count(log.begin(), log.end(), "late:Update"), 0);
    world.Tick();
    EXPECT_EQ(std::count(log.begin(), log.end(), "late:Update"), 1);
}

TEST_F(EngineTest, DestroyDuringWalkIsDeferredAndSkipsTheRestOfTheTick) {
    Recorder* a = Make("a");
    Recorder* b = Make("b");
    // Taken before the tick, since the raw pointer b cannot tell whether its object is gone.
    Ref<Object> bRef = b->GetObject().GetRef();
    a->onUpdate = [&](Recorder&) {
        if (bRef) bRef->Destroy();
    };
    world.Tick();
    // b was destroyed before its turn: it is not updated, it reads as absent at once, and its
    // OnDisable and OnDestroy run at the end of the tick.
    EXPECT_EQ(std::count(log.begin(), log.end(), "b:Update"), 0);
    EXPECT_FALSE(bRef);
    EXPECT_EQ(log.back(), "b:OnDestroy");
    EXPECT_EQ(world.Find("b"), nullptr);
    // Only a is left at the root.
    EXPECT_EQ(world.GetRootCount(), 1u);
}

// Freed, not only marked, during the pass (a scene part that fails to build is flushed at once):
// the freed component is skipped, and one made in its place afterwards, possibly at its address,
// waits for the next tick.
TEST_F(EngineTest, AComponentFreedDuringTheWalkIsNotUpdatedAndItsSuccessorWaits) {
    Recorder* a = Make("a");
    Recorder* b = Make("b");
    Ref<Object> bRef = b->GetObject().GetRef();
    a->onUpdate = [&](Recorder&) {
        // In the second tick the hook runs again, but the handle reads as absent by then, so no
        // second c is made.
        if (!bRef) return;
        bRef->Destroy();
        world.FlushDestroyed();
        Make("c");
    };
    world.Tick();
    EXPECT_EQ(std::count(log.begin(), log.end(), "b:Update"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "c:Update"), 0);
    EXPECT_NE(std::find(log.begin(), log.end(), "b:OnDestroy"), log.end());
    log.clear();
    world.Tick();
    EXPECT_EQ(std::count(log.begin(), log.end(), "c:Update"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:Update"), 1);
}

TEST_F(EngineTest, DestroyingSelfInUpdateIsSafe) {
    Recorder* a = Make("a");
    Make("child", &a->GetObject());
    // The object is destroyed while its own Update is still on the stack. The child goes with it
    // before its turn in the walk, so it logs OnDestroy but no Update.
    a->onUpdate = [](Recorder& r) { r.GetObject().Destroy(); };
    world.Tick();
    EXPECT_EQ(world.GetRootCount(), 0u);
    EXPECT_NE(std::find(log.begin(), log.end(), "child:OnDestroy"), log.end());
    EXPECT_EQ(std::count(log.begin(), log.end(), "child:Update"), 0);
}

TEST_F(EngineTest, WeakHandlesToDestroyedObjectsAndComponentsReadAsAbsent) {
    Recorder* a = Make("a");
    Recorder* c = Make("c", &a->GetObject());
    Ref<Object> childRef = c->GetObject().GetRef();
    Ref<Recorder> compRef = c->GetRefAs<Recorder>();
    EXPECT_TRUE(childRef);
    a->GetObject().Destroy();  // the parent takes the child with it
    // Both handles turn absent at the call to Destroy, before any tick. They are read again after
    // the tick, once the deferred destruction has run, and must still give null.
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    world.Tick();
    EXPECT_EQ(childRef.Get(), nullptr);
    EXPECT_EQ(compRef.Get(), nullptr);
}

TEST_F(EngineTest, DestroyComponentAloneKeepsTheObject) {
    Recorder* a = Make("a");
    Ref<Recorder> ref = a->GetRefAs<Recorder>();
    // Only the component goes: its handle is absent at once, and after the tick the object is
    // still found but has no Recorder.
    a->GetObject().DestroyComponent(a);
    EXPECT_FALSE(ref);
    world.Tick();
    ASSERT_NE(world.Find("a"), nullptr);
    EXPECT_EQ(world.Find("a")->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(log.back(), "a:OnDestroy");
}

TEST_F(EngineTest, SetActiveSendsEnableAndDisableToTheSubtree) {
    Recorder* a = Make("a");
    Make("a1", &a->GetObject());
    log.clear();
    a->GetObject().SetActive(false);
    // The change reaches the parent first and then its child, without waiting for a tick. While
    // inactive, neither is updated.
    EXPECT_EQ(log, (std::vector<std::string>{"a:OnDisable", "a1:OnDisable"}));
    world.Tick();
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](auto& e) { return e.ends_with("Update"); }),
              0);
    log.clear();
    a->GetObject().SetActive(true);
    // Switching back on sends OnEnable alone; Awake is not repeated.
    EXPECT_EQ(log, (std::vector<std::string>{"a:OnEnable", "a1:OnEnable"}));
}

TEST_F(EngineTest, TagsAreIndexedAndSkipInactiveOrDestroyedObjects) {
    Object* first = world.CreateObject("first");
    Object* second = world.CreateObject("second");
    first->SetTag("GameObjTop");
    second->SetTag("GameObjTop");
    // Two objects share the tag and the earlier one is found. Once it is inactive the search moves
    // on to the second, and when that is destroyed nothing is left, even before the tick.
    EXPECT_EQ(world.FindWithTag("GameObjTop"), first);
    first->SetActive(false);
    EXPECT_EQ(world.FindWithTag("GameObjTop"), second);
    second->Destroy();
    EXPECT_EQ(world.FindWithTag("GameObjTop"), nullptr);
    world.Tick();
    // Retagged while inactive: after it is switched on again it must be found under the new tag
    // only, with no stale entry under the old one.
    first->SetTag("Other");
    first->SetActive(true);
    EXPECT_EQ(world.FindWithTag("GameObjTop"), nullptr);
    EXPECT_EQ(world.FindWithTag("Other"), first);
}

TEST_F(EngineTest, FindByPathFromTheRoot) {
    Object* root = world.CreateObject("PopUpWindow");
    Object* window = world.CreateObject("Window", root);
    Object* yes = world.CreateObject("YesBtn", window);
    EXPECT_EQ(world.Find("PopUpWindow/Window/YesBtn"), yes);
    EXPECT_EQ(root->FindChild("Window/YesBtn"), yes);
    EXPECT_EQ(yes->GetPath(), "PopUpWindow/Window/YesBtn");
    EXPECT_EQ(world.Find("PopUpWindow/Window/NoBtn"), nullptr);
    // A path given to the world starts at a root object, so a child's bare name finds nothing.
    // FindChild takes a path relative to its own object.
    EXPECT_EQ(world.Find("Window"), nullptr);
}

TEST_F(EngineTest, SceneLoadKeepsPersistentObjectsOnly) {
    Recorder* keep = Make("keep");
    world.DontDestroyOnLoad(&keep->GetObject());
    Make("scene_thing");
    world.RegisterScene("next", [](World& w) { w.CreateObject("from_next"); });
    // Called outside a tick, the load is complete on return: the checks below run without a Tick.
    ASSERT_TRUE(world.LoadScene("next"));
    EXPECT_EQ(world.GetSceneName(), "next");
    EXPECT_NE(world.Find("keep"), nullptr);
    EXPECT_EQ(world.Find("scene_thing"), nullptr);
    EXPECT_NE(world.Find("from_next"), nullptr);
    // An unknown scene, or a name that climbs out with "..", is refused by returning false.
    EXPECT_FALSE(world.LoadScene("no_such_scene"));
    EXPECT_FALSE(world.LoadScene("../escape"));
}

TEST_F(EngineTest, SceneRequestedDuringTickLoadsAtItsEnd) {
    world.RegisterScene("next", [](World& w) { w.CreateObject("from_next"); });
    Recorder* a = Make("a");
    // The request comes from inside the update walk, when a is still running. By the time Tick
    // returns the new scene is in place and a has had its OnDestroy.
    a->onUpdate = [&](Recorder&) { world.LoadScene("next"); };
    world.Tick();
    EXPECT_EQ(world.GetSceneName(), "next");
    EXPECT_NE(world.Find("from_next"), nullptr);
    EXPECT_NE(std::find(log.begin(), log.end(), "a:OnDestroy"), log.end());
}

TEST_F(EngineTest, SceneFromLayoutFile) {
    // No RegisterScene call comes first, so the name is resolved to a layout under the fixture's
    // assets directory.
    ASSERT_TRUE(world.LoadScene("test_scene"));
    Object* top = world.FindWithTag("GameObjTop");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetName(), "GameMain");
    EXPECT_NE(world.Find("GameMain/Panel/Label"), nullptr);
}

TEST(TimeTest, SecondsComeFromTheFrameCounter) {
    World world;
    for (int i = 0; i < 90; ++i) world.Tick();
    EXPECT_EQ(world.GetTime().GetFrameCount(), 90);
    // 90 ticks read as 1.5 seconds, so a tick counts as 1/60 second however fast the loop really
    // runs.
    EXPECT_DOUBLE_EQ(world.GetTime().GetTime(), 1.5);
}
}  // namespace
