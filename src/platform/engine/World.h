#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Layout.h"
#include "platform/engine/Object.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"

class UiSystem;

// What a game keeps for as long as its world lives (its records, services and registries). The
// engine only owns it: a new World is a new game, with nothing of the last one left over.
class WorldContext {
  public:
    virtual ~WorldContext() = default;
};

// The scene tree, the scene registry and the frame loop.
//
// One Tick() is one frame, in this fixed order:
//   1. input: the queued touch events are applied and the UI dispatches pointer events;
//   2. update: every component that is active and enabled, in tree order (roots in creation
//      order, each object before its children, components in the order they were added). A
//      component's Start runs just before its first Update. Objects and components created
//      during this pass are first updated on the next tick;
//   3. triggers, then late hooks: box-collider trigger callbacks (bodies entering or leaving a
//      trigger), then callbacks registered by systems that run after the update;
//   4. destruction: objects and components destroyed during the tick get OnDisable/OnDestroy and
//      are freed;
//   5. scene change: a scene requested during the tick is loaded;
//   6. the frame counter advances.
class World {
  public:
    explicit World(std::string assetsDir = SHINDO7_DEFAULT_ASSETS_DIR);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the game runs in (the most recent one created and still alive).
    static World* Current();

    Object* CreateObject(const std::string& name, Object* parent = nullptr);
    // Builds an object tree from the layout "<path>.json" (for example
    // "prefab/common/CommonPopUpWindow"). On a fault, nothing is created, the error is reported
    // with its file and path, and nullptr is returned.
    Object* Instantiate(const std::string& path, Object* parent = nullptr);
    // Keeps a root object (and its subtree) across scene loads.
    void DontDestroyOnLoad(Object* object);

    // Scenes are layout files "scenes/<name>.json" or builders registered in code.
    using SceneBuilder = std::function<void(World&)>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // Loads a scene: everything but the persistent objects is destroyed and the scene built.
    // Inside a tick the load happens at the end of it. False for an unknown scene.
    bool LoadScene(const std::string& name);
    const std::string& GetSceneName() const { return sceneName_; }
    // How many scenes were loaded so far: a renderer frees what the last scene alone drew.
    int64_t GetSceneLoadCount() const { return sceneLoads_; }
    // Every scene a LoadScene can reach: the registered builders and the layouts in
    // "scenes/", sorted, for messages that name what would have worked.
    std::vector<std::string> GetSceneNames() const;
    // Builds the layout "scenes/<name>.json" into the world (for builders whose scene is a
    // layout plus code). A fault is reported with its file and path and nothing of it is kept;
    // false then.
    bool BuildLayoutScene(const std::string& name);

    // The first active object with this tag, in creation order.
    Object* FindWithTag(const std::string& tag) const;
    std::vector<Object*> FindAllWithTag(const std::string& tag) const;
    // An object by its path of names from the root, e.g. "PopUpWindow/Window/YesBtn".
    Object* Find(std::string_view path) const;
    size_t GetRootCount() const { return roots_.size(); }
    Object* GetRoot(size_t i) const { return roots_.at(i).get(); }

    void Tick();
    bool IsTicking() const { return ticking_; }
    // Frees everything destroyed so far (the end of a tick does this by itself).
    void FlushDestroyed();

    using Hook = std::function<void()>;
    void AddLateHook(Hook hook) { lateHooks_.push_back(std::move(hook)); }
    // The one place every input of a frame passes: `before` runs at the start of a tick, before
    // anything of it (not yet ticking, so a scene load there happens at once) and before the
    // queued input is applied; `after` runs once it is applied. A replay queues its recorded
    // input in `before`; a recorder reads the frame's input in `after`. Empty hooks clear them.
    void SetInputHooks(Hook before, Hook after) {
        beforeInput_ = std::move(before);
        afterInput_ = std::move(after);
    }

    Time& GetTime() { return time_; }
    // The rules' stream: every draw the game's rules and records read (and what a runner's
    // `draws` feeds).
    Random& GetRandom() { return random_; }
    // The presentation's stream: draws nothing but the picture and the sound read (camera shake,
    // flicker, a voice's timer). Kept apart so a change to how something looks never changes
    // what happens in a seeded run.
    Random& GetPresentationRandom() { return presentationRandom_; }
    // Seeds both streams from the run's seed.
    void SeedRandom(uint64_t seed) {
        random_.Seed(seed);
        presentationRandom_.Seed(Random::PresentationSeed(seed));
    }
    Input& GetInput() { return input_; }
    Screen& GetScreen() { return screen_; }
    Resources& GetResources() { return resources_; }
    UiSystem& GetUi() { return *ui_; }

