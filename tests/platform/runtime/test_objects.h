#pragma once
// Small objects the runtime tests share.

#include "platform/runtime/object.h"

namespace mavo::testing {

/// Stands in for a component: held weakly by callbacks, destroyed on demand.
class SceneThing : public Object {
public:
    bool IsSceneBound() const override { return true; }
    void Destroy() { MarkDestroyed(); }
    void Hit(int amount) { hits += amount; }
    int hits = 0;
};

/// A plain reference object that counts how many of its kind are alive.
class Counted : public Object {
public:
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    void Hit(int amount) { hits += amount; }
    int hits = 0;
    static inline int alive = 0;
};

}  // namespace mavo::testing
