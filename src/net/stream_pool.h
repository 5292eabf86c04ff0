#pragma once
// `StreamPool`: a first-in-first-out pool of the byte streams outgoing frames are built in.
// It hands back the oldest idle stream, or a new one, and takes a stream back while it holds
// fewer than `maxCacheCount`. It does not clear what it is given: the caller hands back a
// stream in the state it wants it reused (the connection clears it first).

#include <deque>
#include <limits>

#include "net/byte_stream.h"

namespace mavo {

class StreamPool {
public:
    int Count() const { return static_cast<int>(idle_.size()); }

    Ref<ByteUtil::ByteStream> CreateObject() {
        if (idle_.empty()) return Make<ByteUtil::ByteStream>();
        Ref<ByteUtil::ByteStream> stream = std::move(idle_.front());
        idle_.pop_front();
        return stream;
    }
    /// False, and the stream dropped, when the pool is full.
    bool RecoverObject(Ref<ByteUtil::ByteStream> stream) {
        if (Count() >= maxCacheCount) return false;
        idle_.push_back(std::move(stream));
        return true;
    }
    void Clear() { idle_.clear(); }

    int maxCacheCount = std::numeric_limits<int>::max();

private:
    std::deque<Ref<ByteUtil::ByteStream>> idle_;
};

}  // namespace mavo
