#pragma once
// A frame-count timer that is not attached to anything: each IsFinish() call counts one frame.
#include <cstdint>

class CommonWaitCounter {
  public:
    explicit CommonWaitCounter(int32_t waitFrame) : m_waitFrame(waitFrame) {}
    // True once the count has reached 0 (at once for a count of 0 or less).
    bool IsFinish() {
        if (m_waitFrame > 0) --m_waitFrame;
        return m_waitFrame <= 0;
    }
    int32_t m_waitFrame;
};
