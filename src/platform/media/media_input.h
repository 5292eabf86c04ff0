#pragma once
// An open media container (sound or video file) read from memory or from a file, with
// the error text FFmpeg gives. Internal to the media folder.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVIOContext;

namespace mavo::media {

class MediaInput {
public:
    /// Opens bytes (kept alive by the input) or, when `bytes` is empty, the file `path`.
    /// Throws `ContentError` naming `path` when the data is not a readable container.
    MediaInput(std::shared_ptr<const std::vector<uint8_t>> bytes, std::string path);
    ~MediaInput();
    MediaInput(const MediaInput&) = delete;
    MediaInput& operator=(const MediaInput&) = delete;

    AVFormatContext* context() const { return context_; }
    const std::string& path() const { return path_; }
    /// A `ContentError` message naming the file: "<path>: <what>".
    std::string Describe(const std::string& what) const;

private:
    struct Memory {
        std::shared_ptr<const std::vector<uint8_t>> bytes;
        int64_t position = 0;
    };
    void Close();
    static int Read(void* opaque, uint8_t* buffer, int size);
    static int64_t Seek(void* opaque, int64_t offset, int whence);

    std::string path_;
    std::unique_ptr<Memory> memory_;
    AVIOContext* io_ = nullptr;
    AVFormatContext* context_ = nullptr;
};

/// FFmpeg's text for an error code.
std::string ErrorText(int code);

}  // namespace mavo::media
