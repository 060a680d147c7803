#pragma once
// Replays: every input of a session, with the seed, the build and the starting saves, written to
// a file as the session runs, and played back exactly, frame by frame, checking the records
// against what the recording saw. The file format is described in docs/replay.md.
#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/http/HttpClient.h"

class World;

namespace Replay {
inline constexpr int32_t kFormatVersion = 1;
inline constexpr const char* kMagic = "shindo7-replay";
// The desktop game's replay of its last session, in the data folder; the one before keeps ".1".
inline constexpr const char* kLastSessionFile = "last_session.replay";

// Every persistent record as one JSON object keyed by record name (an absent record is null).
nlohmann::json DumpRecords();
// A digest (16 hex digits) of the saves the game holds now: every save file's name and keys.
std::string SavesDigest();
std::string Digest(const std::string& text);

// The save files of a data folder (the store's files and their companions), by name, as bytes.
// Empty for an empty folder or one that does not exist.
std::map<std::string, std::string> SnapshotSaves(const std::string& dataDir);
// True for a name a replay may write into a data folder: a save file or one of its companions.
bool IsSaveFileName(const std::string& name);

std::string Base64Encode(const std::string& bytes);
// False for text that is not base64.
bool Base64Decode(const std::string& text, std::string& bytes);
}  // namespace Replay

// Writes a replay while a session runs. Lines go out as they happen and are flushed every second
// of game time, whenever the records change (a save point among them) and at the end, so a
// session that crashes still leaves all but its last moments.
class ReplayRecorder {
  public:
    struct Start {
        uint64_t seed = 1;
        std::string scene;  // the scene asked for at start; empty for the title
        std::map<std::string, std::string> saves;  // the data folder before the game booted
    };

    // Opens the file (its previous content replaced). False with a message.
    bool Open(const std::string& path, std::string& message);
    bool IsOpen() const { return !outs_.empty(); }
    // Before the game boots: takes the data folder's saves as they are. Nothing without an open
    // file.
    void BeforeBoot(uint64_t seed, const std::string& scene, const std::string& dataDir);
    // Writes the header, puts in the world's network client that notes its answers (the
    // headless one, answering from a table) and starts listening to the world's input. The
    // world is booted.
    void Begin(World& world);
    // A runner command that changes the game without input (set, flag, draws, call, scene, ...),
    // run before the next frame.
    void Command(const std::string& line);
    // Writes the end (the records' and the saves' digests) and stops listening.
    void Finish();
    ~ReplayRecorder();
    // Network answers are input too (when one comes decides when the title goes on): the client
    // to install instead of `inner`, passing every request on and noting each answer with its
    // frame. Without an open file, `inner` itself.
    std::unique_ptr<HttpClient> WrapHttp(std::unique_ptr<HttpClient> inner);

  private:
    struct HttpLog;
    std::shared_ptr<HttpLog> http_;
    Start start_;
    World* world_ = nullptr;
    std::vector<std::unique_ptr<std::ofstream>> outs_;
    nlohmann::json last_;  // the records as last written
    float screenW_ = 0, screenH_ = 0;
    int64_t lastFlushFrame_ = 0;
    bool finished_ = false;

    void Line(const std::string& text);
    void Flush();
    void HttpAnswer(int32_t request, const HttpClient::Result& r);
    void WriteRecords(int64_t frame);
    void BeforeFrame();
    void AfterFrame();
};

// A replay file read whole.
struct ReplayFile {
    struct Touch {
        int32_t id = 0;
        int32_t phase = 0;   // Input::Phase
        float x = 0, y = 0;  // layout units
    };
    struct Frame {
        std::vector<std::string> commands;
        std::optional<nlohmann::json> records;  // the records' changes before this frame
        std::optional<std::pair<float, float>> screen;
        std::vector<Touch> touches;
        std::vector<std::pair<int32_t, bool>> keys;
        std::string text;
        int32_t backspaces = 0;
        struct Wheel {
            float x = 0, y = 0;  // layout units
            float amount = 0;
        };
        std::vector<Wheel> wheels;
    };
    struct HttpAnswer {
        int64_t frame = 0;
        HttpClient::Result result;
    };
    std::string version, build;
    uint64_t seed = 1;
    std::string scene;
    float screenW = 0, screenH = 0;
    std::map<std::string, std::string> saves;
    int64_t startFrame = 0;
    std::map<int64_t, Frame> frames;
    // By request, in the order the session started them (1 the first).
    std::map<int32_t, HttpAnswer> http;
    bool hasEnd = false;
    int64_t endFrame = 0;
    std::string recordsDigest, savesDigest;
    int64_t lastFrame = 0;  // the last frame the file mentions

    // False with "replay:LINE: reason" for a damaged or foreign file.
    static bool Parse(std::istream& in, ReplayFile& out, std::string& error);
    static bool Load(const std::string& path, ReplayFile& out, std::string& error);
};

// Plays a replay into a world booted from it: feeds each frame's input as the frame starts and
// checks the records against the recording's before every frame.
class ReplayPlayer {
  public:
    ReplayPlayer(World& world, const ReplayFile& file, std::ostream& commandOut);
    ~ReplayPlayer();
    // True once the last recorded frame has run (or the replay diverged).
    bool IsDone() const { return done_; }
    // The frame count the session ran to.
    int64_t GetEndFrame() const { return file_.hasEnd ? file_.endFrame : file_.lastFrame; }
    // Runs the commands left for the end and checks the end. The first divergence, if any, is
    // in GetDivergence; empty when the replay ended with the same records.
    void Finish();
    const std::string& GetDivergence() const { return divergence_; }
    // Whether to keep the live window's input out (a replay shown in the window).
    void SetDiscardLiveInput(bool on) { discardLive_ = on; }
    void SetApplyScreen(bool on) { applyScreen_ = on; }
    // The network client of a replay: each request answered at the frame the recording's was,
    // with its answer; one the recording never saw answered stays pending.
    std::unique_ptr<HttpClient> MakeHttpClient() const;

  private:
    World& world_;
    const ReplayFile& file_;
    std::ostream& commandOut_;
    nlohmann::json expected_;
    bool done_ = false;
    bool finished_ = false;
    bool discardLive_ = false;
    bool applyScreen_ = true;
    std::string divergence_;

    void BeforeFrame();
    void RunCommands(const ReplayFile::Frame& f);
    bool Check(int64_t frame);
};

struct RunnerOptions;
// Boots a world for a replay: its saves restored into `dataDir` (which must hold no save files),
// its seed and its scene. False with a message.
bool BootReplayWorld(World& world, const ReplayFile& file, const RunnerOptions& options,
                     const std::string& dataDir, std::string& message);
// A fresh folder for a replay's saves (under the system's temporary folder), or `given` when it
// holds no save files. Empty with a message when neither works.
std::string PrepareReplayDataDir(const std::string& given, std::string& message);
// The headless replay: 0 when it ended with the same records, 1 when it diverged, 2 when the file
// could not be played.
int RunReplayHeadless(const RunnerOptions& options, std::ostream& out, std::ostream& err);
// The desktop's replay of its last session: the file moved to ".1" and a new one opened in the
// data folder. False with a message when it cannot be written (the game still runs).
bool OpenLastSessionReplay(ReplayRecorder& recorder, const std::string& dataDir,
                           std::string& message);
