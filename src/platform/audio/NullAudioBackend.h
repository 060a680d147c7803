#pragma once
// The backend of headless runs and tests: no sound, but everything a game can ask of a source
// (playing, looping, volume, play position, clip length) is tracked by frame counts, so waits
// on music behave as on a device.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

class World;

class NullAudioBackend : public AudioBackend {
  public:
    using FrameClock = std::function<int64_t()>;
    using AssetsDir = std::function<std::string()>;
    static constexpr double kFramesPerSecond = 60.0;

    // On the world's frame counter and assets folder (the world owns its backend).
    explicit NullAudioBackend(World& world);
    // On a clock and a folder of the caller's (tools, tests of the backend itself).
    NullAudioBackend(FrameClock clock, AssetsDir assetsDir);

    std::shared_ptr<const AudioClip> LoadClip(const std::string& resource) override;
    void SetClip(int32_t source, std::shared_ptr<const AudioClip> clip) override;
    void Play(int32_t source) override;
    void Stop(int32_t source) override;
    void PlayOneShot(int32_t source, std::shared_ptr<const AudioClip> clip,
                     float volumeScale) override;
    void SetLoop(int32_t source, bool loop) override;
    bool GetLoop(int32_t source) const override;
    void SetVolume(int32_t source, float volume) override;
    float GetVolume(int32_t source) const override;
    bool IsPlaying(int32_t source) const override;
    double GetPlayPosition(int32_t source) const override;

    // Lengths for clips (tests, tools); a length given here wins over the clip's file.
    void SetClipLength(const std::string& resource, double seconds) {
        lengths_[resource] = seconds;
    }
    // The main clip a source holds ("" for none).
    std::string GetClipName(int32_t source) const;

    // Every start of a sound, for tests and the runner.
    struct PlayRecord {
        int32_t source = 0;
        std::string resource;
        int64_t frame = 0;
        float volume = 0;  // the source volume, times the scale for a one-shot
        bool oneShot = false;
    };
    const std::vector<PlayRecord>& GetPlayLog() const { return log_; }
    void ClearPlayLog() { log_.clear(); }
    // Resources reported as missing so far.
    const std::set<std::string>& GetMissing() const { return missing_; }

  private:
    struct Sounding {
        std::shared_ptr<const AudioClip> clip;
        int64_t startFrame = 0;
    };
    struct Source {
        std::shared_ptr<const AudioClip> clip;
        bool playing = false;
        bool loop = false;
        float volume = 1;
        int64_t startFrame = 0;
        std::vector<Sounding> oneShots;
    };
    FrameClock clock_;
    AssetsDir assetsDir_;
    Source sources_[kSourceCount];
    std::map<std::string, double> lengths_;
    std::set<std::string> missing_;
    std::vector<PlayRecord> log_;

    int64_t Now() const { return clock_(); }
    double Elapsed(int64_t startFrame) const;
    bool MainPlaying(const Source& s) const;
};
