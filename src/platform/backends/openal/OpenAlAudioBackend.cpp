/*
 * Plays the game's sounds through OpenAL. Each game source has a channel with an OpenAL source of
 * its own: Ogg clips are decoded piece by piece through a MusicStream, WAV clips are attached as
 * one whole buffer, and one-shots go to a shared pool of voices. Refill keeps the streams fed,
 * from a feeder thread or, in the browser, through Pump. A late track is known by its length
 * before its file is there; its channel waits and keeps time by the game's clock until Refill can
 * open it. The public methods lock mutex_, while Refill, Buffer and WaitedSeconds rely on the
 * caller holding it.
 */
#include "platform/backends/openal/OpenAlAudioBackend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "platform/audio/AudioClipInfo.h"
#include "platform/backends/openal/OpenAlStreamDevice.h"
#include "platform/engine/AssetPath.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace {
// How many one-shots can sound at once, over all game sources together; one more takes over a busy
// voice.
constexpr int kVoices = 12;
// How often the feeder looks at the streams: a buffer lasts about 370 ms, so the ring is topped up
// long before it runs low.
constexpr auto kFeedInterval = std::chrono::milliseconds(10);

// 8- or 16-bit PCM WAV into an OpenAL buffer; false for anything else.
bool LoadWav(const std::string& path, ALuint buffer) {
    std::ifstream in(path, std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The header is 12 bytes: RIFF, a size that is not checked here, and WAVE. Chunks follow from
    // byte 12.
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return false;
    // Little-endian reads. The casts matter where char is signed: the bytes 44 AC (hex) are to
    // give 0xAC44, or 44100, and AC must not turn negative.
    auto u16 = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<unsigned char>(b[at]) |
                                     static_cast<unsigned char>(b[at + 1]) << 8);
    };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    uint32_t channels = 0, rate = 0, bits = 0, format = 0;
    // Walks the chunks, skipping unknown ones. The condition guarantees the 8 header bytes, so
    // body never exceeds the size and the subtraction below cannot wrap around.
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t len = u32(at + 4);
        const size_t body = at + 8;
        if (len > b.size() - body) return false;
        if (b.compare(at, 4, "fmt ") == 0 && len >= 16) {
            format = u16(body);
            channels = u16(body + 2);
            rate = u32(body + 4);
            bits = u16(body + 14);
        } else if (b.compare(at, 4, "data") == 0) {
            // Format 1 is uncompressed PCM. A data chunk that comes before any fmt chunk is
            // refused as well, because the fields are still 0.
            if (format != 1 || rate == 0 || (channels != 1 && channels != 2) ||
                (bits != 8 && bits != 16))
                return false;
            const ALenum fmt = channels == 1 ? (bits == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16)
                                             : (bits == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16);
            // OpenAL copies the samples, so the file's bytes can go when the function returns.
            alBufferData(buffer, fmt, b.data() + body, static_cast<ALsizei>(len),
                         static_cast<ALsizei>(rate));
            return alGetError() == AL_NO_ERROR;
        }
        // RIFF pads chunks to an even length without counting the pad byte: a chunk of 5 bytes
        // takes up 6.
        at = body + len + (len & 1);
    }
    return false;
}

// Decodes the whole file into memory at once, as a one-shot needs it; music on a channel is
// streamed instead.
bool LoadOgg(const std::string& path, ALuint buffer) {
    int channels = 0, rate = 0;
    short* samples = nullptr;
    const int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &samples);
    if (frames <= 0 || samples == nullptr || (channels != 1 && channels != 2) || rate <= 0) {
        std::free(samples);
        return false;
    }
    // The decoder counts frames, one sample per channel, while OpenAL wants bytes: 1000 stereo
    // frames are 1000 * 2 * 2 = 4000 bytes.
    alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples,
                 static_cast<ALsizei>(frames * channels * static_cast<int>(sizeof(short))), rate);
    std::free(samples);
    return alGetError() == AL_NO_ERROR;
}
#ifndef __EMSCRIPTEN__
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
#endif

