#pragma once
// The whole game booted on a headless world (tables, layouts, the phone's screens), with the
// system's address opener recorded, the game's web links read, and helpers to find the screens
// the others menu and the settings window open under the scene's top object.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../phone/PhoneTestWorld.h"
#include "platform/save/SaveStore.h"
#include "platform/system/SystemServices.h"
#include "util/WebLinks.h"

class SettingsTestWorld : public PhoneTestWorld {
  protected:
    RecordingSystemServices* system = nullptr;

    void SetUp() override {
        PhoneTestWorld::SetUp();
        auto s = std::make_unique<RecordingSystemServices>();
        system = s.get();
        SystemServices::Install(std::move(s));
        std::vector<std::string> errors;
        ASSERT_TRUE(WebLinks::Load(SHINDO7_DEFAULT_ASSETS_DIR, errors))
            << (errors.empty() ? "" : errors[0]);
    }
    void TearDown() override {
        PhoneTestWorld::TearDown();
        system = nullptr;
    }

    // The component of the first object of that name under the top object, or nullptr.
    template <class T>
    T* Window(const std::string& name) const {
        Object* o = top->FindChild(name);
        return o != nullptr ? o->GetComponent<T>() : nullptr;
    }
    // How many live objects of that name hang directly under the top object.
    int CountUnderTop(const std::string& name) const {
        int n = 0;
        for (size_t i = 0; i < top->GetChildCount(); ++i) {
            const Object* o = top->GetChild(i);
            n += o->IsAlive() && o->GetName() == name ? 1 : 0;
        }
        return n;
    }
    // Ticks until the condition holds, failing the test after `limit` frames.
    template <class F>
    void Until(F cond, int limit = 200) {
        ASSERT_GT(TicksUntil(cond, limit), 0) << "the condition never held";
    }
};
