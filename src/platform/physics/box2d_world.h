#pragma once
// Internal to this folder: the 2D world on Box2D. Only this folder's .cpp files include it.
//
// Every collider is a set of fixtures (a concave outline is cut into convex pieces) on its
// body's b2Body; a static collider shares one ground body until it first moves, then gets
// a static body of its own that follows its transform. Contacts are counted per pair of colliders,
// so enter and exit come once per pair however many pieces touch, and a shape rebuilt
// while touching gives neither.

#include <box2d/box2d.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/physics/collider_2d.h"
#include "platform/physics/entry_list.h"
#include "platform/physics/joint_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace mavo {

struct Body2DEntry;

struct Collider2DEntry {
    Collider2D* collider = nullptr;
    Transform* transform = nullptr;  // the collider's, cached for the per-step version check
    size_t slot = 0;
    uint64_t order = 0;           // when it was attached: colliders are built in that order
    b2Body* body = nullptr;       // the body the fixtures are on
    bool ownsBody = false;        // a static body of its own
    bool moved = false;           // has moved once: it keeps a body of its own from then on
    Body2DEntry* member = nullptr;
    std::vector<b2Fixture*> fixtures;
    uint32_t version = 0;
    bool dirty = true;
    // The placement in the body's frame that the fixtures were built for.
    b2Vec2 builtPosition{0, 0};
    float builtAngle = 0;
    Vector3 builtScale;
};

struct Body2DEntry {
    Rigidbody2D* rigidbody = nullptr;
    size_t slot = 0;
    b2Body* body = nullptr;
    std::vector<Collider2DEntry*> members;
    uint32_t version = 0;
    bool dirty = true;
    bool hasMove = false;
    Vector2 movePosition;
    bool hasRotate = false;
    float moveRotation = 0;  // radians
    b2Vec2 velocityBeforeMove{0, 0};
    float angularBeforeMove = 0;
    b2Vec2 frozenPosition{0, 0};
    float syncedAngle = 0;  // radians: the body's angle when it and its transform last agreed
};

struct Joint2DEntry {
    Joint2D* joint = nullptr;
    b2Joint* made = nullptr;  // null while one of its bodies is missing
    size_t slot = 0;
    bool dirty = true;
};

class Box2DWorld final : public b2ContactListener, public b2DestructionListener {
public:
    static Box2DWorld& Get();
    static Box2DWorld* IfCreated();
    ~Box2DWorld() override;

    void Attach(Collider2D& collider);
    void Detach(Collider2D& collider);
    void Changed(Collider2D& collider);
    void Attach(Rigidbody2D& body);
    void Detach(Rigidbody2D& body);
    void Changed(Rigidbody2D& body);
    void Attach(Joint2D& joint);
    void Detach(Joint2D& joint);
    void Changed(Joint2D& joint);

    void Prepare();
    void Step(float dt);
    void DeliverContacts();

    b2World& world() { return *world_; }
    static Collider2D* ColliderOf(const b2Fixture* fixture);
    static bool Visible(const Collider2D& collider, int layerMask, bool hitTriggers);
    /// The live b2Body of a rigid body after pending changes, or null.
    b2Body* LiveBody(const Rigidbody2D& rb);

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    /// A body that goes takes its joints along; they are made again when both ends exist.
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}

private:
    Box2DWorld();
    void MakeWorld();
    void RenewIfEmptied();
    void Rebuild(Collider2DEntry& entry);
    void RemoveFixtures(Collider2DEntry& entry);
    void RebuildBody(Body2DEntry& body);
    void BuildFixtures(Collider2DEntry& entry);
    void ApplyMass(Body2DEntry& body);
    void SyncCollider(Collider2DEntry& entry);
    void SyncBody(Body2DEntry& body);
    void WriteBack(Body2DEntry& body);
    void CountContact(b2Contact* contact, int delta);
    void RebuildJoint(Joint2DEntry& entry);
    /// Where a collider's object sits in the frame of `body`.
    static void PlacementIn(const Collider2D& collider, const b2Body& body, b2Vec2& position, float& angle);

    std::unique_ptr<b2World> world_;
    // Static colliders that never moved share this body, so they cost the step nothing.
    b2Body* ground_ = nullptr;
    // Owned here and listed contiguously for the per-step version check.
    EntryList<Collider2DEntry> colliders_;
    EntryList<Body2DEntry> bodies_;
    EntryList<Joint2DEntry> joints_;
    // Built in the order they came, not in the order of their addresses, so that the same
    // level makes the same world (the solver's results depend on the order of the fixtures).
    struct AttachOrder {
        bool operator()(const Collider2DEntry* a, const Collider2DEntry* b) const { return a->order < b->order; }
    };
    std::set<Collider2DEntry*, AttachOrder> dirty_;
    uint64_t attached_ = 0;
    bool anyDirty_ = false;
    bool used_ = false;  // something was attached since the world was made

    struct PairKey {
        const Collider2D* a;
        const Collider2D* b;
        friend bool operator<(const PairKey& x, const PairKey& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; }
    };
    struct Pair {
        Ref<Collider2D> a, b;
        int count = 0;
        bool trigger = false;
        bool delivered = false;  // enter sent, exit not yet
        uint64_t began = 0;      // when it began, counted by `pairsBegun_`
        Ref<Collision2D> forA, forB;  // what the enter messages carry
    };
    // Keyed by address, which differs from run to run; a pair's sides keep the order of its
    // first contact's fixtures, and messages go in the order pairs began.
    std::map<PairKey, Pair> pairs_;
    std::set<PairKey> changed_;
    uint64_t pairsBegun_ = 0;
    std::vector<int> phaseIds_;
};

}  // namespace mavo
