/*
 * Passes each stream operation straight to one OpenAL source and keeps no queue state of its own,
 * so every answer is the source's current one.
 */
#pragma once
// An OpenAL source as the device of a music stream (MusicStream): buffers queued on the source and
// taken back once played. Any OpenAL backend (the desktop's, the browser's) can stream through it.
#include <AL/al.h>

#include "platform/audio/MusicStream.h"

class OpenAlStreamDevice : public StreamDevice {
  public:
    explicit OpenAlStreamDevice(ALuint source) : source_(source) {}
    uint32_t CreateBuffer() override {
        ALuint id = 0;
        alGenBuffers(1, &id);
        // OpenAL never names a real buffer 0, so 0 can mean failure.
        return alGetError() == AL_NO_ERROR ? id : 0;
    }
    void DeleteBuffer(uint32_t buffer) override {
        const ALuint id = buffer;
        alDeleteBuffers(1, &id);
    }
    void QueueBuffer(uint32_t buffer, const int16_t* samples, int frames, int channels,
                     int rate) override {
        const ALuint id = buffer;
        // The size is in bytes: 1000 stereo frames give 1000 * 2 * 2 = 4000. OpenAL copies the
        // samples before returning.
        alBufferData(id, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples,
                     static_cast<ALsizei>(frames * channels * static_cast<int>(sizeof(int16_t))),
                     rate);
        alSourceQueueBuffers(source_, 1, &id);
    }
    uint32_t UnqueuePlayed() override {
        ALint processed = 0;
        alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
        // Unqueuing an unplayed buffer is an AL error. One buffer, the oldest, comes back per
        // call.
        if (processed <= 0) return 0;
        ALuint id = 0;
        alSourceUnqueueBuffers(source_, 1, &id);
        return id;
    }
    int64_t GetOffsetFrames() const override {
        ALint offset = 0;
        // Counted from the oldest buffer still queued, so unqueuing 1000 frames turns 1200 into
        // 200.
        alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
        return offset;
    }
    bool IsRunning() const override {
        ALint state = 0;
        // Also false once the queue runs dry, which stops the source.
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }
    void Start() override { alSourcePlay(source_); }
    void Halt() override {
        alSourceStop(source_);
        // Detaches the whole queue without deleting its buffers; OpenAL refuses this while the
        // source plays.
        alSourcei(source_, AL_BUFFER, 0);
    }

  private:
    ALuint source_;
};
