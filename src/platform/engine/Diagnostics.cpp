/*
 * Writes a message to standard error and also adds it as a notice to the current world, if there
 * is one.
 */
#include "platform/engine/Diagnostics.h"

#include <iostream>

#include "platform/engine/World.h"

namespace Diagnostics {

void Print(const std::string& message) {
    std::cerr << "shindo7: " << message << "\n";
    if (World* w = World::Current()) w->AddNotice(message);
}

}  // namespace Diagnostics