// A machine without a sound device is ordinary (a server, a container): the game says so in one
// line of its own instead of the sound library's and the sound system's many. Whoever sets
// ALSOFT_LOGLEVEL to look into sound gets every message as before.
void QuietSoundLibraries() {
#ifndef __EMSCRIPTEN__
    if (std::getenv("ALSOFT_LOGLEVEL") != nullptr) return;
    // The last argument keeps a value that is already set. This has to happen before the device is
    // opened, while the library has yet to read the variable.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // The sound system's own library writes its errors to standard error unless given a handler;
    // loaded here (it stays loaded, and the sound library's later load shares it) when present.
    if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL)) {
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(IgnoreAlsaMessage);
    }
#endif
}
}  // namespace

// Returns null when there is no device or no context, after releasing what was opened. The order
// matters: the context must be current before sources are made, and a channel's stream device
// needs its source id.
std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Create(const std::string& assetsDir) {
    QuietSoundLibraries();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    std::unique_ptr<OpenAlAudioBackend> b(new OpenAlAudioBackend());
    b->device_ = device;
    b->context_ = context;
    b->assetsDir_ = assetsDir;
    for (auto& c : b->channels_) {
        alGenSources(1, &c.id);
        c.device = std::make_unique<OpenAlStreamDevice>(c.id);
    }
    b->voices_.resize(kVoices);
    for (auto& v : b->voices_) alGenSources(1, &v.id);
#ifndef __EMSCRIPTEN__
    // Started last, because Feed walks the channels at once. The raw pointer stays valid when the
    // unique_ptr moves, and the destructor joins the thread before the object goes.
    b->feeder_ = std::thread([raw = b.get()] { raw->Feed(); });
#endif
    return b;
}

void OpenAlAudioBackend::SetLateTracks(
    std::map<std::string, double> lengths,
    std::function<void(const std::string& resource, const std::string& file)> fetch,
    std::function<double()> clock) {
    std::lock_guard lock(mutex_);
    lateLengths_ = std::move(lengths);
    fetchLate_ = std::move(fetch);
    clock_ = std::move(clock);
}

// Seconds since Play was called on a waiting channel, or 0 without a clock. Clamped in case the
// clock is set back.
double OpenAlAudioBackend::WaitedSeconds(const Channel& c) const {
    return clock_ ? std::max(0.0, clock_() - c.playSince) : 0.0;
}

// Under mutex_: refills the streams, and starts a late track whose file has arrived.
void OpenAlAudioBackend::Refill() {
    for (auto& c : channels_) {
        if (c.waiting && c.clip && std::filesystem::exists(c.clip->file)) {
            // Cleared before decoding, so that a broken file is reported once and not at each
            // pass.
            c.waiting = false;
            auto decoder = VorbisStream::Open(c.clip->file);
            if (!decoder) {
                std::cerr << "shindo7: audio: " << c.clip->file
                          << " cannot be decoded; it plays silently\n";
                continue;
            }
            const int64_t length = decoder->GetLengthFrames();
            // The frame the track would have reached: after 2.5 s at 44100 Hz this is 110250. A
            // looping track wraps around below, so a 10 s one that is 25 s late starts at 5 s.
            const auto at = static_cast<int64_t>(WaitedSeconds(c) * decoder->GetRate());
            c.stream = std::make_unique<MusicStream>(std::move(decoder), *c.device);
            alSourcei(c.id, AL_LOOPING, AL_FALSE);
            // Where the game's clock has got to: a track played once that is already over stays
            // silent.
            if (c.waitingPlays && (c.loop || at < length)) c.stream->Play(c.loop, at % length);
            c.waitingPlays = false;
        }
        // Also reaches a stream started just above, which gets its update in the same pass.
        if (c.stream) c.stream->Update();
    }
}

// Without a feeder thread nothing else refills the streams, so it has to be called often enough
// that their queues do not run dry.
void OpenAlAudioBackend::Pump() {
    std::lock_guard lock(mutex_);
    Refill();
}

