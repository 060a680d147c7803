#pragma once
// The browser program: a WebGL 2 canvas filling the page, touches (several fingers) and the mouse
// as the engine's touches, the keyboard conventions of the desktop, the phone's safe-area insets,
// OpenAL over Web Audio, fetch for HTTP, saves in the browser's IndexedDB, and the engine's frame
// loop driven by the page's animation frames. The page pauses the game while it is hidden.
#include <functional>
#include <string>

class World;

struct WebOptions {
    std::string dataDir;  // a folder under the IndexedDB mount (see web/pre.js)
    // Called once, after the first frame has been drawn.
    std::function<void()> onFirstFrame;
};

// Installs the browser's services and starts the frame loop, then returns: the page's animation
// frames run the game from here on. The world must live as long as the page.
void RunWeb(World& world, const WebOptions& options);

// Touch positions come in CSS pixels; the framebuffer has devicePixelRatio pixels to each.
float WebPixelRatio();
