// The browser build fetches a music track only when a scene first plays it, and times the track
// from a table of lengths that tools/web/music_table.py writes at build time. The table must give
// every track the very length the game reads from the file itself, or the story's waits on a
// track would differ between the browser and the desktop.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/audio/AudioClipInfo.h"

namespace {
const std::string kRoot = std::string(SHINDO7_DEFAULT_ASSETS_DIR) + "/..";

// The script's output for an assets folder, and its exit status.
std::pair<std::string, int> RunTable(const std::string& assets) {
    const std::string command =
        "python3 '" + kRoot + "/tools/web/music_table.py' '" + assets + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {"", -1};
    std::string out;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    return {out, pclose(pipe)};
}
}  // namespace

TEST(MusicTable, GivesEveryShippedTrackTheLengthTheGameReadsFromItsFile) {
    const std::string assets = SHINDO7_DEFAULT_ASSETS_DIR;
    const auto [out, status] = RunTable(assets);
    ASSERT_EQ(status, 0) << out;
    const nlohmann::json table = nlohmann::json::parse(out);
    size_t tracks = 0;
    for (const auto& entry : std::filesystem::directory_iterator(assets + "/audio/bgm")) {
        if (entry.path().extension() != ".ogg") continue;
        ++tracks;
        const std::string resource = "audio/bgm/" + entry.path().stem().string();
        ASSERT_TRUE(table.contains(resource)) << resource << " is missing from the table";
        const auto want = AudioClipInfo::FileLengthSeconds(entry.path().string());
        ASSERT_TRUE(want.has_value()) << resource;
        const double rate = table[resource]["rate"].get<double>();
        const double got = static_cast<double>(table[resource]["samples"].get<uint64_t>()) / rate;
        // Exactly: the same samples over the same rate.
        EXPECT_EQ(got, *want) << resource;
    }
    EXPECT_GT(tracks, 0u);
    EXPECT_EQ(table.size(), tracks) << "the table lists something that is not a track";
}

TEST(MusicTable, RefusesATrackItCannotReadInsteadOfGuessingItsLength) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("shindo7-music-table-" +
                      std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir / "audio/bgm");
    {
        FILE* f = std::fopen((dir / "audio/bgm/broken.ogg").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("OggS but nothing else of a stream", f);
        std::fclose(f);
    }
    const auto [out, status] = RunTable(dir.string());
    std::filesystem::remove_all(dir);
    EXPECT_NE(status, 0) << out;
    EXPECT_NE(out.find("broken.ogg"), std::string::npos) << out;
}
