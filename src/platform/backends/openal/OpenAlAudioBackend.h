#pragma once
// Sound through OpenAL: the four sources of the game, plus a small pool of voices for one-shots
// played over them. Music (Ogg Vorbis on a source) is streamed: decoded a few buffers ahead while
// it plays, by a feeder thread that refills the rings every few milliseconds, so starting a track
// never decodes it whole and looping joins sample for sample. Effects (WAV, and any Ogg played as
// a one-shot) are decoded whole once and kept, being short.
#include <AL/al.h>
#include <AL/alc.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/MusicStream.h"

class OpenAlAudioBackend : public AudioBackend {
  public:
    // nullptr when no audio device can be opened (the game then keeps the null backend).
    static std::unique_ptr<OpenAlAudioBackend> Create(const std::string& assetsDir);
    ~OpenAlAudioBackend() override;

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

  private:
    struct Voice {
        ALuint id = 0;
        int32_t channel = -1;
        float scale = 1;
    };
    struct Channel {
        ALuint id = 0;
        std::shared_ptr<const AudioClip> clip;
        float volume = 1;
        bool loop = false;
        std::unique_ptr<StreamDevice> device;  // the source as a stream's device
        std::unique_ptr<MusicStream> stream;   // when the clip is streamed
    };
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::string assetsDir_;
    Channel channels_[kSourceCount];
    std::vector<Voice> voices_;
    std::map<std::string, ALuint> buffers_;  // whole clips by file; 0 when it could not be decoded
    std::map<std::string, bool> reported_;
    // Guards everything above against the feeder, which runs on its own thread.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopFeeder_ = false;  // under mutex_
    // Not started in the browser, which has no threads; its frame loop calls Pump() instead.
    std::thread feeder_;

    ALuint Buffer(const AudioClip& clip);
    void Feed();

  public:
    // One refill of every playing stream. The browser has no threads for the feeder, so its
    // frame loop calls this once a frame (the ring holds ~1.5 s, far more than a frame).
    void Pump();
};
