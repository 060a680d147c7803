#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Layout.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class World;

struct Transform {
    Vec3 localPosition;
    Vec3 localRotation;  // Euler angles in degrees
    Vec3 localScale{1, 1, 1};
};

// A node of the scene tree. Objects are created through World (or a layout) and destroyed
// with Destroy(), which takes effect at the end of the tick; from that call on the object reads
// as absent through every Ref and lookup.
class Object {
  public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& GetTag() const { return tag_; }
    void SetTag(const std::string& tag);

    bool IsActiveSelf() const { return activeSelf_; }
    bool IsActiveInHierarchy() const;
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    Object* GetParent() const { return parent_; }
    // Moves this object under newParent (nullptr: to the root of the scene).
    void SetParent(Object* newParent);
    size_t GetChildCount() const { return children_.size(); }
    Object* GetChild(size_t i) const { return children_.at(i).get(); }
    // A descendant by '/'-separated names, e.g. "Window/YesBtn"; nullptr when missing.
    Object* FindChild(std::string_view path) const;
    // The path of names from the root, e.g. "PopUpWindow/Window/YesBtn".
    std::string GetPath() const;
    // A descendant that a component needs; a missing one is a layout fault naming the layout file.
    Object* RequireChild(std::string_view path) const {
        Object* o = FindChild(path);
        if (o == nullptr)
            throw LayoutError(sourceFile_, GetPath(), "no child \"" + std::string(path) + "\"");
        return o;
    }
    template <class T>
    T* RequireChildComponent(std::string_view path) const {
        T* t = RequireChild(path)->template GetComponent<T>();
        if (t == nullptr) {
            throw LayoutError(
                sourceFile_, GetPath(),
                "child \"" + std::string(path) + "\" has no " + std::string(T::kTypeName));
        }
        return t;
    }
    // The layout file this object was built from ("code" when made by code).
    const std::string& GetSourceFile() const { return sourceFile_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c), true);
        return raw;
    }
    // Attaches a component made elsewhere (by the layout loader). When runAwake is false the
    // caller runs the lifecycle later, once the whole tree exists.
    Component* AttachComponent(std::unique_ptr<Component> c, bool runAwake);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->removed_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o != nullptr; o = o->parent_) {
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& ch : children_) {
            if (auto* t = ch->GetComponentInChildren<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& GetComponents() const { return components_; }
    // Destroys one component at the end of the tick.
    void DestroyComponent(Component* c);

    // Marks this object and its subtree for destruction at the end of the tick.
    void Destroy();
    bool IsAlive() const;
    Ref<Object> GetRef() const { return Ref<Object>(const_cast<Object*>(this), life_); }

    World& GetWorld() const { return *world_; }
    // Objects kept when a scene is loaded.
    bool IsPersistent() const { return persistent_; }

  private:
    friend class World;
    friend class Resources;
    Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

    World* world_;
    std::string name_;
    std::string tag_;
    std::string sourceFile_ = "code";
    bool activeSelf_ = true;
    bool destroying_ = false;
    bool persistent_ = false;
    int64_t bornTick_ = 0;
    Transform transform_;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);

    void RefreshEnabledStates();
};
