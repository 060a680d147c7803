/*
 * Keeps a ring of device buffers filled from the decoder. Play makes and fills the buffers and
 * starts the device; Update must then be called regularly to take back played buffers and refill
 * them, until the queue runs empty and the stream stops itself. The queue here mirrors the
 * device's, oldest first, which is what lets the position be worked out.
 */
#include "platform/audio/MusicStream.h"

#include <algorithm>

MusicStream::MusicStream(std::unique_ptr<VorbisStream> decoder, StreamDevice& device,
                         int bufferCount, int bufferFrames)
    : decoder_(std::move(decoder)),
      device_(device),
      bufferCount_(std::max(2, bufferCount)),
      bufferFrames_(std::max(64, bufferFrames)) {}

// Stopping calls into the device, so the device must outlive the stream.
MusicStream::~MusicStream() {
    Stop();
}

void MusicStream::Play(bool loop, int64_t fromFrame) {
    Stop();
    loop_ = loop;
    decoder_->Seek(fromFrame);
    decoderDone_ = false;
    scratch_.assign(static_cast<size_t>(bufferFrames_) * decoder_->GetChannels(), 0);
    for (int i = 0; i < bufferCount_; ++i) {
        const uint32_t b = device_.CreateBuffer();
        if (b == 0) break;
        buffers_.push_back(b);
        // A short track needs fewer buffers: 20000 frames played once in buffers of 8192 fill
        // 8192, 8192 and 3616, and the fourth Fill returns false. That spare buffer is already in
        // the list, so it is still freed.
        if (!Fill(b)) break;
    }
    if (queued_.empty()) {
        FreeBuffers();
        return;
    }
    playing_ = true;
    device_.Start();
}

bool MusicStream::Fill(uint32_t buffer) {
    if (decoderDone_) return false;
    // Taken before the read, which moves the decoder's position on.
    const int64_t start = decoder_->GetPosition();
    const int frames = decoder_->Read(scratch_.data(), bufferFrames_, loop_);
    if (frames < bufferFrames_) decoderDone_ = true;
    if (frames <= 0) return false;
    device_.QueueBuffer(buffer, scratch_.data(), frames, decoder_->GetChannels(),
                        decoder_->GetRate());
    queued_.push_back({buffer, start});
    return true;
}

void MusicStream::Update() {
    if (!playing_) return;
    while (const uint32_t b = device_.UnqueuePlayed()) {
        // The device hands buffers back oldest first, so dropping the front entry keeps both
        // queues in step.
        if (!queued_.empty()) queued_.pop_front();
        Fill(b);
    }
    if (queued_.empty()) {
        // Played to its end.
        Stop();
        return;
    }
    // Refills came too late and the source ran out: carry on from what is queued now.
    if (!device_.IsRunning()) device_.Start();
}

void MusicStream::Stop() {
    // Halting empties the source's queue before the buffers on it are deleted.
    if (!buffers_.empty() || playing_) device_.Halt();
    queued_.clear();
    playing_ = false;
    FreeBuffers();
}

void MusicStream::FreeBuffers() {
    for (uint32_t b : buffers_) device_.DeleteBuffer(b);
    buffers_.clear();
    queued_.clear();
    scratch_.clear();
    scratch_.shrink_to_fit();
}

double MusicStream::GetPosition() const {
    if (!playing_ || queued_.empty()) return 0;
    const int64_t length = std::max<int64_t>(1, decoder_->GetLengthFrames());
    // The offset counts from the oldest buffer still queued, through any the source has played
    // since the last refill; the queued buffers follow each other without a gap.
    const int64_t offset = std::max<int64_t>(0, device_.GetOffsetFrames());
    // A buffer can run over the loop point: starting at frame 16384 of a 20000-frame track, an
    // offset of 5000 gives 21384, which wraps to 1384.
    const int64_t frame = (queued_.front().startFrame + offset) % length;
    return static_cast<double>(frame) / decoder_->GetRate();
}

size_t MusicStream::GetMemoryBytes() const {
    const size_t perBuffer =
        static_cast<size_t>(bufferFrames_) * decoder_->GetChannels() * sizeof(int16_t);
    return buffers_.size() * perBuffer + scratch_.capacity() * sizeof(int16_t) +
           decoder_->GetDecoderBytes();
}
