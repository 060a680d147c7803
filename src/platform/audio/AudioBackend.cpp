#include "platform/audio/AudioBackend.h"

#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/AssetPath.h"

namespace {
std::unique_ptr<AudioBackend>& Installed() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    return backend;
}
}  // namespace

AudioBackend& AudioBackend::Get() {
    return *Installed();
}

void AudioBackend::Install(std::unique_ptr<AudioBackend> backend) {
    if (backend) Installed() = std::move(backend);
}

bool AudioBackend::IsSafeResourceName(const std::string& resource) {
    return AssetPath::IsSafe(resource);
}
