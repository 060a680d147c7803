#pragma once
// Repeats a button's action while it is held: every intervalAction seconds (engine time, from
// frame counts), and at once on the press when callEventFirstPress is set. It sits on the
// button's object and listens to the button's press and release.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"

class UGuiLongPress : public Component {
    SHINDO7_COMPONENT(UGuiLongPress)
  public:
    float intervalAction = 0.2f;
    bool callEventFirstPress = false;
    double nextTime = 0;

    void LoadLayout(LayoutReader& reader) override;
    void AddOnLongPress(std::function<void()> cb) { onLongPress_.push_back(std::move(cb)); }
    bool pressed() const { return pressed_; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

  protected:
    void Awake() override;
    void OnDisable() override { pressed_ = false; }
    void Update() override;

  private:
    bool pressed_ = false;
    std::vector<std::function<void()>> onLongPress_;
    void Fire();
    static double Now();
};