void OpenAlAudioBackend::Feed() {
    std::unique_lock lock(mutex_);
    while (!stopFeeder_) {
        Refill();
        // The wait gives up the lock while sleeping, which is when the other methods get their
        // turn. The predicate ends the sleep early on shutdown.
        wake_.wait_for(lock, kFeedInterval, [this] { return stopFeeder_; });
    }
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    {
        // Setting the flag under the lock keeps the feeder from missing it between testing the
        // predicate and falling asleep, which would delay the join by a whole interval.
        std::lock_guard lock(mutex_);
        stopFeeder_ = true;
    }
    wake_.notify_all();
    // Has to come before the streams go, as the feeder would otherwise still be updating them.
    if (feeder_.joinable()) feeder_.join();
    for (auto& c : channels_) {
        // The stream plays through this source, so it is dropped while the source still exists.
        c.stream.reset();
        alSourceStop(c.id);
        alDeleteSources(1, &c.id);
    }
    for (auto& v : voices_) {
        alSourceStop(v.id);
        alDeleteSources(1, &v.id);
    }
    // Comes after the sources, because OpenAL refuses to delete a buffer that is still attached to
    // one.
    for (auto& [file, id] : buffers_) {
        if (id) alDeleteBuffers(1, &id);
    }
    // A context must not be current when it is destroyed, and the device can be closed only once
    // its contexts are gone.
    alcMakeContextCurrent(nullptr);
    if (context_) alcDestroyContext(context_);
    if (device_) alcCloseDevice(device_);
}

// The result is never null: an unknown name gives a clip without a file, which the other methods
// treat as silence. An .ogg is preferred to a .wav of the same name, and a file whose length
// cannot be read is passed over for the next.
std::shared_ptr<const AudioClip> OpenAlAudioBackend::LoadClip(const std::string& resource) {
    std::lock_guard lock(mutex_);
    auto clip = std::make_shared<AudioClip>();
    clip->resource = resource;
    if (IsSafeResourceName(resource)) {
        const std::string dir = assetsDir_;
        for (const char* ext : {".ogg", ".wav"}) {
            const std::string file = AssetPath::Resolve(dir, resource + ext);
            if (file.empty()) continue;
            if (auto len = AudioClipInfo::FileLengthSeconds(file)) {
                clip->file = file;
                clip->lengthSeconds = std::max(0.0, *len);
                // Effects are made ready now; music is opened when it starts playing.
                if (clip->file.ends_with(".wav")) Buffer(*clip);
                return clip;
            }
        }
    }
    // Reached when no usable file was found above, so a track that has already arrived takes the
    // ordinary path.
    if (auto late = lateLengths_.find(resource);
        late != lateLengths_.end() && IsSafeResourceName(resource)) {
        // Known by its length now; its file is fetched and played once it is here.
        clip->file = assetsDir_ + "/" + resource + ".ogg";
        clip->lengthSeconds = std::max(0.0, late->second);
        // The fetch is asked for once per resource, however many clips are loaded for it. The
        // callback runs with mutex_ held, so it must not call back into this object.
        if (!lateRequested_[resource] && fetchLate_) {
            lateRequested_[resource] = true;
            fetchLate_(resource, clip->file);
        }
        return clip;
    }
    if (!reported_[resource]) {
        reported_[resource] = true;
        std::cerr << "shindo7: audio: no clip \"" << resource
                  << "\" (.ogg or .wav); it plays silently\n";
    }
    return clip;
}

// Returns the one buffer shared by all clips of the same file, decoding it at first use. 0 means
// nothing to play.
ALuint OpenAlAudioBackend::Buffer(const AudioClip& clip) {
    if (!clip.IsFound()) return 0;
    auto it = buffers_.find(clip.file);
    if (it != buffers_.end()) return it->second;
    ALuint id = 0;
    alGenBuffers(1, &id);
    const bool ok = clip.file.ends_with(".ogg") ? LoadOgg(clip.file, id) : LoadWav(clip.file, id);
    if (!ok) {
        alDeleteBuffers(1, &id);
        id = 0;
        std::cerr << "shindo7: audio: " << clip.file << " cannot be decoded; it plays silently\n";
    }
    // A failure is stored too, as 0, so the file is not decoded and reported again at each use.
    buffers_[clip.file] = id;
    return id;
}

