#pragma once
// `NetStreamBuffer`: two byte streams used in turn, for reading a byte stream that arrives in
// pieces. Dropping the bytes already read copies the rest into the other stream, which then
// becomes current.

#include <vector>

#include "net/byte_stream.h"

namespace mavo {

class NetStreamBuffer {
public:
    NetStreamBuffer();

    /// 0 or 1: which stream is current.
    int index = 0;
    ByteUtil::ByteStream& currentStream() const;

    /// Drops the first `count` bytes of the current stream: what follows them moves to the
    /// other stream, at position 0, which becomes current; the old one is cleared either way.
    void ClearBytes(int count);
    /// Drops the bytes before the current stream's position.
    void ResetByte();
    void Clear();
    void Dispose();

private:
    std::vector<Ref<ByteUtil::ByteStream>> streams_;
};

}  // namespace mavo
