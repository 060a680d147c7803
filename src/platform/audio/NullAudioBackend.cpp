/*
 * Simulates playback without sound. Starting a sound stores the current frame, and later questions
 * compare the time elapsed since then with the clip's length, so nothing has to be updated per
 * frame and a sound ends by itself once the clock has moved far enough. A source has one main clip
 * plus a list of one-shots, timed separately. Starts are also logged for callers to inspect.
 */
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClipInfo.h"
#include "platform/engine/AssetPath.h"
#include "platform/engine/Diagnostics.h"
#include "platform/engine/World.h"

// Both lambdas hold the world by reference, so the backend must not outlive it.
NullAudioBackend::NullAudioBackend(World& world)
    : NullAudioBackend([&world] { return world.GetTime().GetFrameCount(); },
                       [&world] { return world.GetResources().GetAssetsDir(); }) {}

NullAudioBackend::NullAudioBackend(FrameClock clock, AssetsDir assetsDir)
    : clock_(std::move(clock)), assetsDir_(std::move(assetsDir)) {}

std::shared_ptr<const AudioClip> NullAudioBackend::LoadClip(const std::string& resource) {
    auto clip = std::make_shared<AudioClip>();
    clip->resource = resource;
    // A length given here wins over the file: a test states how long a sound lasts whatever
    // the assets hold.
    if (auto it = lengths_.find(resource); it != lengths_.end()) {
        clip->file = "(length table)";
        // A negative length counts as 0, which makes the clip silent.
        clip->lengthSeconds = std::max(0.0, it->second);
        return clip;
    }
    if (IsSafeResourceName(resource)) {
        const std::string dir = assetsDir_();
        for (const char* ext : {".ogg", ".wav"}) {
            const std::string file = AssetPath::Resolve(dir, resource + ext);
            if (file.empty()) continue;
            // A file that exists but cannot be measured does not end the search: an unreadable
            // .ogg still lets the .wav be tried.
            if (auto len = AudioClipInfo::FileLengthSeconds(file)) {
                clip->file = file;
                clip->lengthSeconds = std::max(0.0, *len);
                return clip;
            }
        }
    }
    // The insert succeeds just the first time a name is seen, which limits the message to one per
    // resource.
    if (missing_.insert(resource).second) {
        Diagnostics::Print("audio: no clip \"" + resource + "\" (.ogg or .wav); it plays silently");
    }
    return clip;
}

// At 60 frames a second, a start at frame 100 seen at frame 190 gives 1.5 seconds. A clock that
// has gone back behind the start gives 0.
double NullAudioBackend::Elapsed(int64_t startFrame) const {
    return static_cast<double>(std::max<int64_t>(0, Now() - startFrame)) / kFramesPerSecond;
}

bool NullAudioBackend::MainPlaying(const Source& s) const {
    // The playing flag stays set after a clip runs out, so it is not enough by itself. The length
    // test comes before the loop test: an empty clip never counts as playing, even looped, and a
    // wait on it ends at once.
    if (!s.playing || !s.clip || s.clip->lengthSeconds <= 0) return false;
    return s.loop || Elapsed(s.startFrame) < s.clip->lengthSeconds;
}

void NullAudioBackend::SetClip(int32_t source, std::shared_ptr<const AudioClip> clip) {
    if (!IsSource(source)) return;
    Source& s = sources_[source];
    s.clip = std::move(clip);
    // The new clip waits for Play. One-shots, loop flag and volume carry on unchanged.
    s.playing = false;
}

void NullAudioBackend::Play(int32_t source) {
    if (!IsSource(source)) return;
    Source& s = sources_[source];
    s.playing = true;
    s.startFrame = Now();
    // A start without a clip is logged too, under an empty name.
    log_.push_back({source, s.clip ? s.clip->resource : "", s.startFrame, s.volume, false});
}

void NullAudioBackend::Stop(int32_t source) {
    if (!IsSource(source)) return;
    sources_[source].playing = false;
    // Stopping silences the one-shots as well as the main clip.
    sources_[source].oneShots.clear();
}

void NullAudioBackend::PlayOneShot(int32_t source, std::shared_ptr<const AudioClip> clip,
                                   float volumeScale) {
    if (!IsSource(source) || !clip) return;
    Source& s = sources_[source];
    // Finished one-shots are dropped here, so the list stays as short as what is sounding.
    std::erase_if(s.oneShots, [&](const Sounding& o) {
        return Elapsed(o.startFrame) >= o.clip->lengthSeconds;
    });
    // Logged before the clip is moved into the list below, since its name is read here. A source
    // volume of 0.5 and a scale of 0.5 record 0.25.
    log_.push_back({source, clip->resource, Now(), s.volume * volumeScale, true});
    s.oneShots.push_back({std::move(clip), Now()});
}

void NullAudioBackend::SetLoop(int32_t source, bool loop) {
    if (IsSource(source)) sources_[source].loop = loop;
}

bool NullAudioBackend::GetLoop(int32_t source) const {
    return IsSource(source) && sources_[source].loop;
}

void NullAudioBackend::SetVolume(int32_t source, float volume) {
    // Kept as given, so tests see exactly what the game asked for; keeping it in range is the
    // caller's job (a device would reject a negative gain and keep sounding).
    if (IsSource(source)) sources_[source].volume = volume;
}

float NullAudioBackend::GetVolume(int32_t source) const {
    return IsSource(source) ? sources_[source].volume : 0.0f;
}

bool NullAudioBackend::IsPlaying(int32_t source) const {
    if (!IsSource(source)) return false;
    const Source& s = sources_[source];
    if (MainPlaying(s)) return true;
    return std::any_of(s.oneShots.begin(), s.oneShots.end(), [&](const Sounding& o) {
        return Elapsed(o.startFrame) < o.clip->lengthSeconds;
    });
}

double NullAudioBackend::GetPlayPosition(int32_t source) const {
    if (!IsSource(source)) return 0;
    const Source& s = sources_[source];
    if (!MainPlaying(s)) return 0;
    const double t = Elapsed(s.startFrame);
    // A looped 2-second clip that started 150 frames ago has run 2.5 seconds and stands at 0.5.
    // MainPlaying has already ruled out a length of 0 as the divisor.
    return s.loop ? std::fmod(t, s.clip->lengthSeconds) : t;
}

std::string NullAudioBackend::GetClipName(int32_t source) const {
    if (!IsSource(source) || !sources_[source].clip) return "";
    return sources_[source].clip->resource;
}
