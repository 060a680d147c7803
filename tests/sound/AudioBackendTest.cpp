/*
 * Checks how clip lengths are read from WAV and Ogg bytes, which resource names are accepted, and
 * how the silent backend keeps track of playing sounds. The helpers build small sound files byte
 * by byte, which the length tests read from memory and the backend fixture writes to a temporary
 * folder. No real time passes: the backend reads a frame counter that the tests set by hand, with
 * 60 frames to a second.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/AudioClipInfo.h"
#include "platform/audio/NullAudioBackend.h"

namespace {
// Lowest byte first, as both RIFF and Ogg store numbers: 0x11223344 becomes 44 33 22 11.
void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
}
void Put16(std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>(v >> 8);
}
void Put64(std::string& s, uint64_t v) {
    Put32(s, static_cast<uint32_t>(v));
    Put32(s, static_cast<uint32_t>(v >> 32));
}

// A PCM WAV: 16-bit mono at `rate`, `dataBytes` of samples, optionally with an extra chunk
// before the data and a header that claims more data than there is.
std::string Wav(uint32_t rate, uint32_t dataBytes, bool extraChunk = false, uint32_t claimed = 0) {
    std::string fmt = "fmt ";
    // Size of the fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    Put32(fmt, 16);
    Put16(fmt, 1);  // PCM
    Put16(fmt, 1);  // mono
    Put32(fmt, rate);
    // Two bytes per mono sample. This gives a length in seconds: 32000 bytes at 8000 Hz are 32000
    // / 16000 = 2.
    Put32(fmt, rate * 2);  // byte rate
    Put16(fmt, 2);
    Put16(fmt, 16);
    std::string body = "WAVE" + fmt;
    if (extraChunk) {
        body += "LIST";
        // RIFF pads odd chunks to an even size without counting the pad, so a reader that skips
        // just 3 bytes would miss the data chunk.
        Put32(body, 3);
        body += std::string(4, 'x');  // 3 bytes and the pad byte
    }
    body += "data";
    // Zero for claimed means the header tells the truth.
    Put32(body, claimed ? claimed : dataBytes);
    body += std::string(dataBytes, '\0');
    std::string s = "RIFF";
    Put32(s, static_cast<uint32_t>(body.size()));
    return s + body;
}

std::string OggPage(uint32_t serial, uint64_t granule, const std::string& packet) {
    std::string s = "OggS";
    s += '\0';
    s += '\0';
    Put64(s, granule);
    Put32(s, serial);
    Put32(s, 0);  // sequence
    Put32(s, 0);  // checksum (not checked)
    s += static_cast<char>(1);
    // A single length byte describes the packet, so it must stay below 255 bytes. The value 255
    // would mean that the packet goes on.
    s += static_cast<char>(packet.size());
    return s + packet;
}

// Builds a 30-byte identification header for two channels, then a last page whose granule is the
// total number of samples. The page between them has another serial number, and its 999 must not
// be taken for the length.
std::string VorbisOgg(uint32_t rate, uint64_t samples) {
    std::string id("\x01vorbis", 7);
    Put32(id, 0);
    id += static_cast<char>(2);
    Put32(id, rate);
    id += std::string(14, '\0');
    return OggPage(7, 0, id) + OggPage(9, 999, "other stream") +
           OggPage(7, samples, std::string(20, 'a'));
}

TEST(AudioClipInfoTest, WavLengthFromItsHeader) {
    EXPECT_DOUBLE_EQ(*AudioClipInfo::WavLengthSeconds(Wav(8000, 32000)), 2.0);
    EXPECT_DOUBLE_EQ(*AudioClipInfo::WavLengthSeconds(Wav(8000, 16000, true)), 1.0);
    // A header that claims more than the file holds counts what is there.
    EXPECT_DOUBLE_EQ(*AudioClipInfo::WavLengthSeconds(Wav(8000, 8000, false, 1u << 30)), 0.5);
}

TEST(AudioClipInfoTest, BrokenOrForeignFilesHaveNoLength) {
    // Cutting this at 30 bytes ends it inside the format fields. The zero rate matters because the
    // length is a division by it.
    const std::string good = Wav(8000, 100);
    std::string zeroRate = Wav(0, 100);
    for (const std::string& bad :
         {std::string(), std::string("RIFF"), good.substr(0, 30), zeroRate,
          std::string("OggS") + std::string(40, '\0'), std::string(64, '\xff')}) {
        // Each sample goes to both readers, so each must also turn down the other's format.
        EXPECT_FALSE(AudioClipInfo::WavLengthSeconds(bad).has_value());
        EXPECT_FALSE(AudioClipInfo::OggLengthSeconds(bad).has_value());
    }
}

TEST(AudioClipInfoTest, OggLengthFromTheLastPageOfItsStream) {
    EXPECT_DOUBLE_EQ(*AudioClipInfo::OggLengthSeconds(VorbisOgg(44100, 44100 * 3)), 3.0);
    const std::string ogg = VorbisOgg(22050, 22050);
    // Twenty bytes do not even hold the fixed 27-byte page header.
    EXPECT_FALSE(AudioClipInfo::OggLengthSeconds(ogg.substr(0, 20)).has_value());
}

TEST(AudioBackendTest, ResourceNamesMustStayInsideTheAudioFolder) {
    for (const char* ok : {"audio/se/select", "audio/voice/kakogawa/scene01/voice_kakogawa_1_07"}) {
        EXPECT_TRUE(AudioBackend::IsSafeResourceName(ok)) << ok;
    }
    // Covers the empty name, an absolute path, climbing up, empty parts in the middle and at the
    // end, backslashes and a dot part.
    for (const char* bad : {"", "/etc/passwd", "audio/se/../../../secret", "audio//se", "audio/se/",
                            "audio\\se\\x", "audio/./se"}) {
        EXPECT_FALSE(AudioBackend::IsSafeResourceName(bad)) << bad;
    }
}

class NullAudioBackendTest : public ::testing::Test {
  protected:
    int64_t frame = 0;
    std::filesystem::path dir;
    std::unique_ptr<NullAudioBackend> audio;
    void SetUp() override {
        // The test's name is part of the folder, so tests running side by side do not delete each
        // other's files.
        dir =
            std::filesystem::temp_directory_path() /
            ("shindo7_audio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "audio/bgm");
        std::ofstream(dir / "audio/bgm/two.wav", std::ios::binary) << Wav(8000, 32000);
        std::ofstream(dir / "audio/bgm/three.ogg", std::ios::binary) << VorbisOgg(44100, 44100 * 3);
        // Lies outside the audio folder on purpose: the file exists, so failing to load it must
        // come from its name.
        std::ofstream(dir / "secret.wav", std::ios::binary) << Wav(8000, 8000);
        const std::string assets = dir.string();
        // The first function reads the counter through the fixture, so changing frame moves the
        // backend's clock at once.
        audio = std::make_unique<NullAudioBackend>([this] { return frame; },
                                                   [assets] { return assets; });
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(NullAudioBackendTest, ClipsAreFoundByNameWithTheirLengths) {
    EXPECT_DOUBLE_EQ(audio->LoadClip("audio/bgm/two")->lengthSeconds, 2.0);
    EXPECT_DOUBLE_EQ(audio->LoadClip("audio/bgm/three")->lengthSeconds, 3.0);
    // A missing clip still comes back as an object, with length 0. Asking for it twice lists it
    // once.
    const auto missing = audio->LoadClip("audio/bgm/none_here");
    EXPECT_FALSE(missing->IsFound());
    EXPECT_EQ(missing->lengthSeconds, 0);
    audio->LoadClip("audio/bgm/none_here");
    EXPECT_EQ(audio->GetMissing().size(), 1u);
    // A name that climbs out of the audio folder finds nothing, even where a file exists.
    EXPECT_FALSE(audio->LoadClip("audio/bgm/../../secret")->IsFound());
}

TEST_F(NullAudioBackendTest, PlayingTracksPositionAndEndByFrames) {
    audio->SetClip(0, audio->LoadClip("audio/bgm/two"));
    audio->Play(0);
    frame = 30;
    EXPECT_TRUE(audio->IsPlaying(0));
    EXPECT_DOUBLE_EQ(audio->GetPlayPosition(0), 0.5);
    // 120 frames are exactly the clip's 2 seconds, and the end no longer counts as playing.
    frame = 120;
    EXPECT_FALSE(audio->IsPlaying(0));
    // Looping switched on after the end makes the source play again, with its position still
    // counted from the original start.
    audio->SetLoop(0, true);
    frame = 150;
    EXPECT_TRUE(audio->IsPlaying(0));
    EXPECT_DOUBLE_EQ(audio->GetPlayPosition(0), 0.5);  // 2.5 s into a 2 s loop
    audio->Stop(0);
    EXPECT_FALSE(audio->IsPlaying(0));
    EXPECT_EQ(audio->GetPlayPosition(0), 0);
}

TEST_F(NullAudioBackendTest, OneShotsOverlapAndStopEndsThemAll) {
    // Sets a length for a clip that has no file in the folder.
    audio->SetClipLength("audio/se/knock", 1.0);
    const auto knock = audio->LoadClip("audio/se/knock");
    audio->SetVolume(1, 0.5f);
    audio->PlayOneShot(1, knock, 0.8f);
    frame = 40;
    audio->PlayOneShot(1, knock, 1.0f);
    // The first shot lasts from frame 0 to 60 and the second from 40 to 100, so only the second is
    // left here.
    frame = 70;
    EXPECT_TRUE(audio->IsPlaying(1));  // the second is still sounding
    frame = 100;
    EXPECT_FALSE(audio->IsPlaying(1));
    ASSERT_EQ(audio->GetPlayLog().size(), 2u);
    // The source's volume times the shot's own: 0.5 * 0.8.
    EXPECT_FLOAT_EQ(audio->GetPlayLog()[0].volume, 0.4f);
    audio->PlayOneShot(1, knock, 1.0f);
    audio->Stop(1);
    EXPECT_FALSE(audio->IsPlaying(1));
    // Sources outside the four are ignored.
    audio->Play(7);
    EXPECT_FALSE(audio->IsPlaying(-1));
}
}  // namespace
