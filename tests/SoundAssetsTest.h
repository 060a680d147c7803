#pragma once
// What the sound asset tests share: the sound table as the game's own header spells it, and
// which of its names are music and voices (everything else is an effect).
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace SoundAssets {

inline const std::string kAssets = SHINDO7_DEFAULT_ASSETS_DIR;

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Constant name -> sound name, for every string constant of the header, read from the header
// itself so that a sound added there is checked without anyone remembering to.
inline std::map<std::string, std::string> ReadSoundTable() {
    const std::string text = ReadFile(kAssets + "/../src/definitions/SoundDefine.h");
    static const std::regex constant(
        R"re(static\s+constexpr\s+const\s+char\s*\*\s*([A-Z0-9_]+)\s*=\s*"([^"]*)"\s*;)re");
    std::map<std::string, std::string> table;
    for (std::sregex_iterator it(text.begin(), text.end(), constant), end; it != end; ++it) {
        table[(*it)[1].str()] = (*it)[2].str();
    }
    return table;
}

// Music: what the two music channels play. The ring of an incoming call is among them (the phone
// plays it on the second channel) and so is "none", the name that silences both.
inline const std::set<std::string> kMusic = {
    "TITLE",           "ELEVATOR_MOVE", "KINKYUU_JISIN", "QWAKE_00",    "NITIJOU", "GAME_MAIN",
    "TYHAKUSHIN_CALL", "TAIHUU_00",     "TAIHUU_01",     "KAJI_PINCHI", "NONE",    "QWAKE_01",
    "QWAKE_02",        "QWAKE_03",      "SHIKANO_DEATH", "END_ROLL_BGM"};
// Voices: what the voice channel plays. The dream's murmur of voices is not among them: the dream
// plays it as an effect and waits for the effect channel to fall quiet.
inline const std::set<std::string> kVoices = {
    "VOICE_KAKOGAWA_SCENE01_07", "VOICE_KAKOGAWA_SCENE01_08", "VOICE_KAKOGAWA_SCENE01_09"};

}  // namespace SoundAssets
