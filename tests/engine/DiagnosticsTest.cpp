#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Diagnostics.h"
#include "platform/engine/World.h"
#include "platform/save/SaveStore.h"

namespace {

bool Said(const World& w, const std::string& piece) {
    const auto& n = w.GetNotices();
    return std::any_of(n.begin(), n.end(),
                       [&](const std::string& s) { return s.find(piece) != std::string::npos; });
}

// The reports of the engine, the sound, the saves and the world's own errors all reach the
// one place, and each world hears only what was said while it was current.
TEST(DiagnosticsTest, EveryKindOfReportReachesTheCurrentWorldsNotices) {
    World first;
    AudioBackend::Get().LoadClip("audio/se/not_a_clip_anywhere");
    SaveStore::Get().Report("the disk is full");
    first.ReportError("prefab/x.json: broken");
    EXPECT_TRUE(Said(first, "audio: no clip \"audio/se/not_a_clip_anywhere\""));
    EXPECT_TRUE(Said(first, "the disk is full"));
    EXPECT_TRUE(Said(first, "prefab/x.json: broken"));
    EXPECT_EQ(first.GetErrors().size(), 1u) << "only the world's own fault is an error";

    World second;
    Diagnostics::Print("said in the second world");
    EXPECT_TRUE(Said(second, "said in the second world"));
    EXPECT_FALSE(Said(first, "said in the second world"));
    EXPECT_FALSE(Said(second, "the disk is full"));
}

TEST(DiagnosticsTest, ALongRunKeepsOnlyTheNewestNotices) {
    World world;
    for (size_t i = 0; i <= World::kMaxNotices; ++i) Diagnostics::Print("n" + std::to_string(i));
    ASSERT_EQ(world.GetNotices().size(), World::kMaxNotices);
    EXPECT_EQ(world.GetNotices().front(), "n1");
    EXPECT_EQ(world.GetNotices().back(), "n" + std::to_string(World::kMaxNotices));
}

}  // namespace
