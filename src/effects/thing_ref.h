#pragma once
// A non-owning reference to a scene thing seen through `IBaseThing`: reads as null once the
// object behind it is destroyed. Fighters reach `IBaseThing` through two bases, so the
// interface pointer is kept as the caller gave it rather than recovered by a cast.

#include "character/base_thing.h"
#include "platform/runtime/object.h"

namespace mavo {

class ThingRef {
public:
    ThingRef() = default;
    ThingRef(IBaseThing* thing) : thing_(thing), object_(thing ? dynamic_cast<Object*>(thing) : nullptr) {}

    IBaseThing* Get() const { return object_.Get() ? thing_ : nullptr; }
    Object* object() const { return object_.Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    IBaseThing* thing_ = nullptr;
    Handle<Object> object_;
};

}  // namespace mavo
