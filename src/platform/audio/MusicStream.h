#pragma once
// A music track played from a small ring of device buffers: the decoder fills a buffer, the
// device queues it on the source, and each refill takes back the buffers the source has played
// and fills them with what comes next. A track never sits in memory whole, and starting one costs
// only the first few buffers' decoding.
//
// The device is behind an interface so the queueing can run without an audio device (tests,
// benchmarks); the desktop implements it on an OpenAL source.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/audio/VorbisStream.h"

class StreamDevice {
  public:
    virtual ~StreamDevice() = default;
    // A new device buffer (0 when none can be made).
    virtual uint32_t CreateBuffer() = 0;
    virtual void DeleteBuffer(uint32_t buffer) = 0;
    // Puts samples into a buffer that is not queued and queues it after the others.
    virtual void QueueBuffer(uint32_t buffer, const int16_t* samples, int frames, int channels,
                             int rate) = 0;
    // Takes the oldest buffer the source has played through off the queue; 0 when none has
    // been played through.
    virtual uint32_t UnqueuePlayed() = 0;
    // Frames the source has played counted from the start of the oldest buffer still queued
    // (which may be past that buffer when played buffers have not been taken back yet).
    virtual int64_t GetOffsetFrames() const = 0;
    virtual bool IsRunning() const = 0;
    virtual void Start() = 0;
    // Stops the source and takes every buffer off its queue.
    virtual void Halt() = 0;
};

class MusicStream {
  public:
    static constexpr int kBufferCount = 4;
    // About 0.37 s of 22050 Hz sound a buffer: the ring holds a second and a half, far more than
    // the longest gap between two refills.
    static constexpr int kBufferFrames = 8192;

    MusicStream(std::unique_ptr<VorbisStream> decoder, StreamDevice& device,
                int bufferCount = kBufferCount, int bufferFrames = kBufferFrames);
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // From the first frame (or from `fromFrame`): fills the ring and starts the source.
    void Play(bool loop, int64_t fromFrame = 0);
    // Applies from the next decoded buffer on: what is queued already plays as it was decoded.
    void SetLoop(bool loop) { loop_ = loop; }
    // Takes back played buffers and refills them; restarts a source that ran dry while there
    // was more to play. When a track played once has sounded to its end, frees the ring.
    void Update();
    // Stops at once and frees the device buffers.
    void Stop();

    // Started and not yet at its end (a source caught dry between two refills still counts).
    bool IsPlaying() const { return playing_; }
    // Seconds into the track of what is sounding now; 0 when not playing.
    double GetPosition() const;

    // What a playing track holds: device buffers and the decoder's bytes plus the fill scratch.
    int GetBufferCount() const { return static_cast<int>(buffers_.size()); }
    size_t GetMemoryBytes() const;
    const VorbisStream& GetDecoder() const { return *decoder_; }

  private:
    struct Queued {
        uint32_t buffer = 0;
        int64_t startFrame = 0;  // the track frame the buffer begins with
    };
    std::unique_ptr<VorbisStream> decoder_;
    StreamDevice& device_;
    int bufferCount_;
    int bufferFrames_;
    std::vector<int16_t> scratch_;
    std::vector<uint32_t> buffers_;  // every buffer made for this play
    std::deque<Queued> queued_;      // in play order
    bool loop_ = false;
    bool playing_ = false;
    bool decoderDone_ = false;

    // Decodes the next stretch into `buffer` and queues it; false at the end of a track played
    // once.
    bool Fill(uint32_t buffer);
    void FreeBuffers();
};
