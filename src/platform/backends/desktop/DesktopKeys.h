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
