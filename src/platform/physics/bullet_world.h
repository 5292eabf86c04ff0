#pragma once
// Internal to this folder: the 3D world on Bullet. Only this folder's .cpp files include it.
//
// Every static collider and every trigger is a collision object of its own; the solid
// colliders of a rigid body are children of that body's compound shape. Entries remember the
// transform version they were built from, and collider transforms are watched, so only what
// moved since the last look is visited: a world of still or few moving objects costs nothing.

#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/entry_list.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"

namespace mavo {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

/// Where a collider's shape sits in the world: its centre and rotation.
void ColliderPose(const Collider& collider, Vector3& position, Quaternion& rotation);

/// How an entry takes part in contacts; decides which pairs are worth testing.
enum class Mobility : uint8_t { Static, StaticTrigger, Body, BodyTrigger, Controller };

struct BodyEntry;

struct ColliderEntry {
    Collider* collider = nullptr;   // valid while attached
    Transform* transform = nullptr; // the collider's, cached for the per-step version check
    size_t slot = 0;                // index in the world's list of entries
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshArrays;
    std::vector<btVector3> meshPoints;
    std::vector<int> meshIndices;
    std::unique_ptr<btCollisionObject> object;  // when standalone
    BodyEntry* body = nullptr;                  // when a child of a body's compound
    int childIndex = -1;
    Mobility mobility = Mobility::Static;
    uint32_t version = 0;
    Vector3 builtScale{0, 0, 0};
    bool builtUnderBody = false;  // a rigid body was above it when it was built
    bool dirty = true;
};

struct BodyEntry {
    Rigidbody* rigidbody = nullptr;
    size_t slot = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderEntry*> members;
    uint32_t version = 0;
    bool dirty = true;
    bool hasMove = false;
    Vector3 movePosition;
    bool hasRotate = false;
    Quaternion moveRotation;
};

/// What an entry's collision object points back to.
struct ObjectOwner {
    ColliderEntry* collider = nullptr;
    BodyEntry* body = nullptr;
};

class BulletWorld {
public:
    static BulletWorld& Get();
    static BulletWorld* IfCreated();
    ~BulletWorld();

    void Attach(Collider& collider);
    /// `quiet`: from a destructor, where the collider may not be referenced again; its pairs
    /// are dropped without messages.
    void Detach(Collider& collider, bool quiet = false);
    void Changed(Collider& collider);
    void Attach(Rigidbody& body);
    void Detach(Rigidbody& body);
    void Changed(Rigidbody& body);

    /// Rebuilds what changed and takes over moved transforms.
    void Prepare();
    void Step(float dt);
    void DeliverContacts();

    /// The collider behind a collision object and, for a compound, its child index.
    Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;
    /// Whether a query with this mask and trigger setting sees the collider.
    static bool Visible(const Collider& collider, int layerMask, bool hitTriggers);

    btDiscreteDynamicsWorld& world() { return *world_; }
    Vector3 gravity = {0, -9.81f, 0};
    void ApplyGravity();

private:
    BulletWorld();
    void Rebuild(ColliderEntry& entry);
    void RebuildBody(BodyEntry& body);
    void RemoveFromWorld(ColliderEntry& entry);
    void RemoveBodyFromWorld(BodyEntry& body);
    void SyncEntry(ColliderEntry& entry);
    void SyncBody(BodyEntry& body);
    void WriteBack(BodyEntry& body);
    void CollectContacts();
    void DropPairsOf(const Collider* collider, bool quiet);
    std::unique_ptr<btCollisionShape> BuildShape(ColliderEntry& entry, Vector3 scale);
    Mobility MobilityOf(const Collider& collider) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    EntryList<ColliderEntry> colliders_;
    EntryList<BodyEntry> bodies_;
    // The entries on each watched transform, and the moved transforms handed over by the
    // engine (reused storage: a look allocates nothing).
    std::unordered_multimap<const Transform*, ColliderEntry*> byTransform_;
    std::vector<Transform*> moved_;
    std::unordered_set<ColliderEntry*> dirtyColliders_;
    bool anyDirty_ = true;

    // Touching pairs after the last step, keyed (a < b), and the messages waiting for delivery.
    // The key's order is the order of addresses, which differs from run to run: what is sent
    // follows the order in which pairs began to touch instead.
    struct PairKey {
        const Collider* a;
        const Collider* b;
        friend bool operator<(const PairKey& x, const PairKey& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; }
    };
    struct PairState {
        Handle<Collider> a, b;
        bool trigger = false;
        uint64_t began = 0;  // when it began to touch, counted by `pairsBegun_`
    };
    uint64_t pairsBegun_ = 0;
    /// The pairs of `touching_` that `pick` takes, in the order they began to touch.
    template <class Pick>
    std::vector<std::map<PairKey, PairState>::iterator> PairsInOrder(Pick pick);
    struct Message {
        Handle<Collider> receiver;
        Ref<Collider> other;
        bool trigger = false;
        bool enter = true;
        Ref<Collision> collision;
    };
    std::map<PairKey, PairState> touching_;
    std::vector<Message> messages_;
    std::vector<int> phaseIds_;
};

}  // namespace mavo
