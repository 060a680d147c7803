/*
 * Writes a game session to text lines and plays such a file back, comparing the world's debug
 * records as it goes. ReplayRecorder hooks into the world's frame loop: before a frame it writes
 * the records that changed, after it the input, both tagged with the frame count.
 * ReplayFile::Parse turns the lines into per-frame entries, and ReplayPlayer feeds those back
 * through the same hooks while keeping a running copy of the expected records. The recorder's
 * outputs must be opened before BeforeBoot and Begin, which do nothing without one, and Finish on
 * either side makes the last comparison or digest possible.
 */
#include "runner/Replay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>

#include "platform/debug/DebugCalls.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "platform/save/JsonFileSaveStore.h"
#include "platform/save/SaveFileFormat.h"
#include "runner/BuildInfo.h"
#include "runner/ScriptRunner.h"

namespace fs = std::filesystem;

namespace {
// Indexed by the numeric value of Input::Phase on writing, and the position found on reading is
// cast back to it. The order therefore has to follow the enum, and the words are part of the file
// format.
constexpr const char* kPhaseNames[] = {"began", "moved", "stationary", "ended", "canceled"};
// Same rule as the phase names, for Input::Key: a position here is the key's number. AfterFrame
// bounds its lookup by Key::NUM, so a key added to the enum needs a name here too.
constexpr const char* kKeyNames[] = {"advance", "skip", "menu", "up", "down", "left", "right"};
// Lines go to the disk at least this often (in frames), so a crash loses little.
constexpr int64_t kFlushFrames = 60;

// Compact dump without line breaks, since JSON escapes a newline inside a string; this is what
// lets a command or an HTTP body sit on one line of the file. Invalid UTF-8 is replaced, where the
// default handler would throw in the middle of a recording.
std::string JsonText(const nlohmann::json& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Real(float v) {
    // Nine significant digits give back the same float.
    char buf[32];
    // For example 0.1f is written as 0.100000001, which ParseReal turns back into the same float.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

// The changes from `before` to `now`: "set" holds changed fields of records present in both,
// "put" whole records that appeared, vanished or are not objects.
nlohmann::json Changes(const nlohmann::json& before, const nlohmann::json& now) {
    // Example: hp going from {"cur":5,"max":9} to {"cur":4,"max":9} gives
    // {"set":{"hp":{"cur":4}}}. If nothing differs, the result is an empty object, which
    // WriteRecords takes as nothing to write.
    nlohmann::json set = nlohmann::json::object(), put = nlohmann::json::object();
    for (const auto& [name, value] : now.items()) {
        const auto it = before.find(name);
        // A field-by-field comparison needs an object on both sides. Otherwise the value goes out
        // whole, and only when it is new or different.
        if (it == before.end() || !it->is_object() || !value.is_object()) {
            if (it == before.end() || *it != value) put[name] = value;
            continue;
        }
        for (const auto& [field, v] : value.items()) {
            const auto f = it->find(field);
            if (f == it->end() || *f != v) set[name][field] = v;
        }
        // "set" can add or change a field but cannot remove one, so a record that lost a field is
        // put whole. Its changed fields may also stand in "set"; that does no harm because
        // ApplyChanges applies "put" last.
        for (const auto& [field, v] : it->items()) {
            (void)v;
            if (!value.contains(field)) put[name] = value;
        }
    }
    for (const auto& [name, value] : before.items()) {
        (void)value;
        if (!now.contains(name)) put[name] = nullptr;
    }
    nlohmann::json out = nlohmann::json::object();
    if (!set.empty()) out["set"] = std::move(set);
    if (!put.empty()) out["put"] = std::move(put);
    return out;
}

// Brings `state` forward by one step of Changes. The order matters: a record that stands in both
// parts ends up as its "put" value, which is the complete one.
void ApplyChanges(nlohmann::json& state, const nlohmann::json& changes) {
    if (const auto s = changes.find("set"); s != changes.end()) {
        for (const auto& [name, fields] : s->items()) {
            for (const auto& [field, v] : fields.items()) state[name][field] = v;
        }
    }
    if (const auto p = changes.find("put"); p != changes.end()) {
        for (const auto& [name, v] : p->items()) state[name] = v;
    }
}

std::string Brief(const nlohmann::json& v) {
    std::string t = JsonText(v);
    // A text over 80 bytes keeps its first 77 and gets three dots, so the result is never longer
    // than 80.
    if (t.size() > 80) t = t.substr(0, 77) + "...";
    return t;
}

// What differs between the records now and the recording's, field by field, the first few.
std::string Differences(const nlohmann::json& now, const nlohmann::json& expected) {
    std::vector<std::string> lines;
    // A null pointer means that side has no such record or field, which reads as "absent" for the
    // game now and "none" for the recording.
    auto add = [&](const std::string& what, const nlohmann::json* is, const nlohmann::json* was) {
        lines.push_back(what + " is " + (is ? Brief(*is) : "absent") + ", the recording had " +
                        (was ? Brief(*was) : "none"));
    };
    // Names in the live records come first, then those the recording alone has, so a name found on
    // both sides is visited once.
    std::vector<std::string> names;
    for (auto it = now.begin(); it != now.end(); ++it) names.push_back(it.key());
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        if (!now.contains(it.key())) names.push_back(it.key());
    }
    for (const auto& name : names) {
        const auto a = now.find(name);
        const auto b = expected.find(name);
        const nlohmann::json* av = a != now.end() ? &*a : nullptr;
        const nlohmann::json* bv = b != expected.end() ? &*b : nullptr;
        if (av && bv && *av == *bv) continue;
        // With a side missing or not an object there are no fields to pair up, so the record is
        // reported as a whole.
        if (!av || !bv || !av->is_object() || !bv->is_object()) {
            add(name, av, bv);
            continue;
        }
        for (const auto& [field, v] : av->items()) {
            const auto f = bv->find(field);
            if (f == bv->end() || *f != v)
                add(name + "." + field, &v, f != bv->end() ? &*f : nullptr);
        }
        // The loop above went through the live fields; this one adds those that only the recording
        // has.
        for (const auto& [field, v] : bv->items()) {
            if (!av->contains(field)) add(name + "." + field, nullptr, &v);
        }
    }
    std::string out;
    // With 9 differences the text shows the first 6 and ends in "; and 3 more".
    const size_t shown = std::min<size_t>(lines.size(), 6);
    for (size_t i = 0; i < shown; ++i) out += (i ? "; " : "") + lines[i];
    if (lines.size() > shown) out += "; and " + std::to_string(lines.size() - shown) + " more";
    return out;
}

// Takes the text only if the number uses all of it: "12x" stops after two characters and is
// refused. `out` may already hold the 12 by then, so callers must not use it after a false. A
// number too large for stoll throws and also gives false.
bool ParseInt64(const std::string& s, int64_t& out) {
    if (s.empty()) return false;
    try {
        size_t used = 0;
        out = std::stoll(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}
bool ParseU64(const std::string& s, uint64_t& out) {
    // stoull accepts a minus sign and wraps the value around, so "-1" would read as
    // 18446744073709551615 without this test.
    if (s.empty() || s[0] == '-') return false;
    try {
        size_t used = 0;
        out = std::stoull(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}
bool ParseReal(const std::string& s, float& out) {
    if (s.empty()) return false;
    try {
        size_t used = 0;
        const double d = std::stod(s, &used);
        // stod also reads "nan" and "inf", which would pass through later comparisons and
        // coordinates in odd ways. The limit of ten million either way also keeps the cast to
        // float in range.
        if (used != s.size() || !std::isfinite(d) || std::fabs(d) > 1e7) return false;
        out = static_cast<float>(d);
        return true;
    } catch (...) {
        return false;
    }
}
}  // namespace

// ---- records and saves

nlohmann::json Replay::DumpRecords() {
    // A record that is not found or gives no dump is kept as null, so its name still shows up in
    // comparisons. The JSON object keeps its keys sorted, which makes the dumped text, and so its
    // digest, independent of the order of Names().
    nlohmann::json j = nlohmann::json::object();
    for (const auto& name : DebugRecords::Names()) {
        const DebugRecords::Record* r = DebugRecords::Find(name);
        const auto d = r ? r->dump() : std::nullopt;
        j[name] = d ? *d : nlohmann::json();
    }
    // Numbers are written so that they read back as the same double, and JSON compares numbers
    // by value, so this compares equal to what a replay file gives back.
    return j;
}

// Sixteen hex digits of a 64-bit hash, zero-padded so the length is fixed. It tells whether two
// texts differ, not where; ReplayPlayer::Check does the detailed comparison for records.
std::string Replay::Digest(const std::string& text) {
    uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
    // The unsigned char matters: a negative char would be sign-extended and flip the upper bits of
    // the hash, giving another digest where char is signed.
    for (const unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    // Sixteen digits and the terminating zero.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

// Hashes file names together with the keys of the parsed documents, not the raw bytes on disk, so
// a difference in layout alone does not count. A store of neither kind adds nothing to the text.
std::string Replay::SavesDigest() {
    std::string all;
    SaveStore& store = SaveStore::Get();
    if (auto* files = dynamic_cast<JsonFileSaveStore*>(&store)) {
        std::vector<std::string> names;
        std::error_code ec;
        // With the error code a folder that cannot be opened gives an empty range here, not an
        // exception.
        for (const auto& e : fs::directory_iterator(files->GetDirectory(), ec)) {
            const std::string n = e.path().filename().string();
            if (e.is_regular_file() && SaveFileFormat::IsValidFileName(n)) names.push_back(n);
        }
        // Directory order is unspecified, and the digest depends on the order in which the files
        // are joined.
        std::sort(names.begin(), names.end());
        for (const auto& n : names)
            all += n + "\n" + SaveFileFormat::DumpKeys(files->GetDocument(n)) + "\n";
    } else if (auto* memory = dynamic_cast<MemorySaveStore*>(&store)) {
        for (const auto& [n, keys] : memory->GetFiles())
            all += n + "\n" + SaveFileFormat::DumpKeys(keys) + "\n";
    }
    return Digest(all);
}

// Accepts a name the save format accepts, bare or followed by .bak or .tmp. The suffix is cut off
// and the rest is tested, and the size comparison keeps a bare ".bak" from being cut down to
// nothing.
bool Replay::IsSaveFileName(const std::string& name) {
    for (const char* suffix : {"", ".bak", ".tmp"}) {
        const std::string s = suffix;
        if (name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0 &&
            SaveFileFormat::IsValidFileName(name.substr(0, name.size() - s.size())))
            return true;
    }
    return false;
}

// Raw bytes by file name, backups and temporary files included, so that BootReplayWorld can
// restore the folder as it stood. No folder, or one that cannot be opened, gives an empty map;
// PrepareReplayDataDir also uses that to tell whether a folder holds saves.
std::map<std::string, std::string> Replay::SnapshotSaves(const std::string& dataDir) {
    std::map<std::string, std::string> out;
    if (dataDir.empty()) return out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dataDir, ec)) {
        const std::string n = e.path().filename().string();
        if (!e.is_regular_file() || !IsSaveFileName(n)) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        out[n] = bytes.str();
    }
    return out;
}

namespace {
constexpr char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

std::string Replay::Base64Encode(const std::string& bytes) {
    std::string out;
    size_t i = 0;
    // Three bytes make 24 bits, cut into four 6-bit digits from the top: "Man" is 0x4D616E, whose
    // digits 19, 22, 5 and 46 give "TWFu". The test is written as i + 2 < size because size - 2
    // would wrap around for a short string.
    for (; i + 2 < bytes.size(); i += 3) {
        // Without the cast to uint8_t a byte above 127 could be negative and spill ones into its
        // neighbours.
        const uint32_t v = static_cast<uint8_t>(bytes[i]) << 16 |
                           static_cast<uint8_t>(bytes[i + 1]) << 8 |
                           static_cast<uint8_t>(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out += kB64[(v >> s) & 63];
    }
    // One or two bytes are left over. "M" becomes "TQ==" and "Ma" becomes "TWE=": the missing bits
    // count as zero and each missing byte is marked by one '='.
    if (i < bytes.size()) {
        uint32_t v = static_cast<uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        out += kB64[(v >> 18) & 63];
        out += kB64[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kB64[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// The reverse of Base64Encode, strict about length, alphabet and padding. Empty text decodes to no
// bytes and succeeds, as an empty save needs. After a false, `bytes` may hold the part decoded so
// far.
bool Replay::Base64Decode(const std::string& text, std::string& bytes) {
    bytes.clear();
    if (text.size() % 4 != 0) return false;
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t v = 0;
        int pad = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            uint32_t d = 0;
            if (c == '=') {
                // Padding only at the very end, and only in the last two places.
                if (i + 4 != text.size() || k < 2) return false;
                ++pad;
            } else {
                // A digit after padding, as in "TQ=A", is refused.
                if (pad > 0) return false;
                const char* p = std::strchr(kB64, c);
                // strchr also finds the terminating zero of the table, so a zero byte in the text
                // would pass as digit 64 without its own test.
                if (c == '\0' || p == nullptr) return false;
                d = static_cast<uint32_t>(p - kB64);
            }
            v = v << 6 | d;
        }
        // Padding shifted in zero digits, so the group still has 24 bits; each '=' drops one byte
        // from its end. "TQ==" yields one byte, "TWE=" two.
        bytes += static_cast<char>((v >> 16) & 0xFF);
        if (pad < 2) bytes += static_cast<char>((v >> 8) & 0xFF);
        if (pad < 1) bytes += static_cast<char>(v & 0xFF);
    }
    return true;
}

// ---- recording

struct ReplayRecorder::HttpLog {
    ReplayRecorder* recorder = nullptr;  // null once the recording has finished
    // Requests started so far in the session. The wrapped clients count through a pointer to this
    // field.
    int32_t started = 0;
};

namespace {
// Indexed by HttpClient::State, like the tables at the top. "pending" holds the first place but is
// not accepted as an answer when a file is read.
constexpr const char* kHttpStates[] = {"pending", "done", "network-error", "http-error"};

// Passes calls on to the inner client and reports a request's final answer once, under its place
// in the session's order. That order is what ReplayHttpClient can reproduce; the inner client's
// own numbers need not be the same in another run.
class RecordingHttpClient : public HttpClient {
  public:
    using Note = std::function<void(int32_t request, const Result&)>;
    RecordingHttpClient(std::unique_ptr<HttpClient> inner, std::shared_ptr<int32_t> started,
                        Note note)
        : inner_(std::move(inner)), started_(std::move(started)), note_(std::move(note)) {}
    int32_t StartGet(const std::string& url) override {
        const int32_t id = inner_->StartGet(url);
        order_[id] = ++*started_;
        return id;
    }
    Result Poll(int32_t request) override {
        const Result r = inner_->Poll(request);
        const auto it = order_.find(request);
        // Polling goes on while the state is pending, and nothing is noted for that. Erasing the
        // entry at the first final answer keeps a later poll from noting it again, which matters
        // because the parser refuses a request answered twice.
        if (r.state != State::PENDING && it != order_.end()) {
            note_(it->second, r);
            order_.erase(it);
        }
        return r;
    }

  private:
    std::unique_ptr<HttpClient> inner_;
    std::shared_ptr<int32_t> started_;
    Note note_;
    std::map<int32_t, int32_t> order_;  // the inner client's number -> the session's order
};
}  // namespace

std::unique_ptr<HttpClient> ReplayRecorder::WrapHttp(std::unique_ptr<HttpClient> inner) {
    // Without an output there is nothing to note, and the client goes back unwrapped.
    if (outs_.empty()) return inner;
    // Made once and shared by later wrappers, so numbering goes on across clients: if the first
    // one started two requests, the first request of the next one is number 3.
    if (!http_) {
        http_ = std::make_shared<HttpLog>();
        http_->recorder = this;
    }
    // The count of requests is the session's, across clients (the desktop puts its own in).
    auto started = std::shared_ptr<int32_t>(http_, &http_->started);
    // The counter pointer above shares ownership of the log, so the log lasts as long as a client
    // that uses it. Finish clears the recorder pointer in it, and a client that outlives the
    // recording then just passes answers through.
    std::weak_ptr<HttpLog> log = http_;
    return std::make_unique<RecordingHttpClient>(
        std::move(inner), started, [log](int32_t request, const HttpClient::Result& r) {
            if (auto l = log.lock(); l && l->recorder) l->recorder->HttpAnswer(request, r);
        });
}

void ReplayRecorder::HttpAnswer(int32_t request, const HttpClient::Result& r) {
    // Before Begin there is no world to take the frame from, and after Finish the end line has to
    // stay the last one.
    if (world_ == nullptr || finished_) return;
    const int s = static_cast<int>(r.state);
    // The frame is the one in which the game saw the answer, not the one of the request; playback
    // holds the answer back until that same frame. The body comes last because it may contain
    // spaces.
    Line("H " + std::to_string(world_->GetTime().GetFrameCount()) + " " + std::to_string(request) +
         " " + (s >= 0 && s < 4 ? kHttpStates[s] : "network-error") + " " +
         std::to_string(r.status) + " " + JsonText(nlohmann::json(r.body)));
}

// May be called for several paths, and the same lines then go to each of them. An existing file is
// emptied. On failure no output is added and `message` says why.
bool ReplayRecorder::Open(const std::string& path, std::string& message) {
    auto f = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*f) {
        message = "cannot write the replay " + path;
        return false;
    }
    outs_.push_back(std::move(f));
    return true;
}

ReplayRecorder::~ReplayRecorder() {
    // Finish reads the world, so a recorder that has begun and is not yet finished must be
    // destroyed before its world.
    Finish();
}

void ReplayRecorder::Line(const std::string& text) {
    for (auto& o : outs_) *o << text << '\n';
}

void ReplayRecorder::Flush() {
    for (auto& o : outs_) o->flush();
}

void ReplayRecorder::BeforeBoot(uint64_t seed, const std::string& scene,
                                const std::string& dataDir) {
    // The saves are read now because the game may change them once it runs; playback restores this
    // state before its own boot. Begin writes it out later, when the world exists.
    if (outs_.empty()) return;
    start_ = {seed, scene, Replay::SnapshotSaves(dataDir)};
}

// Writes the header and attaches the recorder to the world. The magic line has to be first and
// "start" has to close the header, since Parse takes lines after it as frame lines.
void ReplayRecorder::Begin(World& world) {
    if (outs_.empty()) return;
    // The network answers are part of the session: the world's client notes them (the window
    // installs its real one wrapped the same way).
    HttpClient::Install(WrapHttp(std::make_unique<TableHttpClient>()));
    const Start& start = start_;
    world_ = &world;
    Line(std::string(Replay::kMagic) + " " + std::to_string(Replay::kFormatVersion));
    Line(std::string("game ") + BuildInfo::kVersion + " " + BuildInfo::Id());
    Line("seed " + std::to_string(start.seed));
    // The parser wants exactly one word here, so an empty scene is written as "-" and turned back
    // into an empty name on reading.
    Line("scene " + (start.scene.empty() ? std::string("-") : start.scene));
    screenW_ = world.GetScreen().GetWidth();
    screenH_ = world.GetScreen().GetHeight();
    Line("screen " + Real(screenW_) + " " + Real(screenH_));
    // Base64 keeps arbitrary bytes free of spaces and line breaks. An empty file leaves nothing
    // after the name, which Parse accepts.
    for (const auto& [name, bytes] : start.saves)
        Line("save " + name + " " + Replay::Base64Encode(bytes));
    const int64_t frame = world.GetTime().GetFrameCount();
    Line("start " + std::to_string(frame));
    // Starting from an empty object makes the first R line carry the records in full. ReplayPlayer
    // starts its expected records from the same empty object.
    last_ = nlohmann::json::object();
    lastFlushFrame_ = frame;
    // The hooks hold a plain pointer to this recorder, so it must not move or go away before
    // Finish takes them off.
    world.SetInputHooks([this] { BeforeFrame(); }, [this] { AfterFrame(); });
    Flush();
}

// Written as a JSON string so that quotes and line breaks in the command stay on one line. The
// frame count is what places it; the player runs it before it compares the records of that frame.
void ReplayRecorder::Command(const std::string& line) {
    if (world_ == nullptr || finished_) return;
    Line("C " + std::to_string(world_->GetTime().GetFrameCount()) + " " +
         JsonText(nlohmann::json(line)));
}

// Writes the difference from the last written state, or nothing if there is none. A frame without
// an R line therefore means that the records were still the same, and the player checks it that
// way.
void ReplayRecorder::WriteRecords(int64_t frame) {
    nlohmann::json now = Replay::DumpRecords();
    if (now == last_) return;
    nlohmann::json changes = Changes(last_, now);
    if (changes.empty()) return;
    Line("R " + std::to_string(frame) + " " + JsonText(changes));
    // Moved only after the line is out: `last_` has to match what a reader has after applying the
    // R lines so far.
    last_ = std::move(now);
    // The records changed (a save point among the moments that do): what led here goes out.
    Flush();
    lastFlushFrame_ = frame;
}

void ReplayRecorder::BeforeFrame() {
    const int64_t frame = world_->GetTime().GetFrameCount();
    WriteRecords(frame);
    // Covers stretches in which the records stay the same and WriteRecords does not flush, such as
    // input that has no effect on them yet.
    if (frame - lastFlushFrame_ >= kFlushFrames) {
        Flush();
        lastFlushFrame_ = frame;
    }
}

// Writes the input the frame took in, in layout coordinates. The player turns those back with its
// own screen, so a replay can run in a window of another size.
void ReplayRecorder::AfterFrame() {
    const std::string f = std::to_string(world_->GetTime().GetFrameCount());
    const Screen& screen = world_->GetScreen();
    // Begin stored the first size, so a line appears only for a change. It goes out before the
    // touches, whose layout coordinates are worked out with the new size.
    if (screen.GetWidth() != screenW_ || screen.GetHeight() != screenH_) {
        screenW_ = screen.GetWidth();
        screenH_ = screen.GetHeight();
        Line("S " + f + " " + Real(screenW_) + " " + Real(screenH_));
    }
    const Input& in = world_->GetInput();
    for (const auto& e : in.GetFrameEvents()) {
        const Vec2 p = screen.ScreenToLayout(e.position);
        const int phase = static_cast<int>(e.phase);
        Line("T " + f + " " + std::to_string(e.id) + " " +
             (phase >= 0 && phase < 5 ? kPhaseNames[phase] : "began") + " " + Real(p.x) + " " +
             Real(p.y));
    }
    for (const auto& [key, down] : in.GetFrameKeys()) {
        const int k = static_cast<int>(key);
        // A value outside the table has no name to write, so it is left out.
        if (k < 0 || k >= static_cast<int>(Input::Key::NUM)) continue;
        Line("K " + f + " " + kKeyNames[k] + (down ? " down" : " up"));
    }
    if (!in.GetCommittedText().empty())
        Line("X " + f + " " + JsonText(nlohmann::json(in.GetCommittedText())));
    if (in.GetBackspaces() > 0) Line("B " + f + " " + std::to_string(in.GetBackspaces()));
    for (const auto& wheel : in.GetFrameWheels()) {
        const Vec2 p = screen.ScreenToLayout(wheel.position);
        Line("W " + f + " " + Real(p.x) + " " + Real(p.y) + " " + Real(wheel.amount));
    }
}

// Takes the recorder off the world, writes the last changes and closes the file with the digests.
// A second call, or one without Begin, does nothing, which is why the destructor can call it in
// either case.
void ReplayRecorder::Finish() {
    if (world_ == nullptr || finished_) return;
    finished_ = true;
    // From here on wrapped HTTP clients no longer reach this object, which may be gone before they
    // are.
    if (http_) http_->recorder = nullptr;
    world_->SetInputHooks(nullptr, nullptr);
    const int64_t frame = world_->GetTime().GetFrameCount();
    // Changes made by the last tick have not been seen by a BeforeFrame, so they are written here
    // under the end frame. ReplayPlayer::Finish checks that frame in the same way.
    WriteRecords(frame);
    Line("end " + std::to_string(frame) + " records " +
         Replay::Digest(JsonText(Replay::DumpRecords())) + " saves " + Replay::SavesDigest());
    Flush();
}

// ---- reading

bool ReplayFile::Load(const std::string& path, ReplayFile& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the replay " + path;
        return false;
    }
    return Parse(in, out, error);
}

// Reads the file in three stages: the magic line, a header in free order up to "start", then frame
// lines up to "end". The first bad line stops it with its number in `error`, and `out` is then
// only partly filled. A file without an end line is accepted with hasEnd unset, as when a session
// was cut off.
bool ReplayFile::Parse(std::istream& in, ReplayFile& out, std::string& error) {
    // Clears what an earlier parse left, so the lists and texts filled below start out empty.
    out = ReplayFile{};
    std::string line;
    int lineNo = 0;
    bool started = false, sawMagic = false;
    int64_t previous = 0;
    auto fail = [&](const std::string& why) {
        error = "replay:" + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // Lets a file with Windows line ends be read, as the stream is binary and keeps the
        // carriage return.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const size_t sp = line.find(' ');
        const std::string tag = line.substr(0, sp);
        const std::string rest = sp == std::string::npos ? "" : line.substr(sp + 1);
        std::istringstream words(rest);
        std::vector<std::string> w;
        for (std::string x; words >> x;) w.push_back(x);
        if (!sawMagic) {
            // The version is tested before anything else is read, because the meaning of the other
            // lines depends on it.
            if (tag != Replay::kMagic) return fail("not a replay file (no \"shindo7-replay\")");
            int64_t v = 0;
            if (w.size() != 1 || !ParseInt64(w[0], v)) return fail("the format version is missing");
            if (v != Replay::kFormatVersion)
                return fail("format version " + w[0] + " is not one this build reads (" +
                            std::to_string(Replay::kFormatVersion) + ")");
            sawMagic = true;
            continue;
        }
        if (out.hasEnd) return fail("a line after the end");
        if (!started) {
            if (tag == "game") {
                if (w.size() != 2) return fail("game needs a version and a build");
                out.version = w[0];
                out.build = w[1];
            } else if (tag == "seed") {
                if (w.size() != 1 || !ParseU64(w[0], out.seed))
                    return fail("seed needs a whole number");
            } else if (tag == "scene") {
                if (w.size() != 1) return fail("scene needs a name (- for the title)");
                out.scene = w[0] == "-" ? "" : w[0];
            } else if (tag == "screen") {
                if (w.size() != 2 || !ParseReal(w[0], out.screenW) ||
                    !ParseReal(w[1], out.screenH) || out.screenW <= 0 || out.screenH <= 0)
                    return fail("screen needs a width and a height above 0");
            } else if (tag == "save") {
                // A single word is a save with empty contents.
                if (w.size() != 2 && w.size() != 1)
                    return fail("save needs a file name and its contents");
                // The name is later joined to the data folder and written to, so one that the save
                // format does not accept is refused here, paths included as far as that format
                // rules them out.
                if (!Replay::IsSaveFileName(w[0]))
                    return fail("\"" + w[0] + "\" is not a save file name");
                std::string bytes;
                if (!Replay::Base64Decode(w.size() == 2 ? w[1] : "", bytes))
                    return fail("the contents of " + w[0] + " are not base64");
                out.saves[w[0]] = std::move(bytes);
            } else if (tag == "start") {
                if (w.size() != 1 || !ParseInt64(w[0], out.startFrame) || out.startFrame < 0)
                    return fail("start needs a frame number");
                // Version and screen are required. A file without a seed or scene line still loads
                // and keeps the defaults of ReplayFile.
                if (out.version.empty()) return fail("the game line is missing");
                if (out.screenW <= 0) return fail("the screen line is missing");
                started = true;
                previous = out.startFrame;
                out.lastFrame = out.startFrame;
            } else {
                return fail("unknown line \"" + tag + "\" before the start");
            }
            continue;
        }
        if (tag == "end") {
            if (w.size() != 5 || w[1] != "records" || w[3] != "saves" ||
                !ParseInt64(w[0], out.endFrame))
                return fail("end needs FRAME records DIGEST saves DIGEST");
            // The end may share the frame of the last line, but must not come before it.
            if (out.endFrame < previous)
                return fail("the end lies before frame " + std::to_string(previous));
            out.recordsDigest = w[2];
            out.savesDigest = w[4];
            out.hasEnd = true;
            out.lastFrame = out.endFrame;
            continue;
        }
        int64_t frame = 0;
        if (w.empty() || !ParseInt64(w[0], frame))
            return fail("\"" + tag + "\" needs a frame number");
        // Frames may repeat but not go back: after a line for frame 12, another for 12 is fine and
        // one for 11 is an error.
        if (frame < previous)
            return fail("frame " + w[0] + " comes after frame " + std::to_string(previous));
        previous = frame;
        out.lastFrame = frame;
        Frame& f = out.frames[frame];
        // JSON text can hold spaces, so it is taken from the raw line after the frame number and
        // not from the split words. min covers a line that ends right after the number.
        const std::string after = rest.substr(std::min(rest.size(), w[0].size() + 1));
        if (tag == "C" || tag == "X" || tag == "R") {
            nlohmann::json j;
            try {
                j = nlohmann::json::parse(after);
            } catch (const std::exception&) {
                return fail(tag + " needs JSON after the frame");
            }
            if (tag == "R") {
                if (!j.is_object()) return fail("R needs a JSON object of changes");
                for (const auto& [k, v] : j.items()) {
                    if ((k != "set" && k != "put") || !v.is_object())
                        return fail("R holds only \"set\" and \"put\" objects");
                    if (k == "set") {
                        // ApplyChanges goes through these fields one by one, so a value here that
                        // is not an object is refused now and not found out during play.
                        for (const auto& [n, fields] : v.items()) {
                            (void)n;
                            if (!fields.is_object()) return fail("R's set holds fields by record");
                        }
                    }
                }
                if (f.records) {
                    ApplyChanges(*f.records, j);  // never written twice, but harmless
                } else {
                    f.records = std::move(j);
                }
            } else if (!j.is_string()) {
                return fail(tag + " needs a JSON string after the frame");
            } else if (tag == "C") {
                f.commands.push_back(j.get<std::string>());
            } else {
                // Several X lines of one frame are joined in file order, as B lines add up their
                // counts.
                f.text += j.get<std::string>();
            }
        } else if (tag == "T") {
            Touch t;
            int64_t id = 0;
            if (w.size() != 5 || !ParseInt64(w[1], id) || id < 0 || id > 1000 ||
                !ParseReal(w[3], t.x) || !ParseReal(w[4], t.y))
                return fail("T needs FRAME ID PHASE X Y");
            t.id = static_cast<int32_t>(id);
            const auto p = std::find(std::begin(kPhaseNames), std::end(kPhaseNames), w[2]);
            if (p == std::end(kPhaseNames)) return fail("no touch phase \"" + w[2] + "\"");
            // The position in the table is the phase's number, cast back to Input::Phase when the
            // touch is queued.
            t.phase = static_cast<int32_t>(p - std::begin(kPhaseNames));
            f.touches.push_back(t);
        } else if (tag == "K") {
            if (w.size() != 3 || (w[2] != "down" && w[2] != "up"))
                return fail("K needs FRAME KEY down|up");
            const auto k = std::find(std::begin(kKeyNames), std::end(kKeyNames), w[1]);
            if (k == std::end(kKeyNames)) return fail("no key \"" + w[1] + "\"");
            f.keys.emplace_back(static_cast<int32_t>(k - std::begin(kKeyNames)), w[2] == "down");
        } else if (tag == "B") {
            int64_t n = 0;
            if (w.size() != 2 || !ParseInt64(w[1], n) || n < 1 || n > 10000)
                return fail("B needs FRAME COUNT");
            f.backspaces += static_cast<int32_t>(n);
        } else if (tag == "W") {
            ReplayFile::Frame::Wheel wheel;
            if (w.size() != 4 || !ParseReal(w[1], wheel.x) || !ParseReal(w[2], wheel.y) ||
                !ParseReal(w[3], wheel.amount))
                return fail("W needs FRAME X Y AMOUNT");
            f.wheels.push_back(wheel);
        } else if (tag == "H") {
            HttpAnswer a;
            a.frame = frame;
            int64_t request = 0, status = 0;
            // Finds the third space of `after`, behind request, state and status. For 3 done 200
            // "ok" the spaces are at 1, 6 and 10, so the body starts at 11. The word count below
            // rejects lines too short for this.
            const size_t bodyAt = after.find(' ', after.find(' ', after.find(' ') + 1) + 1);
            // At least five words, not exactly five, because a body with spaces splits into more.
            if (w.size() < 5 || !ParseInt64(w[1], request) || request < 1 || request > 1000000 ||
                !ParseInt64(w[3], status) || status < 0 || status > 999 ||
                bodyAt == std::string::npos)
                return fail("H needs FRAME REQUEST STATE STATUS \"BODY\"");
            // The search starts behind "pending": a line stands for a finished request.
            const auto st = std::find(std::begin(kHttpStates) + 1, std::end(kHttpStates), w[2]);
            if (st == std::end(kHttpStates)) return fail("no answer state \"" + w[2] + "\"");
            nlohmann::json body;
            try {
                // A parse error leaves `body` null, and the string test below reports it together
                // with the other wrong kinds.
                body = nlohmann::json::parse(after.substr(bodyAt + 1));
            } catch (const std::exception&) {
            }
            if (!body.is_string() || body.get<std::string>().size() > HttpClient::kMaxBodyBytes)
                return fail("H needs the body as a JSON string");
            a.result.state = static_cast<HttpClient::State>(st - std::begin(kHttpStates));
            a.result.status = static_cast<int32_t>(status);
            a.result.body = body.get<std::string>();
            // emplace does not replace an existing entry, so a second answer for the same request
            // shows up as a failure.
            if (!out.http.emplace(static_cast<int32_t>(request), a).second)
                return fail("request " + w[1] + " is answered twice");
        } else if (tag == "S") {
            float sw = 0, sh = 0;
            if (w.size() != 3 || !ParseReal(w[1], sw) || !ParseReal(w[2], sh) || sw <= 0 || sh <= 0)
                return fail("S needs FRAME WIDTH HEIGHT");
            f.screen = std::make_pair(sw, sh);
        } else {
            return fail("unknown line \"" + tag + "\"");
        }
    }
    // A file of nothing but blank lines also ends here.
    if (!sawMagic) {
        lineNo = 1;
        return fail("not a replay file (it is empty)");
    }
    if (!started) return fail("the file ends before its start line");
    return true;
}

// ---- playing

ReplayPlayer::ReplayPlayer(World& world, const ReplayFile& file, std::ostream& commandOut)
    : world_(world), file_(file), commandOut_(commandOut) {
    // The counterpart of the recorder's empty `last_`: the first R line fills it. The player needs
    // only the hook before a frame, as checking and queueing both belong there.
    expected_ = nlohmann::json::object();
    world.SetInputHooks([this] { BeforeFrame(); }, nullptr);
    // A recording without a single frame to tick is done at once, and Finish then does the only
    // check.
    if (world.GetTime().GetFrameCount() >= GetEndFrame()) done_ = true;
}

ReplayPlayer::~ReplayPlayer() {
    // The hook holds a pointer to this player and must not outlive it.
    world_.SetInputHooks(nullptr, nullptr);
}

// Runs the frame's commands in file order through a ScriptRunner, with their printed output going
// to the stream given to the constructor.
void ReplayPlayer::RunCommands(const ReplayFile::Frame& f) {
    ScriptRunner runner(world_, commandOut_);
    for (const auto& c : f.commands) {
        std::string reason;
        // A command that failed in the session fails the same way here; only a divergence in
        // the records counts.
        runner.Execute(c, 0, reason);
        world_.GetRandom().TakeError();
    }
}

// Moves the expected records on to this frame and compares them with the live ones. It runs for
// frames without an R line too: if the recording changes at frames 10 and 25, frames 11 to 24 must
// still match the state of 10. So a divergence is reported at the first frame where it shows, and
// it ends the playback.
bool ReplayPlayer::Check(int64_t frame) {
    const auto it = file_.frames.find(frame);
    if (it != file_.frames.end() && it->second.records)
        ApplyChanges(expected_, *it->second.records);
    const nlohmann::json now = Replay::DumpRecords();
    if (now == expected_) return true;
    divergence_ = "the replay diverged at frame " + std::to_string(frame) + ": " +
                  Differences(now, expected_);
    done_ = true;
    return false;
}

// The order carries the comparison: commands first, so that their effect is in the records being
// compared, then the check, then the input for the coming frame. Input queued after a failed check
// would only act on a game that has already gone astray.
void ReplayPlayer::BeforeFrame() {
    if (done_) {
        // Real input is dropped even after the end as long as `discardLive_` is set.
        if (discardLive_) world_.GetInput().DiscardQueued();
        return;
    }
    const int64_t frame = world_.GetTime().GetFrameCount();
    Input& in = world_.GetInput();
    if (discardLive_) in.DiscardQueued();
    const auto it = file_.frames.find(frame);
    if (it != file_.frames.end()) RunCommands(it->second);
    if (!Check(frame)) return;
    if (it != file_.frames.end()) {
        const ReplayFile::Frame& f = it->second;
        Screen& screen = world_.GetScreen();
        // Set before the touches are queued, because LayoutToScreen works with the current size.
        // With `applyScreen_` off the screen keeps its own size and the layout coordinates are
        // mapped to that.
        if (f.screen && applyScreen_) screen.SetSize(f.screen->first, f.screen->second);
        for (const auto& t : f.touches)
            in.QueueTouch(t.id, static_cast<Input::Phase>(t.phase),
                          screen.LayoutToScreen({t.x, t.y}));
        // The kinds of input are queued one kind after another; within a kind the order is that of
        // the file.
        for (const auto& [k, down] : f.keys) in.QueueKey(static_cast<Input::Key>(k), down);
        if (!f.text.empty()) in.QueueCommittedText(f.text);
        for (int32_t i = 0; i < f.backspaces; ++i) in.QueueBackspace();
        for (const auto& wheel : f.wheels)
            in.QueueWheel(screen.LayoutToScreen({wheel.x, wheel.y}), wheel.amount);
    }
    // The tick under way leads to the next frame. With an end at 100 the player is done during
    // frame 99, the world then stands at 100, and Finish checks that frame.
    if (frame + 1 >= GetEndFrame()) done_ = true;
}

// Checks the end frame, which has no BeforeFrame of its own during playback, and then the digests.
// A further call does nothing.
void ReplayPlayer::Finish() {
    if (finished_) return;
    finished_ = true;
    world_.SetInputHooks(nullptr, nullptr);
    // The first divergence is the useful one; whatever differs at the end would follow from it.
    if (!divergence_.empty()) return;
    const int64_t frame = world_.GetTime().GetFrameCount();
    // Stopping early, for example by closing the window, is reported as a divergence, since the
    // rest was not compared.
    if (frame != GetEndFrame()) {
        divergence_ = "the replay stopped at frame " + std::to_string(frame) + " of " +
                      std::to_string(GetEndFrame());
        return;
    }
    const auto it = file_.frames.find(frame);
    if (it != file_.frames.end()) RunCommands(it->second);
    // Without an end line there are no digests, and matching records are all that can be shown.
    if (!Check(frame) || !file_.hasEnd) return;
    const std::string records = Replay::Digest(JsonText(Replay::DumpRecords()));
    // This is the one point where the saves are compared; during play only the records are.
    const std::string saves = Replay::SavesDigest();
    if (records != file_.recordsDigest) {
        divergence_ = "the replay ended with other records than the recording (digest " + records +
                      ", the recording had " + file_.recordsDigest + ")";
    } else if (saves != file_.savesDigest) {
        divergence_ = "the replay ended with other saves than the recording (digest " + saves +
                      ", the recording had " + file_.savesDigest + ")";
    }
}

namespace {
// Answers from the recording and sends nothing. Requests are numbered in the order they start, as
// the recorder counted them, so the URL is not looked at. It keeps a reference to the world and
// must be replaced before the world goes away.
class ReplayHttpClient : public HttpClient {
  public:
    ReplayHttpClient(World& world, std::map<int32_t, ReplayFile::HttpAnswer> answers)
        : world_(world), answers_(std::move(answers)) {}
    int32_t StartGet(const std::string&) override { return ++started_; }
    Result Poll(int32_t request) override {
        // Numbers start at 1, so this catches a request that this client did not hand out.
        if (request < 1 || request > started_) return {State::NETWORK_ERROR, 0, {}};
        const auto it = answers_.find(request);
        // An answer recorded at frame 40 stays back up to frame 39, so the game sees it in the
        // same frame as in the session. Until then, and for a request without a recorded answer,
        // the caller gets a default Result.
        if (it == answers_.end() || it->second.frame > world_.GetTime().GetFrameCount()) return {};
        // Handed out once and removed, so a later poll of the same request finds no entry.
        Result r = std::move(it->second.result);
        answers_.erase(it);
        return r;
    }

  private:
    World& world_;
    std::map<int32_t, ReplayFile::HttpAnswer> answers_;
    int32_t started_ = 0;
};
}  // namespace

std::unique_ptr<HttpClient> ReplayPlayer::MakeHttpClient() const {
    // Works on a copy of the answers, because the client uses them up and the file is to stay as
    // it was read.
    return std::make_unique<ReplayHttpClient>(world_, file_.http);
}

// ---- programs

std::string PrepareReplayDataDir(const std::string& given, std::string& message) {
    // Returns the folder to use, or an empty string with the reason in `message`. With a given
    // folder that is the folder itself, made if needed; otherwise it is a new one under the
    // temporary folder.
    std::error_code ec;
    if (!given.empty()) {
        // A replay never writes over saves: the folder is new, or holds none.
        if (!Replay::SnapshotSaves(given).empty()) {
            message = "--data-dir " + given +
                      " holds saves; a replay restores its own into an empty folder";
            return {};
        }
        fs::create_directories(given, ec);
        return given;
    }
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) {
        message = "no temporary folder for the replay's saves; give one with --data-dir";
        return {};
    }
    for (int i = 1; i < 100000; ++i) {
        const fs::path p = base / ("shindo7-replay-" + std::to_string(i));
        // create_directory gives false for a folder that already exists, so the result is one made
        // just now and shared with no other run. If 1 and 2 are there, it takes 3.
        if (fs::create_directory(p, ec)) return p.string();
    }
    message = "cannot make a folder for the replay's saves in " + base.string();
    return {};
}

// Puts the session's starting point back: saves first, then the screen, then the boot, which gets
// the recorded seed and scene in place of those in `options`. The other options stay the caller's.
bool BootReplayWorld(World& world, const ReplayFile& file, const RunnerOptions& options,
                     const std::string& dataDir, std::string& message) {
    for (const auto& [name, bytes] : file.saves) {
        std::ofstream f(fs::path(dataDir) / name, std::ios::binary | std::ios::trunc);
        f << bytes;
        if (!f) {
            message = "cannot restore the save " + name + " into " + dataDir;
            return false;
        }
    }
    world.GetScreen().SetSize(file.screenW, file.screenH);
    RunnerOptions boot = options;
    boot.seed = file.seed;
    boot.scene = file.scene;
    boot.dataDir = dataDir;
    return BootGameWorld(world, boot, message);
}

// Gives the program's exit code: 0 if the replay matched, 1 if it diverged, 2 if it could not be
// played at all.
int RunReplayHeadless(const RunnerOptions& options, std::ostream& out, std::ostream& err) {
    ReplayFile file;
    std::string message;
    if (!ReplayFile::Load(options.replay, file, message)) {
        err << "shindo7: " << message << "\n";
        return 2;
    }
    // Only a warning, since another build may still play the same; if it does not, the checks will
    // tell.
    if (file.version != BuildInfo::kVersion || file.build != BuildInfo::Id()) {
        err << "shindo7: warning: the replay was recorded by shindo7 " << file.version << " ("
            << file.build << "), this is " << BuildInfo::kVersion << " (" << BuildInfo::Id()
            << "); it may play differently\n";
    }
    const std::string dataDir = PrepareReplayDataDir(options.dataDir, message);
    if (dataDir.empty()) {
        err << "shindo7: " << message << "\n";
        return 2;
    }
    // Stays at 2 on the paths below that report an error before playing.
    int code = 2;
    {
        // The world lives in a block of its own so that it is gone before its data folder is
        // removed below.
        World world(options.assetsDir.empty() ? SHINDO7_DEFAULT_ASSETS_DIR : options.assetsDir);
        if (!BootReplayWorld(world, file, options, dataDir, message)) {
            err << "shindo7: " << message << "\n";
        } else if (world.GetTime().GetFrameCount() != file.startFrame) {
            err << "shindo7: the replay starts at frame " << file.startFrame
                << ", but the game booted at frame " << world.GetTime().GetFrameCount() << "\n";
        } else {
            std::ostringstream sink;  // what the recorded commands print is not the replay's
            ReplayPlayer player(world, file, sink);
            HttpClient::Install(player.MakeHttpClient());
            while (!player.IsDone()) world.Tick();
            player.Finish();
            // The replay client refers to `world`, which ends with this block, so another client
            // takes its place first.
            HttpClient::Install(std::make_unique<TableHttpClient>());
            if (player.GetDivergence().empty()) {
                out << "replay: " << (player.GetEndFrame() - file.startFrame)
                    << " frames, the same records" << (file.hasEnd ? " and saves" : "") << "\n";
                // A recording without an end still counts as a match up to its last line; the note
                // tells that the saves were not compared.
                if (!file.hasEnd)
                    err << "shindo7: the recording stops at frame " << file.lastFrame
                        << " without its end (the session did not finish); it matched up to "
                           "there\n";
                code = 0;
            } else {
                err << "shindo7: " << player.GetDivergence() << "\n";
                code = 1;
            }
        }
    }
    // A folder of our own is removed once the replay matched; a divergence keeps it to look at.
    if (options.dataDir.empty()) {
        // A folder given with --data-dir is left alone in either case.
        std::error_code ec;
        if (code == 0) {
            fs::remove_all(dataDir, ec);
        } else {
            err << "shindo7: the replay's saves are in " << dataDir << "\n";
        }
    }
    return code;
}

// Starts the recording of the current session in the data folder and keeps the one before it with
// ".1" added. Without a folder it returns false and leaves `message` alone, so a caller can tell
// that from a failure.
bool OpenLastSessionReplay(ReplayRecorder& recorder, const std::string& dataDir,
                           std::string& message) {
    if (dataDir.empty()) return false;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    const fs::path last = fs::path(dataDir) / Replay::kLastSessionFile;
    if (fs::exists(last, ec)) {
        // Has to come before Open, which empties the file. An older ".1" is replaced, so one
        // earlier session is kept.
        fs::rename(last, fs::path(dataDir) / (std::string(Replay::kLastSessionFile) + ".1"), ec);
        // Giving up here leaves the previous replay in place; going on would overwrite it.
        if (ec) {
            message = "cannot keep the previous session's replay: " + ec.message();
            return false;
        }
    }
    return recorder.Open(last.string(), message);
}
