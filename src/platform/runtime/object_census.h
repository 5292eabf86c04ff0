#pragma once
// A census of live reference objects by type, for finding what a long run keeps. Off by
// default: while it is off an object's birth and death cost one relaxed load more.
//
//   ObjectCensus::Start();
//   ... play a round ...
//   auto before = ObjectCensus::Take();
//   ... play it again ...
//   for (auto& [type, gained] : ObjectCensus::Gained(before, ObjectCensus::Take())) ...

#include <cstdint>
#include <map>
#include <string>

namespace mavo {

class ObjectCensus {
public:
    /// Live objects counted by the name of their most derived class.
    using Counts = std::map<std::string, int64_t>;

    /// Records every object made from now on, until `Stop`.
    static void Start();
    static void Stop();
    static bool Running();

    /// The recorded objects still alive, by type. Call it on the main thread while no
    /// object is half made or half freed.
    static Counts Take();
    /// The same by type and description (an asset's or a scene object's name, say).
    static Counts TakeNamed();

    /// The types whose count changed from `before` to `after`, with the change.
    static Counts Gained(const Counts& before, const Counts& after);
};

}  // namespace mavo
