/*
 * Wraps an stb_vorbis decoder and keeps its own count of the current frame beside it. Opening
 * measures the track and rewinds; reads and seeks then move decoder and count together, so the
 * position stays true across loops.
 */
#include "platform/audio/VorbisStream.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

std::unique_ptr<VorbisStream> VorbisStream::Open(const std::string& path) {
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_filename(path.c_str(), &error, nullptr);
    if (v == nullptr) return nullptr;
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    const auto length = static_cast<int64_t>(stb_vorbis_stream_length_in_samples(v));
    // Refusing empty tracks and a zero rate here lets callers divide by either.
    if ((info.channels != 1 && info.channels != 2) || info.sample_rate == 0 || length <= 0) {
        stb_vorbis_close(v);
        return nullptr;
    }
    std::unique_ptr<VorbisStream> s(new VorbisStream());
    s->vorbis_ = v;
    s->channels_ = info.channels;
    s->rate_ = static_cast<int>(info.sample_rate);
    s->length_ = length;
    s->decoderBytes_ = static_cast<size_t>(info.setup_memory_required) + info.temp_memory_required;
    // Measuring the length read to the end of the file; decoding starts from the beginning.
    stb_vorbis_seek_start(v);
    return s;
}

VorbisStream::~VorbisStream() {
    if (vorbis_) stb_vorbis_close(vorbis_);
}

void VorbisStream::Rewind() {
    stb_vorbis_seek_start(vorbis_);
    position_ = 0;
}

void VorbisStream::Seek(int64_t frame) {
    // A failed seek also falls back to the first frame, so the count never disagrees with the
    // decoder.
    if (frame <= 0 || frame >= length_ || !stb_vorbis_seek(vorbis_, static_cast<unsigned>(frame))) {
        Rewind();
        return;
    }
    position_ = frame;
}

int VorbisStream::Read(int16_t* out, int frames, bool loop) {
    int written = 0;
    bool rewound = false;  // a track that decodes to nothing must not spin for ever
    while (written < frames) {
        // The library takes its room in single samples but returns frames per channel, hence the
        // multiplications by the channel count.
        const int got = stb_vorbis_get_samples_short_interleaved(
            vorbis_, channels_, out + written * channels_, (frames - written) * channels_);
        if (got > 0) {
            written += got;
            position_ += got;
            rewound = false;
            continue;
        }
        if (!loop || rewound) break;
        // Looping a 20000-frame track, a read of 8192 from frame 16384 gets the last 3616 frames,
        // rewinds here and takes 4576 more from the start.
        Rewind();
        rewound = true;
    }
    return written;
}