    // What the game gives this world, by type: the platform's services (the save store, the
    // sound backend, the system's services, the HTTP client) and the master tables read at
    // start-up. Whoever builds the world installs them; they are destroyed with it, after its
    // objects, so nothing of one game is left for the next.
    template <class T>
    T* FindPart() const {
        auto it = parts_.find(std::type_index(typeid(T)));
        return it == parts_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    T& SetPart(std::unique_ptr<T> part) {
        T& raw = *part;
        parts_[std::type_index(typeid(T))] = std::shared_ptr<T>(std::move(part));
        return raw;
    }
    // The current world's part T, made by makeDefault(world) when none is installed. With no
    // world alive there is none: std::logic_error naming it.
    template <class T, class MakeDefault>
    static T& CurrentPart(const char* name, MakeDefault makeDefault) {
        World& w = CurrentFor(name);
        if (T* s = w.FindPart<T>()) return *s;
        return w.SetPart<T>(makeDefault(w));
    }
    // Gives the current world its part T (nothing for a null one); std::logic_error naming it
    // when no world is alive.
    template <class T>
    static void InstallPart(const char* name, std::unique_ptr<T> part) {
        World& w = CurrentFor(name);
        if (part) w.SetPart<T>(std::move(part));
    }

    // The game's context; destroyed with the world, after its objects.
    void SetContext(std::unique_ptr<WorldContext> context) { context_ = std::move(context); }
    WorldContext* GetContext() const { return context_.get(); }

    // Trigger and body pairs that overlapped at the last trigger check (kept by the physics).
    std::vector<std::pair<Ref<Component>, Ref<Component>>>& GetTriggerOverlaps() {
        return triggerOverlaps_;
    }

    // Faults found while running (layouts, bindings); also printed to standard error once.
    void ReportError(const std::string& message);
    // Called after a scene layout or a prefab failed to build (it is reported and nothing of it
    // is kept), with its resource path ("scenes/ZN_Novel", "prefab/..."): the game takes the
    // player somewhere safe instead of leaving a half scene or a missing screen behind.
    using BuildFailed = std::function<void(const std::string& resource)>;
    void SetOnBuildFailed(BuildFailed f) { onBuildFailed_ = std::move(f); }
    const std::vector<std::string>& GetErrors() const { return errors_; }
    // Every report said while this world was current (Diagnostics::Print), errors included,
    // oldest first; the oldest go once there are kMaxNotices.
    static constexpr size_t kMaxNotices = 1000;
    const std::deque<std::string>& GetNotices() const { return notices_; }
    void AddNotice(const std::string& message) {
        if (notices_.size() >= kMaxNotices) notices_.pop_front();
        notices_.push_back(message);
    }

  private:
    friend class Object;
    friend class Component;

    std::vector<std::unique_ptr<Object>> roots_;
    std::unordered_map<std::string, std::vector<Object*>> tagIndex_;
    std::map<std::string, SceneBuilder> sceneBuilders_;
    std::string sceneName_;
    int64_t sceneLoads_ = 0;
    std::string pendingScene_;
    bool ticking_ = false;
    bool hasDestroyed_ = false;
    std::vector<Hook> lateHooks_;
    Hook beforeInput_, afterInput_;
    std::vector<std::string> errors_;
    std::deque<std::string> notices_;
    BuildFailed onBuildFailed_;
    std::vector<std::pair<Ref<Component>, Ref<Component>>> triggerOverlaps_;
    // The tick's snapshot of the components to update: plain pointers, because a handle per
    // component (a shared counter to touch twice) made every tick several times as slow once
    // the caches are cold, as they are between two frames in the window. What the pass frees
    // (a scene part that failed to build is flushed at once) is listed in freedInWalk_.
    std::vector<Component*> walk_;
    std::vector<const Component*> freedInWalk_;
    bool walking_ = false;

    Time time_;
    Random random_;
    Random presentationRandom_{Random::PresentationSeed(1)};
    Input input_;
    Screen screen_;
    Resources resources_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<WorldContext> context_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> parts_;

    static World& CurrentFor(const char* part);
    void IndexTag(Object* o, const std::string& oldTag);
    void CollectWalk(Object* o);
    void RunLifecycle(const std::vector<Component*>& created);
    void DoLoadScene(const std::string& name);
};
