// Starting and playing the credits music, the longest track: decoded whole into one device
// buffer (how the desktop played music before it streamed) against streamed from a ring of
// buffers. The device is simulated by copying each buffer's samples, as an OpenAL implementation
// copies what it is given. Counters: held_bytes is what a playing track keeps (samples plus the
// decoder); peak_bytes the most the heap grew while the track was started.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/MusicStream.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace {
const std::string kCredits =
    std::string(SHINDO7_DEFAULT_ASSETS_DIR) + "/audio/bgm/The_pain__never_ends.ogg";

size_t HeapInUse() {
    return mallinfo2().uordblks;
}

// Keeps a copy of every queued buffer, and plays a queue by counting frames.
class CopyingDevice : public StreamDevice {
  public:
    std::map<uint32_t, std::vector<int16_t>> buffers;
    std::vector<uint32_t> queue;
    int64_t played = 0;
    uint32_t CreateBuffer() override {
        buffers[next_];
        return next_++;
    }
    void DeleteBuffer(uint32_t b) override { buffers.erase(b); }
    void QueueBuffer(uint32_t b, const int16_t* s, int frames, int channels, int) override {
        buffers[b].assign(s, s + static_cast<size_t>(frames) * channels);
        queue.push_back(b);
    }
    uint32_t UnqueuePlayed() override {
        if (queue.empty()) return 0;
        const auto size = static_cast<int64_t>(buffers[queue.front()].size());
        if (played < size) return 0;
        played -= size;
        const uint32_t b = queue.front();
        queue.erase(queue.begin());
        return b;
    }
    int64_t GetOffsetFrames() const override { return played; }
    bool IsRunning() const override { return !queue.empty(); }
    void Start() override {}
    void Halt() override {
        queue.clear();
        played = 0;
    }

  private:
    uint32_t next_ = 1;
};

void BM_CreditsFirstPlay_DecodedWhole(benchmark::State& state) {
    size_t held = 0, peak = 0;
    for (auto _ : state) {
        const size_t before = HeapInUse();
        int channels = 0, rate = 0;
        short* pcm = nullptr;
        const int frames = stb_vorbis_decode_filename(kCredits.c_str(), &channels, &rate, &pcm);
        std::vector<int16_t> device(pcm, pcm + static_cast<size_t>(std::max(0, frames)) * channels);
        peak = HeapInUse() - before;
        std::free(pcm);
        held = device.size() * sizeof(int16_t);
        benchmark::DoNotOptimize(device.data());
    }
    state.counters["held_bytes"] = static_cast<double>(held);
    state.counters["peak_bytes"] = static_cast<double>(peak);
}
BENCHMARK(BM_CreditsFirstPlay_DecodedWhole)->Unit(benchmark::kMillisecond);

void BM_CreditsFirstPlay_Streamed(benchmark::State& state) {
    size_t held = 0, peak = 0;
    for (auto _ : state) {
        const size_t before = HeapInUse();
        CopyingDevice device;
        MusicStream stream(VorbisStream::Open(kCredits), device);
        stream.Play(false);
        peak = HeapInUse() - before;
        held = stream.GetMemoryBytes();
        benchmark::DoNotOptimize(device.queue.data());
    }
    state.counters["held_bytes"] = static_cast<double>(held);
    state.counters["peak_bytes"] = static_cast<double>(peak);
}
BENCHMARK(BM_CreditsFirstPlay_Streamed)->Unit(benchmark::kMillisecond);

// One frame of playing: a 60th of a second is played and the ring refilled.
void BM_CreditsStreamedFrame(benchmark::State& state) {
    CopyingDevice device;
    MusicStream stream(VorbisStream::Open(kCredits), device);
    stream.Play(true);
    const int64_t perFrame = stream.GetDecoder().GetRate() / 60;
    for (auto _ : state) {
        device.played += perFrame;
        stream.Update();
    }
}
BENCHMARK(BM_CreditsStreamedFrame)->Unit(benchmark::kMicrosecond);
}  // namespace
