#pragma once
// Sound output: a fixed set of sources that play clips found by resource name. The game talks
// to this interface only; the null backend (headless runs, tests) tracks everything by frame
// counts, and a real device backend plugs in behind the same calls.
#include <cstdint>
#include <memory>
#include <string>

// A clip as the game knows it: its resource name ("audio/se/select") and its length. A clip whose
// file is missing is still a clip, of length 0, so playing it is silent and ends at once.
struct AudioClip {
    std::string resource;
    std::string file;  // the file found ("" when missing)
    double lengthSeconds = 0;
    bool IsFound() const { return !file.empty(); }
};

class AudioBackend {
  public:
    static constexpr int32_t kSourceCount = 4;

    virtual ~AudioBackend() = default;

    // Finds "<resource>.ogg" or "<resource>.wav" under the assets folder. A resource that has no
    // file (or a name that would leave the audio folder) gives a silent clip, reported once.
    virtual std::shared_ptr<const AudioClip> LoadClip(const std::string& resource) = 0;

    // The clip a source plays with Play(); it replaces what was playing.
    virtual void SetClip(int32_t source, std::shared_ptr<const AudioClip> clip) = 0;
    virtual void Play(int32_t source) = 0;
    virtual void Stop(int32_t source) = 0;
    // Plays a clip over whatever the source plays, at the source volume times volumeScale.
    virtual void PlayOneShot(int32_t source, std::shared_ptr<const AudioClip> clip,
                             float volumeScale) = 0;
    virtual void SetLoop(int32_t source, bool loop) = 0;
    virtual bool GetLoop(int32_t source) const = 0;
    virtual void SetVolume(int32_t source, float volume) = 0;
    virtual float GetVolume(int32_t source) const = 0;
    // The main clip or a one-shot is sounding.
    virtual bool IsPlaying(int32_t source) const = 0;
    // Seconds into the main clip (0 when stopped).
    virtual double GetPlayPosition(int32_t source) const = 0;

    // The current world's sound backend (it goes with the world). Until one is installed, a
    // null backend on its frames is used. Both need a world alive.
    static AudioBackend& Get();
    static void Install(std::unique_ptr<AudioBackend> backend);

    // A valid source number; anything else is ignored by every call.
    static bool IsSource(int32_t source) { return source >= 0 && source < kSourceCount; }
    // A resource name that stays inside the audio folder: no "..", no absolute path, no
    // backslash or empty part.
    static bool IsSafeResourceName(const std::string& resource);
};
