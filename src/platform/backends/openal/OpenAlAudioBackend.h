#pragma once
// Sound through OpenAL: the four sources of the game, plus a small pool of voices for one-shots
// played over them. Music (Ogg Vorbis on a source) is streamed: decoded a few buffers ahead while
// it plays, by a feeder thread that refills the rings every few milliseconds, so starting a track
// never decodes it whole and looping joins sample for sample. Effects (WAV, and any Ogg played as
// a one-shot) are decoded whole once and kept, being short.
#include <AL/al.h>
#include <AL/alc.h>

#include <condition_variable>
#include <functional>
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
        // A late track not here yet: it counts as playing from `playSince` for its length, and
        // starts sounding where the game's clock has got to once its file arrives.
        bool waiting = false;
        bool waitingPlays = false;
        double playSince = 0;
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

    // Late tracks (the browser's music, fetched when a scene first asks for it): lengths by
    // resource, known before their files are; empty on the desktop.
    std::map<std::string, double> lateLengths_;
    std::map<std::string, bool> lateRequested_;
    std::function<void(const std::string& resource, const std::string& file)> fetchLate_;
    std::function<double()> clock_;

    ALuint Buffer(const AudioClip& clip);
    void Feed();
    void Refill();
    double WaitedSeconds(const Channel& c) const;

  public:
    // Music whose files come later: `lengths` gives each track's length by resource, so the game
    // times it as if the file were there; `fetch` is asked once for a track's file (to be put at
    // the path given) when the track is first loaded; `clock` counts seconds for a track that
    // plays before its file has arrived.
    void SetLateTracks(
        std::map<std::string, double> lengths,
        std::function<void(const std::string& resource, const std::string& file)> fetch,
        std::function<double()> clock);
    // One refill of every playing stream. The browser has no threads for the feeder, so its
    // frame loop calls this once a frame (the ring holds ~1.5 s, far more than a frame).
    void Pump();
};
