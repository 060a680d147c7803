/*
 * Holds just a source number and forwards playback calls to the current world's backend, looked up
 * anew on each call, so a handle keeps working after another backend is installed. Clip, loop flag
 * and volume live in the backend: two handles with the same number steer the same source.
 */
#pragma once
// One of the backend's sources, as a small handle: what a component holds to play through it.
#include <cstdint>
#include <memory>

#include "platform/audio/AudioBackend.h"

class AudioSource {
  public:
    AudioSource() = default;
    // The number is not checked here; the backend ignores calls for one out of range.
    explicit AudioSource(int32_t index) : index_(index) {}

    int32_t GetIndex() const { return index_; }
    void SetClip(std::shared_ptr<const AudioClip> clip) {
        AudioBackend::Get().SetClip(index_, std::move(clip));
    }
    void Play() { AudioBackend::Get().Play(index_); }
    void Stop() { AudioBackend::Get().Stop(index_); }
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
        AudioBackend::Get().PlayOneShot(index_, std::move(clip), volumeScale);
    }
    void SetLoop(bool loop) { AudioBackend::Get().SetLoop(index_, loop); }
    bool GetLoop() const { return AudioBackend::Get().GetLoop(index_); }
    void SetVolume(float volume) { AudioBackend::Get().SetVolume(index_, volume); }
    float GetVolume() const { return AudioBackend::Get().GetVolume(index_); }
    bool IsPlaying() const { return AudioBackend::Get().IsPlaying(index_); }
    // Seconds into the main clip.
    double GetTime() const { return AudioBackend::Get().GetPlayPosition(index_); }

  private:
    // A default handle therefore addresses the first source.
    int32_t index_ = 0;
};
