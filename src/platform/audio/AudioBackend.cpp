#include "platform/audio/AudioBackend.h"

#include "platform/audio/NullAudioBackend.h"

namespace {
std::unique_ptr<AudioBackend>& Installed() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    return backend;
}
}  // namespace

AudioBackend& AudioBackend::Get() { return *Installed(); }

void AudioBackend::Install(std::unique_ptr<AudioBackend> backend) {
    if (backend) Installed() = std::move(backend);
}

bool AudioBackend::IsSafeResourceName(const std::string& resource) {
    if (resource.empty() || resource.front() == '/' || resource.back() == '/') return false;
    if (resource.find('\\') != std::string::npos || resource.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (start <= resource.size()) {
        const size_t slash = resource.find('/', start);
        const std::string part = resource.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}
