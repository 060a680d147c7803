#pragma once
// The desktop keyboard as the game's key actions: Enter or Space go on with the text, Ctrl held
// skips, Escape is the menu key, the arrow keys and WASD walk. Kept apart from the window code so
// the mapping can be driven without a window.
#include <GLFW/glfw3.h>

#include "platform/engine/Input.h"

// Queues the key action of a GLFW key event; false for a key that is no game action.
inline bool QueueDesktopKey(Input& in, int key, int action) {
    if (action == GLFW_REPEAT) return true;  // held keys are read as held, not as new presses
    const bool down = action == GLFW_PRESS;
    using K = Input::Key;
    switch (key) {
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER:
        case GLFW_KEY_SPACE:
            in.QueueKey(K::Advance, down);
            return true;
        case GLFW_KEY_LEFT_CONTROL:
        case GLFW_KEY_RIGHT_CONTROL:
            in.QueueKey(K::Skip, down);
            return true;
        case GLFW_KEY_ESCAPE:
            in.QueueKey(K::Menu, down);
            return true;
        case GLFW_KEY_UP:
        case GLFW_KEY_W:
            in.QueueKey(K::Up, down);
            return true;
        case GLFW_KEY_DOWN:
        case GLFW_KEY_S:
            in.QueueKey(K::Down, down);
            return true;
        case GLFW_KEY_LEFT:
        case GLFW_KEY_A:
            in.QueueKey(K::Left, down);
            return true;
        case GLFW_KEY_RIGHT:
        case GLFW_KEY_D:
            in.QueueKey(K::Right, down);
            return true;
        default:
            return false;
    }
}

// One notch of the mouse wheel, in layout units of scrolling: about two lines of the backlog.
inline constexpr float kWheelStep = 80.0f;

// Queues a wheel event of the window (GLFW's y offset: positive when turned away from the
// player, which shows what is above) at the cursor, in framebuffer pixels.
inline void QueueDesktopWheel(Input& in, Vec2 cursorPx, double yOffset) {
    if (yOffset == 0) return;
    in.QueueWheel(cursorPx, static_cast<float>(-yOffset) * kWheelStep);
}

// The window's first size: portrait 9:16 at most of the height of the screen's work area (what
// the task bars leave), narrowed when the screen is too narrow for that. Without a screen to
// measure, the size given.
struct WindowSize {
    int width, height;
};
inline WindowSize DefaultWindowSize(int areaWidth, int areaHeight, WindowSize fallback) {
    if (areaWidth <= 0 || areaHeight <= 0) return fallback;
    int h = areaHeight * 85 / 100;
    int w = h * 9 / 16;
    if (w > areaWidth * 90 / 100) {
        w = areaWidth * 90 / 100;
        h = w * 16 / 9;
    }
    return {w, h};
}