// Changing the clip ends what the channel itself was playing and does not start the new one.
// One-shots already sounding go on.
void OpenAlAudioBackend::SetClip(int32_t source, std::shared_ptr<const AudioClip> clip) {
    std::lock_guard lock(mutex_);
    if (!IsSource(source)) return;
    Channel& c = channels_[source];
    c.stream.reset();
    c.waiting = c.waitingPlays = false;
    alSourceStop(c.id);
    // Detaches the old buffer or whatever the stream left queued. The source has to be stopped
    // first, since its buffer cannot be changed while it plays.
    alSourcei(c.id, AL_BUFFER, 0);
    c.clip = std::move(clip);
    if (!c.clip || !c.clip->IsFound()) return;
    if (c.clip->file.ends_with(".ogg")) {
        // The length is known but the file is not here yet: Refill opens it later, and Play in the
        // meantime just notes the time.
        if (lateLengths_.count(c.clip->resource) && !std::filesystem::exists(c.clip->file)) {
            c.waiting = true;
            return;
        }
        if (auto decoder = VorbisStream::Open(c.clip->file)) {
            c.stream = std::make_unique<MusicStream>(std::move(decoder), *c.device);
            // The stream loops by decoding on from the start; the source only plays its queue.
            alSourcei(c.id, AL_LOOPING, AL_FALSE);
        } else {
            std::cerr << "shindo7: audio: " << c.clip->file
                      << " cannot be decoded; it plays silently\n";
        }
        return;
    }
    // Set anew because an earlier stream may have turned the source's own looping off; the
    // channel's wish is kept in c.loop.
    alSourcei(c.id, AL_LOOPING, c.loop ? AL_TRUE : AL_FALSE);
    alSourcei(c.id, AL_BUFFER, static_cast<ALint>(Buffer(*c.clip)));
}

// Starts from the beginning, also when already playing. For a waiting track it records the moment,
// from which Refill and the position queries work out how far it should be.
void OpenAlAudioBackend::Play(int32_t source) {
    std::lock_guard lock(mutex_);
    if (!IsSource(source) || !channels_[source].clip) return;
    Channel& c = channels_[source];
    if (c.waiting) {
        c.waitingPlays = true;
        c.playSince = clock_ ? clock_() : 0;
        return;
    }
    if (c.stream) {
        c.stream->Play(c.loop);
        return;
    }
    alSourceRewind(c.id);
    alSourcePlay(c.id);
}

void OpenAlAudioBackend::Stop(int32_t source) {
    std::lock_guard lock(mutex_);
    if (!IsSource(source)) return;
    // Cancels a pending start as well, or a late track would begin to sound after it had been
    // stopped.
    channels_[source].waitingPlays = false;
    if (channels_[source].stream) channels_[source].stream->Stop();
    alSourceStop(channels_[source].id);
    for (auto& v : voices_) {
        if (v.channel == source) {
            alSourceStop(v.id);
            // Releases the voice, so a later volume change on this source no longer touches it.
            v.channel = -1;
        }
    }
}

void OpenAlAudioBackend::PlayOneShot(int32_t source, std::shared_ptr<const AudioClip> clip,
                                     float volumeScale) {
    std::lock_guard lock(mutex_);
    if (!IsSource(source) || !clip) return;
    const ALuint buffer = Buffer(*clip);
    if (buffer == 0) return;
    // A free voice, or the one that started longest ago when all are busy.
    Voice* pick = nullptr;
    for (auto& v : voices_) {
        ALint state = 0;
        alGetSourcei(v.id, AL_SOURCE_STATE, &state);
        // A voice that has finished or was never used is free; nothing has to hand it back.
        if (state != AL_PLAYING) {
            pick = &v;
            break;
        }
    }
    if (pick == nullptr) {
        pick = &voices_.front();
        // Moves the front voice to the back, so repeated takeovers go round: A B C becomes B C A,
        // and the next one takes B. The elements shift, which is why the pointer is fetched again
        // below.
        std::rotate(voices_.begin(), voices_.begin() + 1, voices_.end());
        pick = &voices_.back();
    }
    alSourceStop(pick->id);
    alSourcei(pick->id, AL_BUFFER, static_cast<ALint>(buffer));
    pick->channel = source;
    // Kept apart from the channel's volume so that SetVolume can work out the product again: 0.5 *
    // 0.8 gives a gain of 0.4.
    pick->scale = std::clamp(volumeScale, 0.0f, 1.0f);
    alSourcef(pick->id, AL_GAIN, channels_[source].volume * pick->scale);
    alSourcePlay(pick->id);
}

