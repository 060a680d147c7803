/*
 * Owns the object tree of a running game, fills it from layouts or scene builders, and drives its
 * frames. Layout building goes in phases: the whole tree is made, then every component awakes,
 * then enabled states are refreshed. Destroyed objects stay in the tree, marked, until
 * FlushDestroyed runs their callbacks and frees them. Two flags steer this: ticking_ makes a scene
 * change wait for the end of the frame, and walking_ makes a flush note what it frees, so the
 * update pass can skip it.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "platform/engine/Diagnostics.h"
#include "platform/engine/Scene3d.h"
#include "platform/engine/Ui.h"

namespace {
// The worlds alive, oldest first; the current one is the newest. A world may end before one made
// after it (a test's second world), so each leaves the list wherever it is.
std::vector<World*>& Living() {
    static std::vector<World*> living;
    return living;
}
}  // namespace

World::World(std::string assetsDir)
    : resources_(std::move(assetsDir)), ui_(std::make_unique<UiSystem>(*this)) {
    Living().push_back(this);
}

World::~World() {
    roots_.clear();
    // The objects may still use a part (the sound, the saves) while they go; so may the game's
    // context.
    context_.reset();
    parts_.clear();
    // The world leaves the list last, so code run by the destructors above can still find it
    // through Current() if it is the newest.
    auto& living = Living();
    living.erase(std::remove(living.begin(), living.end(), this), living.end());
}

World* World::Current() {
    return Living().empty() ? nullptr : Living().back();
}

World& World::CurrentFor(const char* part) {
    World* w = Current();
    if (w == nullptr) throw std::logic_error(std::string(part) + ": no world is alive");
    return *w;
}

Object* World::CreateObject(const std::string& name, Object* parent) {
    std::unique_ptr<Object> o(new Object(*this, name));
    // The tree takes ownership below; the caller only borrows this pointer, which dies when the
    // object is freed.
    Object* raw = o.get();
    raw->bornTick_ = time_.GetFrameCount();
    raw->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(o));
    return raw;
}

void World::RunLifecycle(const std::vector<Component*>& created) {
    for (Component* c : created) c->RunAwake();
    for (Component* c : created) c->RefreshEnabledState();
}

Object* World::Instantiate(const std::string& path, Object* parent) {
    std::vector<Component*> created;
    Object* root = nullptr;
    auto& siblings = parent ? parent->children_ : roots_;
    // The siblings present before the build are kept on failure: with 3 of them, everything from
    // index 3 on is erased.
    const size_t before = siblings.size();
    try {
        const nlohmann::json& layout = resources_.LoadLayout(path);
        root = resources_.Build(*this, layout, path + ".json", parent ? parent->GetPath() : "",
                                parent, created);
        // Components bind their children by name in Awake, so the whole tree exists first.
        for (Component* c : created) c->RunAwake();
    } catch (const LayoutError& e) {
        ReportError(e.what());
        // Never half-built: whatever was made goes away without running more of its lifecycle.
        siblings.erase(
            siblings.begin() + static_cast<std::ptrdiff_t>(std::min(before, siblings.size())),
            siblings.end());
        if (onBuildFailed_) onBuildFailed_(path);
        return nullptr;
    }
    for (Component* c : created) c->RefreshEnabledState();
    return root;
}

void World::DontDestroyOnLoad(Object* object) {
    if (object == nullptr) return;
    // DoLoadScene tests persistent_ on roots only, so a flagged child would still go with its
    // root; hence it becomes a root first.
    if (object->parent_ != nullptr) object->SetParent(nullptr);
    object->persistent_ = true;
}

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
    sceneBuilders_[name] = std::move(builder);
}

bool World::HasScene(const std::string& name) const {
    // The name becomes part of a file path, so separators and ".." are refused to keep the lookup
    // inside "scenes/". The test comes first, so it also hides a builder registered under such a
    // name.
    if (name.empty() || name.find("..") != std::string::npos ||
        name.find('/') != std::string::npos) {
        return false;
    }
    return sceneBuilders_.count(name) > 0 || resources_.Exists("scenes/" + name + ".json");
}

bool World::LoadScene(const std::string& name) {
    if (!HasScene(name)) return false;
    if (ticking_) {
        // A later request in the same tick replaces this one: after "A" and then "B", only "B" is
        // loaded.
        pendingScene_ = name;
    } else {
        DoLoadScene(name);
    }
    return true;
}

void World::DoLoadScene(const std::string& name) {
    for (auto& r : roots_) {
        if (!r->persistent_) r->Destroy();
    }
    // The old scene is freed before anything new is built, and its OnDestroy callbacks still see
    // the old sceneName_.
    FlushDestroyed();
    sceneName_ = name;
    ++sceneLoads_;
    // A registered builder wins over a layout file of the same name.
    auto builder = sceneBuilders_.find(name);
    if (builder != sceneBuilders_.end()) {
        builder->second(*this);
        return;
    }
    BuildLayoutScene(name);
}

bool World::BuildLayoutScene(const std::string& name) {
    std::vector<Component*> created;
    const std::string file = "scenes/" + name + ".json";
    const size_t before = roots_.size();
    try {
        const nlohmann::json& scene = resources_.LoadLayout("scenes/" + name);
        const nlohmann::json* objects =
            scene.is_object() && scene.contains("objects") ? &scene["objects"] : nullptr;
        if (objects == nullptr || !objects->is_array()) {
            throw LayoutError(file, "", "a scene needs an \"objects\" array");
        }
        // Every record is built before the first Awake, so a component can look up objects from
        // any other record of the scene there.
        for (const auto& rec : *objects) resources_.Build(*this, rec, file, "", nullptr, created);
        for (Component* c : created) c->RunAwake();
    } catch (const LayoutError& e) {
        ReportError(e.what());
        // Never half-built: a scene with a broken part is not played with the rest of it.
        for (size_t i = before; i < roots_.size(); ++i) roots_[i]->Destroy();
        FlushDestroyed();
        if (onBuildFailed_) onBuildFailed_("scenes/" + name);
        return false;
    }
    for (Component* c : created) c->RefreshEnabledState();
    return true;
}

std::vector<std::string> World::GetSceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : sceneBuilders_) names.push_back(name);
    std::error_code ec;
    // With the error code, a missing folder gives an empty range instead of an exception, and only
    // the builders are listed.
    for (const auto& entry :
         std::filesystem::directory_iterator(resources_.FullPath("scenes"), ec)) {
        if (!entry.is_regular_file(ec) || entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        if (!sceneBuilders_.count(name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Expects tag_ to hold the new tag already; oldTag only names the list to leave. An untagged
// object is in no list.
void World::IndexTag(Object* o, const std::string& oldTag) {
    if (!oldTag.empty()) {
        auto it = tagIndex_.find(oldTag);
        if (it != tagIndex_.end()) std::erase(it->second, o);
    }
    if (!o->tag_.empty()) tagIndex_[o->tag_].push_back(o);
}

Object* World::FindWithTag(const std::string& tag) const {
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end()) return nullptr;
    for (Object* o : it->second) {
        if (o->IsAlive() && o->IsActiveInHierarchy()) return o;
    }
    return nullptr;
}

std::vector<Object*> World::FindAllWithTag(const std::string& tag) const {
    std::vector<Object*> out;
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end()) return out;
    for (Object* o : it->second) {
        if (o->IsAlive() && o->IsActiveInHierarchy()) out.push_back(o);
    }
    return out;
}

Object* World::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& r : roots_) {
        // Several roots may share a name: if the rest of the path is not found under one, the
        // search goes on with the next.
        if (r->name_ != first || !r->IsAlive()) continue;
        if (slash == std::string_view::npos) return r.get();
        if (Object* o = r->FindChild(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

void World::CollectWalk(Object* o) {
    // Stopping here leaves out the whole subtree, so children of an inactive or destroyed object
    // are not updated even if active themselves.
    if (!o->activeSelf_ || o->destroying_) return;
    for (const auto& c : o->components_) {
        if (c->enabled_ && !c->removed_) walk_.push_back(c.get());
    }
    for (const auto& ch : o->children_) CollectWalk(ch.get());
}

void World::Tick() {
    if (beforeInput_) beforeInput_();
    ticking_ = true;
    input_.BeginFrame();
    if (afterInput_) afterInput_();
    ui_->ProcessInput();

    walk_.clear();
    freedInWalk_.clear();
    for (const auto& r : roots_) CollectWalk(r.get());
    walking_ = true;
    // Indexing by position: the list is a snapshot, components made during the pass wait.
    for (size_t i = 0; i < walk_.size(); ++i) {
        Component* c = walk_[i];
        // Freed during the pass: skipped by its address, which a new component may reuse, but
        // a new one is not in the snapshot.
        if (!freedInWalk_.empty() &&
            std::find(freedInWalk_.begin(), freedInWalk_.end(), c) != freedInWalk_.end())
            continue;
        // Checked again because an update earlier in this pass may have disabled or destroyed the
        // component since the snapshot.
        if (!c->IsActiveAndEnabled()) continue;
        if (!c->started_) {
            // Set before the call so Start runs once. If Start disables the component, its first
            // Update comes on a later tick, without a second Start.
            c->started_ = true;
            c->Start();
            if (!c->IsActiveAndEnabled()) continue;
        }
        c->Update();
    }
    walking_ = false;
    walk_.clear();
    freedInWalk_.clear();

    Physics::UpdateTriggers(*this);
    for (size_t i = 0; i < lateHooks_.size(); ++i) lateHooks_[i]();
    FlushDestroyed();
    ticking_ = false;
    if (!pendingScene_.empty()) {
        // The request is emptied before the load so it is served once; the clear is needed because
        // a moved-from string has no guaranteed content.
        const std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        DoLoadScene(name);
    }
    time_.Advance();
}

void World::FlushDestroyed() {
    // Callbacks may destroy or create more, so repeat until a pass finds nothing new.
    for (int pass = 0; hasDestroyed_ && pass < 64; ++pass) {
        hasDestroyed_ = false;
        std::vector<Object*> doomed;
        std::vector<Component*> doomedComponents;
        std::function<void(Object*)> scan = [&](Object* o) {
            if (o->destroying_) {
                // Only the topmost destroyed object is listed, since its subtree is freed with it.
                // This also keeps a removed component inside it from being gathered twice.
                doomed.push_back(o);
                return;
            }
            for (auto& c : o->components_) {
                if (c->removed_) doomedComponents.push_back(c.get());
            }
            for (size_t i = 0; i < o->children_.size(); ++i) scan(o->children_[i].get());
        };
        for (size_t i = 0; i < roots_.size(); ++i) scan(roots_[i].get());

        std::vector<Component*> callbacks = doomedComponents;
        std::function<void(Object*)> gather = [&](Object* o) {
            for (auto& c : o->components_) callbacks.push_back(c.get());
            for (auto& ch : o->children_) gather(ch.get());
        };
        for (Object* o : doomed) gather(o);
        if (walking_) freedInWalk_.insert(freedInWalk_.end(), callbacks.begin(), callbacks.end());
        // All callbacks run before anything is freed, so one may still read another doomed object.
        // OnDisable goes only to components that were told they were enabled, and OnDestroy only
        // to those that awoke.
        for (Component* c : callbacks) {
            if (c->enabledNotified_) {
                c->enabledNotified_ = false;
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
        }
        for (Component* c : doomedComponents) {
            auto& list = c->owner_->components_;
            std::erase_if(list, [&](const auto& p) { return p.get() == c; });
        }
        for (Object* o : doomed) {
            auto& list = o->parent_ ? o->parent_->children_ : roots_;
            std::erase_if(list, [&](const auto& p) { return p.get() == o; });
        }
    }
}

void World::ReportError(const std::string& message) {
    // The message is looked up before it is added, so a repeated fault prints once but is recorded
    // each time.
    if (std::find(errors_.begin(), errors_.end(), message) == errors_.end()) {
        Diagnostics::Print(message);
    }
    errors_.push_back(message);
}
