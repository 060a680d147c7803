#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

// Touches, with the mouse as touch 0. Positions are in screen pixels; Screen converts them to
// layout units. Backends queue raw events between frames; the world applies them at the start
// of each tick in the order they came.
class Input {
  public:
    enum class Phase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

    struct Touch {
        int32_t id = 0;
        Vec2 position;
        Phase phase = Phase::Began;
    };

    struct Event {
        int32_t id = 0;
        Phase phase = Phase::Began;
        Vec2 position;
    };

    // The keys of the desktop conventions players of story games expect, as game actions.
    enum class Key : int32_t {
        Advance = 0,  // Enter, Space: go on with the text
        Skip = 1,     // Ctrl held: skip
        Menu =
            2,   // Escape: queued, but no screen answers it (the others menu is the phone's button)
        Up = 3,  // arrow keys or WASD: move in the cabin
        Down = 4,
        Left = 5,
        Right = 6,
        NUM = 7,
    };

    // Called by backends (and the headless runner) between ticks.
    void QueueTouch(int32_t id, Phase phase, Vec2 screenPos) {
        queued_.push_back({id, phase, screenPos});
    }
    // Text committed by the platform's input method for the focused text field.
    void QueueCommittedText(const std::string& utf8) { committedText_ += utf8; }
    void QueueBackspace() { ++backspaces_; }
    // A turn of the mouse wheel over this point: `amount` in layout units, positive scrolls the
    // content down towards what is below (as a drag upwards would).
    struct Wheel {
        Vec2 position;  // screen pixels
        float amount = 0;
    };
    void QueueWheel(Vec2 screenPos, float amount) { queuedWheels_.push_back({screenPos, amount}); }
    const std::vector<Wheel>& GetFrameWheels() const { return frameWheels_; }

    // The touches of the current frame.
    int32_t GetTouchCount() const { return static_cast<int32_t>(touches_.size()); }
    const Touch& GetTouch(int32_t i) const { return touches_.at(static_cast<size_t>(i)); }
    const std::vector<Touch>& GetTouches() const { return touches_; }
    // The raw events applied this frame, in order.
    const std::vector<Event>& GetFrameEvents() const { return frameEvents_; }
    const std::string& GetCommittedText() const { return frameText_; }
    int32_t GetBackspaces() const { return frameBackspaces_; }

    void QueueKey(Key key, bool down) { queuedKeys_.push_back({key, down}); }
    // The key changes applied this frame, in order.
    const std::vector<std::pair<Key, bool>>& GetFrameKeys() const { return frameKeys_; }
    // Drops everything queued since the last frame: a replay shown in the window plays its
    // recorded input, not the mouse.
    void DiscardQueued();
    // Held now.
    bool GetKey(Key key) const { return held_[Index(key)]; }
    // Went down this frame.
    bool GetKeyDown(Key key) const { return pressed_[Index(key)]; }

    // Applied by the world at the start of a tick.
    void BeginFrame();

  private:
    std::vector<Event> queued_;
    std::vector<Event> frameEvents_;
    std::vector<Touch> touches_;
    std::string committedText_, frameText_;
    int32_t backspaces_ = 0, frameBackspaces_ = 0;
    std::vector<Wheel> queuedWheels_, frameWheels_;
    std::vector<std::pair<Key, bool>> queuedKeys_, frameKeys_;
    bool held_[static_cast<int>(Key::NUM)]{};
    bool pressed_[static_cast<int>(Key::NUM)]{};
    static int Index(Key k) {
        const int i = static_cast<int>(k);
        return i >= 0 && i < static_cast<int>(Key::NUM) ? i : 0;
    }
};
