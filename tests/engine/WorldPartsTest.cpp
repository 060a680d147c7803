#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/World.h"
#include "platform/http/HttpClient.h"
#include "platform/save/SaveStore.h"
#include "platform/system/SystemServices.h"

namespace {

TEST(WorldCurrentTest, IsTheNewestLivingWorldWhateverOrderTheyEndIn) {
    auto first = std::make_unique<World>();
    auto second = std::make_unique<World>();
    EXPECT_EQ(World::Current(), second.get());
    first.reset();  // an older world ending leaves the newer one current
    EXPECT_EQ(World::Current(), second.get());
    second.reset();
    EXPECT_EQ(World::Current(), nullptr) << "no ended world may stay current";

    auto a = std::make_unique<World>();
    auto b = std::make_unique<World>();
    b.reset();  // the newest ending makes the one before current again
    EXPECT_EQ(World::Current(), a.get());
}

// What one world was given (its saves, sound, system and network) is gone with it: the next
// world starts on fresh defaults, and nothing is reachable with no world at all.
TEST(WorldPartsTest, ServicesBelongToTheirWorldAndEndWithIt) {
    {
        World world;
        SaveStore::Get().Write(SaveStore::kDefaultFile, "k", 1);
        auto http = std::make_unique<TableHttpClient>();
        http->SetAnswer("https://example.test/a", "x");
        HttpClient::Install(std::move(http));
        SystemServices::Get().OpenAddress("https://example.test/");
        EXPECT_TRUE(SaveStore::Get().KeyExists(SaveStore::kDefaultFile, "k"));
        world.Tick();
        EXPECT_NE(dynamic_cast<NullAudioBackend*>(&AudioBackend::Get()), nullptr);
    }
    {
        World world;
        EXPECT_FALSE(SaveStore::Get().KeyExists(SaveStore::kDefaultFile, "k"));
        const int32_t id = HttpClient::Get().StartGet("https://example.test/a");
        EXPECT_EQ(HttpClient::Get().Poll(id).state, HttpClient::State::NETWORK_ERROR)
            << "the first world's answers went with it";
        auto* system = dynamic_cast<RecordingSystemServices*>(&SystemServices::Get());
        ASSERT_NE(system, nullptr);
        EXPECT_TRUE(system->GetRequests().empty());
    }
    EXPECT_THROW(SaveStore::Get(), std::logic_error);
    EXPECT_THROW(AudioBackend::Install(std::make_unique<NullAudioBackend>(
                     [] { return int64_t{0}; }, [] { return std::string(); })),
                 std::logic_error);
}

// The silent backend a world makes for itself keeps that world's frames.
TEST(WorldPartsTest, TheDefaultSoundBackendRunsOnItsWorldsFrames) {
    World world;
    AudioBackend& audio = AudioBackend::Get();
    auto clip = std::make_shared<AudioClip>();
    clip->resource = "one_second";
    clip->lengthSeconds = 1.0;
    audio.SetClip(0, clip);
    audio.Play(0);
    for (int i = 0; i < 30; ++i) world.Tick();
    EXPECT_NEAR(audio.GetPlayPosition(0), 0.5, 0.02);
}

}  // namespace
