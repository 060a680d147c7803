// Music played from a ring of buffers, with a device that plays its queue the way an OpenAL
// source does: buffers in order, the offset counted from the oldest buffer still queued, stopped
// when the queue runs out. The fixture is a 0.7 s sweep (15435 frames, which no buffer size used
// here divides), so the seam falls inside a buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/MusicStream.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace {
const std::string kFixture = std::string(SHINDO7_TEST_FIXTURES) + "/audio/stream_loop.ogg";

std::vector<int16_t> DecodeWhole(const std::string& path) {
    int channels = 0, rate = 0;
    short* pcm = nullptr;
    const int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &pcm);
    std::vector<int16_t> out;
    if (frames > 0 && pcm) out.assign(pcm, pcm + static_cast<size_t>(frames) * channels);
    std::free(pcm);
    return out;
}

class FakeDevice : public StreamDevice {
  public:
    std::map<uint32_t, std::vector<int16_t>> buffers;  // every buffer alive
    std::deque<uint32_t> queue;
    int64_t played = 0;  // frames played from the start of queue.front()
    bool running = false;
    int starts = 0;
    int maxBuffers = 100;
    std::vector<int16_t> heard;  // mono: everything the source has played, in order

    uint32_t CreateBuffer() override {
        if (static_cast<int>(buffers.size()) >= maxBuffers) return 0;
        buffers[next_] = {};
        return next_++;
    }
    void DeleteBuffer(uint32_t b) override {
        for (uint32_t q : queue) EXPECT_NE(q, b) << "a queued buffer was deleted";
        EXPECT_EQ(buffers.erase(b), 1u);
    }
    void QueueBuffer(uint32_t b, const int16_t* samples, int frames, int channels, int) override {
        ASSERT_EQ(channels, 1);
        ASSERT_EQ(buffers.count(b), 1u);
        buffers[b].assign(samples, samples + frames);
        queue.push_back(b);
    }
    uint32_t UnqueuePlayed() override {
        if (queue.empty()) return 0;
        const auto size = static_cast<int64_t>(buffers[queue.front()].size());
        if (played < size) return 0;
        const uint32_t b = queue.front();
        queue.pop_front();
        played -= size;
        return b;
    }
    int64_t GetOffsetFrames() const override { return played; }
    bool IsRunning() const override { return running; }
    void Start() override {
        ++starts;
        running = !queue.empty();
    }
    void Halt() override {
        running = false;
        queue.clear();
        played = 0;
    }
    // The source plays n frames of its queue; it stops when the queue is played through.
    void Advance(int64_t n) {
        while (n > 0 && running) {
            int64_t at = played;
            bool found = false;
            for (uint32_t b : queue) {
                const auto& s = buffers[b];
                if (at < static_cast<int64_t>(s.size())) {
                    heard.push_back(s[static_cast<size_t>(at)]);
                    ++played;
                    --n;
                    found = true;
                    break;
                }
                at -= static_cast<int64_t>(s.size());
            }
            if (!found) running = false;
        }
        int64_t total = 0;
        for (uint32_t b : queue) total += static_cast<int64_t>(buffers[b].size());
        if (played >= total) running = false;
    }

  private:
    uint32_t next_ = 1;
};

// One 60th of a second at 22050 Hz, as the game's frames come.
constexpr int64_t kFrame = 368;

class MusicStreamTest : public ::testing::Test {
  protected:
    const std::vector<int16_t> whole = DecodeWhole(kFixture);
    FakeDevice device;
    std::unique_ptr<MusicStream> Open(int buffers = 3, int frames = 1000) {
        auto decoder = VorbisStream::Open(kFixture);
        if (!decoder) return nullptr;
        return std::make_unique<MusicStream>(std::move(decoder), device, buffers, frames);
    }
};
}  // namespace