void OpenAlAudioBackend::SetLoop(int32_t source, bool loop) {
    std::lock_guard lock(mutex_);
    if (!IsSource(source)) return;
    Channel& c = channels_[source];
    c.loop = loop;
    // A stream loops in its decoder. A waiting channel has no stream yet and lands in the other
    // branch; Refill later turns the source's looping off and passes c.loop to the stream.
    if (c.stream) {
        c.stream->SetLoop(loop);
    } else {
        alSourcei(c.id, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

bool OpenAlAudioBackend::GetLoop(int32_t source) const {
    std::lock_guard lock(mutex_);
    return IsSource(source) && channels_[source].loop;
}

void OpenAlAudioBackend::SetVolume(int32_t source, float volume) {
    std::lock_guard lock(mutex_);
    if (!IsSource(source)) return;
    volume = std::clamp(volume, 0.0f, 1.0f);
    channels_[source].volume = volume;
    alSourcef(channels_[source].id, AL_GAIN, volume);
    // One-shots follow their source's volume while they sound, each with its own scale.
    for (auto& v : voices_) {
        if (v.channel == source) alSourcef(v.id, AL_GAIN, volume * v.scale);
    }
}

float OpenAlAudioBackend::GetVolume(int32_t source) const {
    std::lock_guard lock(mutex_);
    return IsSource(source) ? channels_[source].volume : 0;
}

// True while either the channel or a one-shot started from the source sounds. A waiting track
// counts as playing for as long as it would have lasted, so the game sees no difference while the
// file is on its way.
bool OpenAlAudioBackend::IsPlaying(int32_t source) const {
    std::lock_guard lock(mutex_);
    if (!IsSource(source)) return false;
    ALint state = 0;
    if (const Channel& c = channels_[source]; c.waiting) {
        if (c.waitingPlays && (c.loop || WaitedSeconds(c) < c.clip->lengthSeconds)) return true;
    } else if (channels_[source].stream) {
        if (channels_[source].stream->IsPlaying()) return true;
    } else {
        alGetSourcei(channels_[source].id, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return true;
    }
    for (const auto& v : voices_) {
        if (v.channel != source) continue;
        alGetSourcei(v.id, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return true;
    }
    return false;
}

// The position in seconds of the channel's clip; one-shots have no say in it. An unknown source or
// a finished clip gives 0.
double OpenAlAudioBackend::GetPlayPosition(int32_t source) const {
    std::lock_guard lock(mutex_);
    if (!IsSource(source)) return 0;
    if (const Channel& c = channels_[source]; c.waiting) {
        // The length is checked first because fmod by 0 gives no number. With a length of 10 s and
        // 25 s waited, a loop reports 5 and a track played once reports 0.
        if (!c.waitingPlays || c.clip->lengthSeconds <= 0) return 0;
        const double t = WaitedSeconds(c);
        if (c.loop) return std::fmod(t, c.clip->lengthSeconds);
        return t < c.clip->lengthSeconds ? t : 0;
    }
    if (channels_[source].stream) return channels_[source].stream->GetPosition();
    ALint state = 0;
    alGetSourcei(channels_[source].id, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING && state != AL_PAUSED) return 0;
    ALfloat seconds = 0;
    alGetSourcef(channels_[source].id, AL_SEC_OFFSET, &seconds);
    return seconds;
}
