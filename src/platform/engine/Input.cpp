#include "platform/engine/Input.h"

#include <algorithm>

void Input::BeginFrame() {
    // Touches that ended last frame are gone; the others are stationary until an event moves them.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == Phase::Ended || t.phase == Phase::Canceled;
    });
    for (auto& t : touches_) t.phase = Phase::Stationary;

    frameEvents_ = std::move(queued_);
    queued_.clear();
    for (const auto& e : frameEvents_) {
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const Touch& t) { return t.id == e.id; });
        if (it == touches_.end()) {
            if (e.phase != Phase::Began) continue;  // a move or release of an unknown touch
            touches_.push_back({e.id, e.position, Phase::Began});
            continue;
        }
        it->position = e.position;
        // A touch that began this frame keeps reporting Began until it ends.
        if (e.phase == Phase::Moved && it->phase == Phase::Began) continue;
        it->phase = e.phase;
    }
    for (bool& p : pressed_) p = false;
    for (const auto& [key, down] : queuedKeys_) {
        const int i = Index(key);
        if (down && !held_[i]) pressed_[i] = true;
        held_[i] = down;
    }
    frameKeys_ = std::move(queuedKeys_);
    queuedKeys_.clear();
    frameText_ = std::move(committedText_);
    committedText_.clear();
    frameWheels_ = std::move(queuedWheels_);
    queuedWheels_.clear();
    frameBackspaces_ = backspaces_;
    backspaces_ = 0;
}

void Input::DiscardQueued() {
    queued_.clear();
    queuedKeys_.clear();
    committedText_.clear();
    queuedWheels_.clear();
    backspaces_ = 0;
}
