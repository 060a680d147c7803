#pragma once
// An Ogg Vorbis file decoded a piece at a time, as it plays: only the decoder's own state is held,
// never the whole track. A looping read runs on from the last sample into the first, so a loop
// joins exactly as the file was cut.
#include <cstdint>
#include <memory>
#include <string>

struct stb_vorbis;

class VorbisStream {
  public:
    // nullptr when the file is missing or is not Ogg Vorbis with one or two channels.
    static std::unique_ptr<VorbisStream> Open(const std::string& path);
    ~VorbisStream();
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    int GetChannels() const { return channels_; }
    int GetRate() const { return rate_; }
    // Sample frames in the whole track (one frame holds a sample of each channel).
    int64_t GetLengthFrames() const { return length_; }
    // The frame the next Read starts at.
    int64_t GetPosition() const { return position_; }
    // Bytes the decoder allocated for itself when it was opened.
    size_t GetDecoderBytes() const { return decoderBytes_; }

    // Decodes up to `frames` frames of interleaved 16-bit samples into `out` (room for frames x
    // channels). With `loop` the read goes on from the start when the track ends, so it always
    // fills `out`; without, it stops at the end. Returns the frames written; 0 once a track played
    // once has ended (or a broken file stops decoding).
    int Read(int16_t* out, int frames, bool loop);
    // Back to the first frame.
    void Rewind();
    // To the given frame (from the first when it lies past the end).
    void Seek(int64_t frame);

  private:
    VorbisStream() = default;
    stb_vorbis* vorbis_ = nullptr;
    int channels_ = 0;
    int rate_ = 0;
    int64_t length_ = 0;
    int64_t position_ = 0;
    size_t decoderBytes_ = 0;
};