TEST(VorbisStreamOpen, TakesOnlyVorbisFilesItCanDecode) {
    const std::string fixtures = SHINDO7_TEST_FIXTURES;
    struct Case {
        std::string path;
        bool opens;
    } cases[] = {
        {kFixture, true},
        {fixtures + "/audio/missing.ogg", false},
        {std::string(SHINDO7_DEFAULT_ASSETS_DIR) + "/audio/se/select.wav", false},
        {fixtures + "/audio", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto s = VorbisStream::Open(c.path);
        EXPECT_EQ(s != nullptr, c.opens);
        if (s) {
            EXPECT_EQ(s->GetChannels(), 1);
            EXPECT_EQ(s->GetRate(), 22050);
            EXPECT_EQ(s->GetLengthFrames(), 15435);
        }
    }
}

TEST_F(MusicStreamTest, ALoopPlaysTheTrackOverAndOverSampleForSample) {
    ASSERT_EQ(whole.size(), 15435u);
    auto stream = Open();
    ASSERT_TRUE(stream);
    stream->Play(true);
    ASSERT_TRUE(stream->IsPlaying());
    EXPECT_EQ(stream->GetBufferCount(), 3);
    const size_t n = whole.size();
    while (device.heard.size() < 3 * n + n / 2) {
        device.Advance(kFrame);
        stream->Update();
        ASSERT_TRUE(stream->IsPlaying());
        // The position is what is sounding, wrapping with the loop.
        EXPECT_NEAR(stream->GetPosition(), static_cast<double>(device.heard.size() % n) / 22050,
                    1e-9);
    }
    for (size_t i = 0; i < device.heard.size(); ++i) {
        ASSERT_EQ(device.heard[i], whole[i % n]) << "frame " << i << ", pass " << i / n;
    }
    EXPECT_EQ(device.starts, 1) << "refilled every frame, the source never ran dry";
    EXPECT_LE(device.buffers.size(), 3u);
}

TEST_F(MusicStreamTest, ATrackPlayedOnceEndsAndGivesBackItsBuffers) {
    auto stream = Open();
    ASSERT_TRUE(stream);
    stream->Play(false);
    double last = -1;
    int frames = 0;
    while (stream->IsPlaying() && frames++ < 1000) {
        const double p = stream->GetPosition();
        EXPECT_GE(p, last) << "played once, the position only goes forward";
        last = p;
        device.Advance(kFrame);
        stream->Update();
    }
    EXPECT_FALSE(stream->IsPlaying());
    EXPECT_EQ(device.heard, whole);
    EXPECT_TRUE(device.buffers.empty());
    EXPECT_EQ(stream->GetPosition(), 0);
    EXPECT_GT(last, 0.6);
}

TEST_F(MusicStreamTest, StopFreesTheBuffersAndPlayStartsAgainFromTheTop) {
    auto stream = Open();
    ASSERT_TRUE(stream);
    stream->Play(true);
    for (int i = 0; i < 10; ++i) {
        device.Advance(kFrame);
        stream->Update();
    }
    EXPECT_GT(stream->GetPosition(), 0.1);
    stream->Stop();
    EXPECT_FALSE(stream->IsPlaying());
    EXPECT_EQ(stream->GetPosition(), 0);
    EXPECT_TRUE(device.buffers.empty());
    EXPECT_TRUE(device.queue.empty());
    EXPECT_FALSE(device.running);
    stream->Update();  // nothing comes back after a stop
    EXPECT_TRUE(device.buffers.empty());

    device.heard.clear();
    stream->Play(true);
    device.Advance(2000);
    ASSERT_EQ(device.heard.size(), 2000u);
    EXPECT_TRUE(std::equal(device.heard.begin(), device.heard.end(), whole.begin()));
}

TEST_F(MusicStreamTest, ASourceThatRanDryCarriesOnWithoutLosingASample) {
    // A long stall (the ring holds 3000 frames): the source stops, the stream still counts as
    // playing, and the next refill restarts it where it stopped.
    auto stream = Open();
    ASSERT_TRUE(stream);
    stream->Play(true);
    device.Advance(5000);
    EXPECT_FALSE(device.running);
    EXPECT_TRUE(stream->IsPlaying());
    stream->Update();
    EXPECT_TRUE(device.running);
    while (device.heard.size() < 2 * whole.size()) {
        device.Advance(kFrame);
        stream->Update();
    }
    for (size_t i = 0; i < device.heard.size(); ++i)
        ASSERT_EQ(device.heard[i], whole[i % whole.size()]) << i;
    EXPECT_EQ(device.starts, 2);
}

TEST_F(MusicStreamTest, LoopingSwitchedOffWhilePlayingEndsTheTrackAtItsEnd) {
    // The game starts its music looping and switches the quake's loop off the frame after: the
    // track then ends at its end, not after another pass.
    auto stream = Open();
    ASSERT_TRUE(stream);
    stream->Play(true);
    device.Advance(kFrame);
    stream->Update();
    stream->SetLoop(false);
    for (int i = 0; i < 1000 && stream->IsPlaying(); ++i) {
        device.Advance(kFrame);
        stream->Update();
    }
    EXPECT_FALSE(stream->IsPlaying());
    EXPECT_EQ(device.heard, whole);
    EXPECT_TRUE(device.buffers.empty());
}

TEST_F(MusicStreamTest, NoDeviceBufferMeansNoPlay) {
    device.maxBuffers = 0;
    auto stream = Open();
    ASSERT_TRUE(stream);
    stream->Play(true);
    EXPECT_FALSE(stream->IsPlaying());
    EXPECT_EQ(device.starts, 0);
    // With one buffer the ring is short but plays.
    device.maxBuffers = 1;
    stream->Play(true);
    EXPECT_TRUE(stream->IsPlaying());
}

TEST(MusicStreamMemory, APlayingCreditsTrackHoldsItsRingNotTheTrack) {
    const std::string path =
        std::string(SHINDO7_DEFAULT_ASSETS_DIR) + "/audio/bgm/The_pain__never_ends.ogg";
    FakeDevice device;
    auto decoder = VorbisStream::Open(path);
    ASSERT_TRUE(decoder);
    const size_t wholeBytes =
        static_cast<size_t>(decoder->GetLengthFrames()) * decoder->GetChannels() * 2;
    MusicStream stream(std::move(decoder), device);
    stream.Play(false);
    ASSERT_TRUE(stream.IsPlaying());
    size_t queuedBytes = 0;
    for (uint32_t b : device.queue) queuedBytes += device.buffers[b].size() * 2;
    EXPECT_EQ(queuedBytes, static_cast<size_t>(MusicStream::kBufferCount) *
                               MusicStream::kBufferFrames * 2 * stream.GetDecoder().GetChannels());
    EXPECT_LT(stream.GetMemoryBytes() * 10, wholeBytes);
}

// A track whose file came late starts where the game's clock has got to: from a frame inside the
// track, sample for sample as decoding from the top would have it there, and looping back to the
// top; a start past the end plays from the top.
TEST_F(MusicStreamTest, PlayFromAFrameSoundsTheTrackFromThereOn) {
    const int64_t n = static_cast<int64_t>(whole.size());
    struct Case {
        int64_t from;
        bool loop;
        int64_t expectFirst;  // the track frame heard first
    } cases[] = {
        {5000, false, 5000}, {5000, true, 5000}, {n - 10, true, n - 10}, {n + 3, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << (c.loop ? ", looping" : ""));
        device = FakeDevice();
        auto stream = Open();
        ASSERT_TRUE(stream);
        stream->Play(c.loop, c.from);
        EXPECT_NEAR(stream->GetPosition(), static_cast<double>(c.expectFirst) / 22050, 1e-9);
        for (int frames = 0;
             stream->IsPlaying() && device.heard.size() < size_t(n) && frames < 1000; ++frames) {
            device.Advance(kFrame);
            stream->Update();
        }
        const size_t want = c.loop ? size_t(n) : size_t(n - c.expectFirst);
        ASSERT_GE(device.heard.size(), want);
        for (size_t i = 0; i < want; ++i) {
            ASSERT_EQ(device.heard[i], whole[(size_t(c.expectFirst) + i) % size_t(n)])
                << "frame " << i;
        }
    }
}
