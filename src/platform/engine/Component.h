#pragma once
#include <memory>
#include <string_view>

#include "platform/engine/Ref.h"

class Object;
class World;
class LayoutReader;
struct PointerEvent;

// A behaviour attached to an object. Lifecycle, in this order:
//   Awake      once, when the component is created (after the whole tree for a layout)
//   OnEnable   when it becomes active and enabled (also right after Awake when it already is)
//   Start      once, just before its first Update
//   Update     once a tick while active and enabled, in tree order
//   OnDisable  when it stops being active and enabled
//   OnDestroy  once, at the end of the tick in which it or its object was destroyed
class Component {
  public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The class name under which layouts name this component.
    virtual std::string_view GetTypeName() const = 0;

    Object& GetObject() const { return *owner_; }
    World& GetWorld() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, its object active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;
    bool IsAlive() const;

    template <class T>
    Ref<T> GetRefAs() {
        return Ref<T>(static_cast<T*>(this), life_);
    }

    // Reads the component's fields from its layout record; unknown fields are errors.
    virtual void LoadLayout(LayoutReader& reader);

    // Pointer events from the UI system. A component takes part by answering true.
    virtual bool HandlesPointer() const { return false; }
    virtual bool HandlesDrag() const { return false; }
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

  protected:
    Component() = default;
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class Object;
    friend class World;
    Object* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;  // OnEnable was called and OnDisable not yet
    bool removed_ = false;          // destroyed on its own, waiting for the end of the tick
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);

    void RunAwake();
    void RefreshEnabledState();
};

#define SHINDO7_COMPONENT(Name)                          \
  public:                                                \
    static constexpr std::string_view kTypeName = #Name; \
    std::string_view GetTypeName() const override {      \
        return kTypeName;                                \
    }
