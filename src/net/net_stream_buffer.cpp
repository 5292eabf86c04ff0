/*
 * Discards consumed input by copying the unread tail between two streams and flipping `index`;
 * after `Dispose`, `currentStream` throws because the list is empty.
 */
#include "net/net_stream_buffer.h"

namespace mavo {

NetStreamBuffer::NetStreamBuffer() : streams_{Make<ByteUtil::ByteStream>(), Make<ByteUtil::ByteStream>()} {}

ByteUtil::ByteStream& NetStreamBuffer::currentStream() const {
    if (streams_.empty()) throw ByteUtil::StreamError("Stream is invalid");
    return *streams_[static_cast<size_t>(index)];
}

void NetStreamBuffer::ClearBytes(int count) {
    if (count <= 0) return;
    ByteUtil::ByteStream& old = currentStream();
    // With 10 bytes and a count of 6, the last 4 move across; a count of 10 or more leaves `index`
    // alone.
    if (count < old.Length()) {
        index = 1 - index;
        ByteUtil::ByteStream& next = currentStream();
        next.Clear();
        next.WriteBytes(old.Contents(), count, old.Length() - count);
        // Writing left the position at the end; reading must start at the first kept byte.
        next.SetPosition(0);
    }
    old.Clear();
}

void NetStreamBuffer::ResetByte() {
    ClearBytes(currentStream().Position());
}

void NetStreamBuffer::Clear() {
    for (auto& stream : streams_) stream->Clear();
}

void NetStreamBuffer::Dispose() {
    for (auto& stream : streams_) stream->Dispose();
    streams_.clear();
}

}  // namespace mavo
