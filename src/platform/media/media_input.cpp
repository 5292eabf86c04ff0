/*
 * Opens a media container through FFmpeg, from bytes in memory or from a named file, and leaves
 * its format context ready with the stream details filled in. For bytes, FFmpeg calls `Read` and
 * `Seek` on a small record of data and position. All the work happens in the constructor, and
 * since a destructor does not run for a constructor that throws, each failure there frees what was
 * made so far.
 */
#include "platform/media/media_input.h"

#include <cstring>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

#include "platform/content/asset.h"

namespace mavo::media {

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

int MediaInput::Read(void* opaque, uint8_t* buffer, int size) {
    auto* memory = static_cast<Memory*>(opaque);
    int64_t left = static_cast<int64_t>(memory->bytes->size()) - memory->position;
    // FFmpeg expects an error code at the end, not a count of 0. With 10 bytes left and 16384
    // asked for, one call gives 10 and the next gives end of file.
    if (left <= 0) return AVERROR_EOF;
    int n = static_cast<int>(std::min<int64_t>(left, size));
    std::memcpy(buffer, memory->bytes->data() + memory->position, static_cast<size_t>(n));
    memory->position += n;
    return n;
}

int64_t MediaInput::Seek(void* opaque, int64_t offset, int whence) {
    auto* memory = static_cast<Memory*>(opaque);
    auto size = static_cast<int64_t>(memory->bytes->size());
    // The force flag may be combined with the seek mode, so it is removed before the mode is
    // compared.
    whence &= ~AVSEEK_FORCE;
    // A size query reports the length and must leave the position alone.
    if (whence == AVSEEK_SIZE) return size;
    int64_t base = whence == SEEK_CUR ? memory->position : whence == SEEK_END ? size : 0;
    int64_t target = base + offset;
    // Seeking to exactly the end is allowed, and the next read reports end of file. A refused seek
    // leaves the position as it was.
    if (target < 0 || target > size) return AVERROR(EINVAL);
    memory->position = target;
    return target;
}

MediaInput::MediaInput(std::shared_ptr<const std::vector<uint8_t>> bytes, std::string path)
    : path_(std::move(path)) {
    // The media layer reports its own errors, naming the file.
    av_log_set_level(AV_LOG_QUIET);
    context_ = avformat_alloc_context();
    if (!context_) throw ContentError(Describe("out of memory"));
    if (bytes) {
        if (bytes->empty()) {
            avformat_free_context(context_);
            context_ = nullptr;
            throw ContentError(Describe("the file is empty"));
        }
        // FFmpeg keeps this record's address as `opaque`, so it lives on the heap and must outlast
        // `io_`.
        memory_ = std::make_unique<Memory>();
        memory_->bytes = std::move(bytes);
        constexpr int kBufferSize = 16 * 1024;
        auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
        io_ = avio_alloc_context(buffer, kBufferSize, 0, memory_.get(), &Read, nullptr, &Seek);
        if (!io_) {
            av_free(buffer);
            avformat_free_context(context_);
            context_ = nullptr;
            throw ContentError(Describe("out of memory"));
        }
        context_->pb = io_;
        // With this flag, closing the input leaves `pb` alone, and `Close` frees it.
        context_->flags |= AVFMT_FLAG_CUSTOM_IO;
    }
    // A file is read as a local file only: no network or other protocols behind its name
    // or inside playlists it may hold.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // On failure avformat_open_input frees the context itself.
    int result = avformat_open_input(&context_, path_.c_str(), nullptr, memory_ ? nullptr : &options);
    // The call leaves the options it did not use in the dictionary, so it is freed on success and
    // failure alike.
    av_dict_free(&options);
    if (result < 0) {
        context_ = nullptr;
        std::string why = ErrorText(result);
        Close();
        throw ContentError(Describe("not a readable sound or video file (" + why + ")"));
    }
    // Some formats carry few details in their header, so FFmpeg reads ahead into the data to fill
    // them in.
    result = avformat_find_stream_info(context_, nullptr);
    if (result < 0) {
        std::string why = ErrorText(result);
        Close();
        throw ContentError(Describe("cannot read the streams (" + why + ")"));
    }
}

MediaInput::~MediaInput() { Close(); }

void MediaInput::Close() {
    // The format context goes first, as it still refers to `io_`. Both calls null their pointers,
    // so closing again does nothing.
    if (context_) avformat_close_input(&context_);
    if (io_) {
        // FFmpeg may have replaced the buffer since it was handed over, so the one to free is the
        // context's current one.
        av_freep(&io_->buffer);
        avio_context_free(&io_);
    }
}

std::string MediaInput::Describe(const std::string& what) const { return path_ + ": " + what; }

}  // namespace mavo::media
