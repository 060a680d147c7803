/*
 * Keeps the sound backend as a part of the current world: the lookup carries a factory that builds
 * a null backend on that world, and installing passes ownership on.
 */
#include "platform/audio/AudioBackend.h"

#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/AssetPath.h"
#include "platform/engine/World.h"

AudioBackend& AudioBackend::Get() {
    return World::CurrentPart<AudioBackend>("the sound backend", [](World& world) {
        return std::make_unique<NullAudioBackend>(world);
    });
}

void AudioBackend::Install(std::unique_ptr<AudioBackend> backend) {
    World::InstallPart<AudioBackend>("the sound backend", std::move(backend));
}

bool AudioBackend::IsSafeResourceName(const std::string& resource) {
    return AssetPath::IsSafe(resource);
}
