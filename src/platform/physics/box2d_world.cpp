/*
 * Keeps a Box2D world in step with the scene's colliders, rigid bodies and joints, and copies the
 * simulated motion back to their transforms. Attach and Changed only mark entries dirty; Prepare
 * later builds bodies, then fixtures, then takes in outside transform writes, and makes joints
 * last. Step runs Prepare, applies requested moves and frozen axes, advances Box2D and writes the
 * results out. The transform versions stored in the entries tell an outside write from one the
 * world made itself, so they must be refreshed after each write-back.
 */
#include "platform/physics/box2d_world.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/frame_loop.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/polygon_pieces.h"
#include "platform/runtime/log.h"

namespace mavo {

namespace {

// Set by the constructor and cleared by the destructor, so IfCreated can answer without creating a
// world, as Get would.
Box2DWorld* g_world = nullptr;

// Box2D merges points closer than half its linear slop; pieces must stay clear of that.
constexpr float kMinFeature = 2.5f * b2_linearSlop;

float AngleOf(const Transform& t) { return t.eulerAngles().z * Mathf::Deg2Rad; }
b2Vec2 Xy(Vector3 v) { return {v.x, v.y}; }

bool SameScale(Vector3 a, Vector3 b) {
    return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f && std::fabs(a.z - b.z) < 1e-6f;
}

// A polygon Box2D accepts: 3 to 8 points, no two closer than its weld distance, some area.
bool Usable(const Path2D& piece) {
    // The upper limit also protects the fixed array of b2_maxPolygonVertices points that
    // BuildFixtures copies a piece into.
    if (piece.size() < 3 || piece.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
    for (size_t i = 0; i < piece.size(); ++i) {
        // Every pair is compared, not just neighbours, because a thin piece can bring two points
        // that are not adjacent too close together.
        for (size_t j = i + 1; j < piece.size(); ++j) {
            if (Vector2::Distance(piece[i], piece[j]) < kMinFeature) return false;
        }
    }
    // The sign of the area depends on the winding, so the absolute value lets both directions
    // pass.
    return std::fabs(SignedArea2(piece)) > kMinFeature * kMinFeature;
}

// The collider's own material wins over its body's. Null means neither has one, and BuildFixtures
// then uses friction 0.4 and no bounce.
const PhysicsMaterial2D* MaterialOf(const Collider2D& c) {
    if (c.sharedMaterial()) return c.sharedMaterial().Get();
    if (Rigidbody2D* rb = c.attachedRigidbody(); rb && rb->sharedMaterial) return rb->sharedMaterial.Get();
    return nullptr;
}

}  // namespace

Box2DWorld& Box2DWorld::Get() {
    static std::unique_ptr<Box2DWorld> instance;
    if (!instance) instance.reset(new Box2DWorld());  // private constructor
    return *instance;
}

Box2DWorld* Box2DWorld::IfCreated() { return g_world; }

Box2DWorld::Box2DWorld() {
    MakeWorld();
    g_world = this;
    auto& loop = FrameLoop::Instance();
    phaseIds_.push_back(loop.AddPhase(FramePhase::PhysicsStep, [this] { Step(Time::fixedDeltaTime()); }, "2D physics"));
    phaseIds_.push_back(loop.AddPhase(FramePhase::PhysicsContacts, [this] { DeliverContacts(); }, "2D contacts"));
}

// Expects no entry to point into an earlier world. The default body definition gives a static
// ground body at the origin with no rotation, so points in its frame equal world points.
void Box2DWorld::MakeWorld() {
    Vector2 g = Physics2D::gravity();
    world_ = std::make_unique<b2World>(b2Vec2(g.x, g.y));
    world_->SetContactListener(this);
    world_->SetDestructionListener(this);
    b2BodyDef ground;
    ground_ = world_->CreateBody(&ground);
    used_ = false;
}

// Must run before an Attach adds its entry, since it acts only while all three lists are empty.
// That emptiness is also what makes it possible to drop the world: no entry can still hold a body,
// fixture or joint of it.
void Box2DWorld::RenewIfEmptied() {
    // Once everything has left (a level was unloaded), the next bodies go into a new world:
    // a world's allocators keep the blocks of what left in a scattered order, and a step
    // that walks its contacts through them pays for that on every later level.
    if (!used_ || colliders_.size() != 0 || bodies_.size() != 0 || joints_.size() != 0) return;
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
    // The old world is freed before the new one is made, and MakeWorld then replaces ground_,
    // which dangles in between.
    world_.reset();
    MakeWorld();
}

Box2DWorld::~Box2DWorld() {
    g_world = nullptr;
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
    // Components can outlive the world. With their entry pointers cleared, a later Detach or
    // Changed returns at its first check instead of using a freed entry.
    for (auto& j : joints_) {
        if (j->joint) j->joint->entry = nullptr;
    }
    for (auto& e : colliders_) {
        if (e->collider) e->collider->entry = nullptr;
    }
    for (auto& b : bodies_) {
        if (b->rigidbody) b->rigidbody->entry = nullptr;
    }
}

// Relies on BuildFixtures having stored the collider's address in the user data of each fixture it
// makes.
Collider2D* Box2DWorld::ColliderOf(const b2Fixture* fixture) {
    return fixture ? reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer) : nullptr;
}

bool Box2DWorld::Visible(const Collider2D& collider, int layerMask, bool hitTriggers) {
    if (collider.isTrigger() && !hitTriggers) return false;
    // Each layer is one bit of the mask: layer 3 tests bit value 8, so a mask of 10 (8 + 2) shows
    // layers 1 and 3.
    return (layerMask & (1 << collider.layer())) != 0;
}

// ---- attach and detach ----

void Box2DWorld::Attach(Collider2D& collider) {
    if (collider.entry) return;
    RenewIfEmptied();
    used_ = true;
    Collider2DEntry& entry = colliders_.Add();
    // The order must be set before Changed puts the entry into dirty_, because that set sorts and
    // finds entries by it.
    entry.order = ++attached_;
    entry.collider = &collider;
    entry.transform = &collider.transform();
    collider.entry = &entry;
    Changed(collider);
}

void Box2DWorld::Detach(Collider2D& collider) {
    Collider2DEntry* entry = collider.entry;
    if (!entry) return;
    RemoveFixtures(*entry);
    // The set reads entry->order to find the element, so this has to come before the entry is
    // erased from colliders_.
    dirty_.erase(entry);
    collider.entry = nullptr;
    colliders_.Erase(*entry);
}

// Nothing is rebuilt here. Several changes before the next Prepare cost one rebuild, as the set
// holds an entry once.
void Box2DWorld::Changed(Collider2D& collider) {
    if (!collider.entry) return;
    collider.entry->dirty = true;
    dirty_.insert(collider.entry);
    anyDirty_ = true;
}

void Box2DWorld::Attach(Rigidbody2D& rigidbody) {
    if (rigidbody.entry) return;
    RenewIfEmptied();
    used_ = true;
    Body2DEntry& entry = bodies_.Add();
    entry.rigidbody = &rigidbody;
    rigidbody.entry = &entry;
    anyDirty_ = true;
    // Colliders below this object may already sit on the ground or on a body further up. Marking
    // them makes Rebuild ask again which body they belong to; those not attached yet are ignored
    // by Changed.
    for (Collider2D* c : rigidbody.sceneObject().GetComponentsInChildren<Collider2D>()) Changed(*c);
}

void Box2DWorld::Detach(Rigidbody2D& rigidbody) {
    if (!rigidbody.entry) return;
    Body2DEntry& body = *rigidbody.entry;
    // A copy, because RemoveFixtures erases each entry from body.members during the loop.
    auto members = body.members;
    for (Collider2DEntry* m : members) {
        RemoveFixtures(*m);
        // Queued again so that the next Prepare finds a new home for the collider; with
        // rigidbody.entry cleared below, Rebuild no longer picks this body.
        if (m->collider) Changed(*m->collider);
    }
    // Box2D destroys the joints on this body with it and reports each through SayGoodbye, which
    // clears the pointer to it.
    if (body.body) world_->DestroyBody(body.body);
    rigidbody.entry = nullptr;
    bodies_.Erase(body);
}

void Box2DWorld::Changed(Rigidbody2D& rigidbody) {
    if (!rigidbody.entry) return;
    rigidbody.entry->dirty = true;
    anyDirty_ = true;
}

// Only stores the entry, which starts dirty. Prepare checks all joints on each call, so anyDirty_
// need not be set.
void Box2DWorld::Attach(Joint2D& joint) {
    if (joint.entry) return;
    RenewIfEmptied();
    used_ = true;
    Joint2DEntry& entry = joints_.Add();
    entry.joint = &joint;
    joint.entry = &entry;
}

void Box2DWorld::Detach(Joint2D& joint) {
    Joint2DEntry* entry = joint.entry;
    if (!entry) return;
    // Box2D calls SayGoodbye only for joints that go along with a body, not for this explicit
    // call, so the entry is cleaned up here.
    if (entry->made) world_->DestroyJoint(entry->made);
    joint.entry = nullptr;
    joints_.Erase(*entry);
}

void Box2DWorld::Changed(Joint2D& joint) {
    if (joint.entry) joint.entry->dirty = true;
}

void Box2DWorld::SayGoodbye(b2Joint* joint) {
    auto* entry = reinterpret_cast<Joint2DEntry*>(joint->GetUserData().pointer);
    if (!entry) return;
    // Box2D frees the joint after this call; a pointer left here would make RebuildJoint or Detach
    // destroy it a second time.
    entry->made = nullptr;
    entry->dirty = true;
}

// ---- building ----

void Box2DWorld::PlacementIn(const Collider2D& collider, const b2Body& body, b2Vec2& position, float& angle) {
    const Transform& t = collider.transform();
    position = b2MulT(body.GetTransform(), Xy(t.position()));
    angle = AngleOf(t) - body.GetAngle();
}

// Works on an entry that was never built, too. A shared body (the ground or a rigid body's) stays;
// only a body the entry owns is destroyed.
void Box2DWorld::RemoveFixtures(Collider2DEntry& entry) {
    // Destroying a touching fixture ends its contacts: the pair counts fall and exits follow.
    if (entry.body) {
        for (b2Fixture* f : entry.fixtures) entry.body->DestroyFixture(f);
        if (entry.ownsBody) world_->DestroyBody(entry.body);
    }
    entry.fixtures.clear();
    if (Body2DEntry* member = entry.member) {
        std::erase(member->members, &entry);
        // Destroying fixtures makes Box2D recompute the mass from those left, so the rigid body's
        // own mass has to be put back.
        if (member->body) ApplyMass(*member);
    }
    entry.member = nullptr;
    entry.body = nullptr;
    entry.ownsBody = false;
}

// Needs entry.body to be set. May leave entry.fixtures empty when the shape is too small or
// degenerate; the entry still counts as built.
void Box2DWorld::BuildFixtures(Collider2DEntry& entry) {
    Collider2D& c = *entry.collider;
    const Transform& t = c.transform();
    const b2Transform& frame = entry.body->GetTransform();
    Vector2 offset = c.offset();
    // Takes a point from the collider's space through the world into the body's frame. Box2D
    // shapes have no scale, so the transform's scale ends up in the points themselves, which is
    // why a scale change forces a rebuild.
    auto toBody = [&](Vector2 p) {
        b2Vec2 local = b2MulT(frame, Xy(t.TransformPoint(Vector3(p.x + offset.x, p.y + offset.y, 0))));
        return Vector2(local.x, local.y);
    };
    b2FixtureDef def;
    const PhysicsMaterial2D* material = MaterialOf(c);
    def.friction = material ? material->friction : 0.4f;
    def.restitution = material ? material->bounciness : 0;
    // Triggers take no part in the body's mass or its centre.
    def.density = c.isTrigger() ? 0.0f : 1.0f;
    def.isSensor = c.isTrigger();
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);

    if (auto* circle = dynamic_cast<CircleCollider2D*>(&c)) {
        Vector3 s = t.lossyScale();
        // A circle cannot be stretched, so the larger axis decides: radius 0.5 under scale (2, -3)
        // gives 1.5. The absolute values keep a mirrored object's radius positive.
        float r = std::fabs(circle->radius()) * std::max(std::fabs(s.x), std::fabs(s.y));
        if (r < kMinFeature) return;
        b2CircleShape shape;
        Vector2 center = toBody({0, 0});
        shape.m_p.Set(center.x, center.y);
        shape.m_radius = r;
        def.shape = &shape;
        // CreateFixture clones the shape, so the one on the stack may go out of scope.
        entry.fixtures.push_back(entry.body->CreateFixture(&def));
        return;
    }
    std::vector<Path2D> paths;
    for (const auto& path : c.LocalPaths()) {
        Path2D local;
        local.reserve(path.size());
        for (Vector2 p : path) local.push_back(toBody(p));
        paths.push_back(std::move(local));
    }
    for (const Path2D& piece : ConvexPieces(paths, kMinFeature)) {
        // A piece that fails is left out and the rest of the outline is still built.
        if (!Usable(piece)) continue;
        b2Vec2 points[b2_maxPolygonVertices];
        for (size_t i = 0; i < piece.size(); ++i) points[i].Set(piece[i].x, piece[i].y);
        b2PolygonShape shape;
        shape.Set(points, static_cast<int32>(piece.size()));
        def.shape = &shape;
        entry.fixtures.push_back(entry.body->CreateFixture(&def));
    }
}

// Gives a dynamic body the mass set on its Rigidbody2D while keeping the centre that its fixtures
// produce. Has to run after anything that makes Box2D recompute mass: fixtures added or removed, a
// type change, or a change of fixed rotation.
void Box2DWorld::ApplyMass(Body2DEntry& entry) {
    b2Body& body = *entry.body;
    body.ResetMassData();
    if (body.GetType() != b2_dynamicBody) return;
    b2MassData data;
    body.GetMassData(&data);
    // Box2D would turn a mass of zero or less into 1, so a tiny positive floor is used.
    float mass = std::max(entry.rigidbody->mass(), 1e-4f);
    float offsetTerm = b2Dot(data.center, data.center);
    if (data.mass > 0) {
        // Keep the shape's distribution, scaled to the body's mass.
        float centroidal = data.I - data.mass * offsetTerm;
        // Box2D's inertia is about the body's origin, so the part due to the centre's offset is
        // taken out, the rest scaled, and the offset put back for the new mass. Mass 2, inertia 5
        // and a centre 1 away leave 3; for mass 4 the result is 3 * 2 + 4 * 1 = 10.
        data.I = centroidal * (mass / data.mass) + mass * offsetTerm;
    } else {
        // Fixtures without mass, such as triggers alone, give no distribution to scale. The body
        // becomes a point mass at its origin, and zero inertia means torques do not turn it.
        data.center.SetZero();
        data.I = 0;
    }
    data.mass = mass;
    if (body.IsFixedRotation()) data.I = 0;
    body.SetMassData(&data);
}

// Creates the b2Body the first time and afterwards changes it in place, so its velocity, fixtures
// and the pointers held by member entries survive a property change.
void Box2DWorld::RebuildBody(Body2DEntry& entry) {
    Rigidbody2D& rb = *entry.rigidbody;
    entry.dirty = false;
    const Transform& t = rb.transform();
    b2BodyType type = rb.bodyType() == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                      : rb.bodyType() == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                     : b2_staticBody;
    if (!entry.body) {
        b2BodyDef def;
        def.type = type;
        def.position = Xy(t.position());
        def.angle = AngleOf(t);
        def.userData.pointer = reinterpret_cast<uintptr_t>(&entry);
        entry.body = world_->CreateBody(&def);
        entry.syncedAngle = def.angle;
    } else if (entry.body->GetType() != type) {
        entry.body->SetType(type);
    }
    b2Body& body = *entry.body;
    body.SetGravityScale(rb.gravityScale());
    body.SetLinearDamping(rb.drag());
    body.SetAngularDamping(rb.angularDrag());
    body.SetFixedRotation(rb.freezeRotation());
    if (body.IsEnabled() != rb.simulated()) body.SetEnabled(rb.simulated());
    // Comes after SetType and SetFixedRotation, since both can reset the mass data.
    ApplyMass(entry);
    entry.version = t.WorldVersion();
}

// Starts from nothing and picks one of three homes: the rigid body's b2Body, the shared ground, or
// a static body of its own once it has moved. A disabled collider ends with no body and no
// fixtures, and the sync loop in Prepare passes over it.
void Box2DWorld::Rebuild(Collider2DEntry& entry) {
    RemoveFixtures(entry);
    entry.dirty = false;
    Collider2D& c = *entry.collider;
    if (!c.IsActiveAndEnabled()) return;
    const Transform& t = c.transform();
    Rigidbody2D* rb = c.attachedRigidbody();
    if (rb && rb->entry) {
        // The fixtures are placed relative to the b2Body, so it must exist and be up to date
        // first.
        if (!rb->entry->body || rb->entry->dirty) RebuildBody(*rb->entry);
        entry.body = rb->entry->body;
        entry.member = rb->entry;
        rb->entry->members.push_back(&entry);
    } else if (!entry.moved) {
        entry.body = ground_;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = Xy(t.position());
        def.angle = AngleOf(t);
        entry.body = world_->CreateBody(&def);
        entry.ownsBody = true;
    }
    BuildFixtures(entry);
    // Each fixture with density made Box2D recompute the mass, which overwrote the one set before.
    if (entry.member) ApplyMass(*entry.member);
    // SyncCollider compares later placements with this one to tell a member that moved within its
    // body from one carried along by it.
    PlacementIn(c, *entry.body, entry.builtPosition, entry.builtAngle);
    entry.builtScale = t.lossyScale();
    entry.version = t.WorldVersion();
}

void Box2DWorld::RebuildJoint(Joint2DEntry& entry) {
    if (entry.made) {
        world_->DestroyJoint(entry.made);
        entry.made = nullptr;
    }
    entry.dirty = false;
    Joint2D& joint = *entry.joint;
    if (!joint.IsActiveAndEnabled()) return;
    Rigidbody2D* own = joint.attachedRigidbody();
    Rigidbody2D* other = joint.connectedBody();
    b2Body* a = own && own->entry ? own->entry->body : nullptr;
    // No connected body means the joint holds to the world through the ground body. A connected
    // body that is not in the world gives null instead, so the joint is not pinned to the ground
    // by mistake.
    b2Body* b = other ? (other->entry ? other->entry->body : nullptr) : ground_;
    if (!a || !b || a == b) {
        entry.dirty = a != b;  // tried again until both ends are in the world
        return;
    }
    Vector3 anchor = joint.transform().TransformPoint(Vector3(joint.anchor().x, joint.anchor().y, 0));
    b2Vec2 worldA = Xy(anchor);
    b2Vec2 worldB;
    if (joint.autoConfigureConnectedAnchor()) {
        // Both ends start at the same world point, and the matching local anchor is written back
        // to the component. Otherwise the connected anchor is read in the other body's space, or
        // as a world point when there is none.
        worldB = worldA;
        Vector3 local = other ? other->transform().InverseTransformPoint(anchor) : anchor;
        joint.SetConnectedAnchor({local.x, local.y});
    } else {
        Vector2 c = joint.connectedAnchor();
        worldB = other ? Xy(other->transform().TransformPoint(Vector3(c.x, c.y, 0))) : b2Vec2(c.x, c.y);
    }
    b2JointUserData data;
    data.pointer = reinterpret_cast<uintptr_t>(&entry);
    if (auto* hinge = dynamic_cast<HingeJoint2D*>(&joint)) {
        b2RevoluteJointDef def;
        def.bodyA = a;
        def.bodyB = b;
        def.localAnchorA = a->GetLocalPoint(worldA);
        def.localAnchorB = b->GetLocalPoint(worldB);
        // Makes the present pose the zero of the limits. With a at 10 and b at 40 degrees the
        // reference is 30, so limits of -20 to 20 let b range from 20 to 60 while a stays put.
        def.referenceAngle = b->GetAngle() - a->GetAngle();
        def.enableLimit = hinge->useLimits();
        def.lowerAngle = hinge->lowerAngle() * Mathf::Deg2Rad;
        def.upperAngle = hinge->upperAngle() * Mathf::Deg2Rad;
        def.collideConnected = joint.enableCollision();
        def.userData = data;
        entry.made = world_->CreateJoint(&def);
    } else if (auto* rope = dynamic_cast<DistanceJoint2D*>(&joint)) {
        float length = rope->autoConfigureDistance() ? b2Distance(worldA, worldB) : rope->distance();
        if (rope->autoConfigureDistance()) rope->SetDistance(length);
        b2DistanceJointDef def;
        def.bodyA = a;
        def.bodyB = b;
        def.localAnchorA = a->GetLocalPoint(worldA);
        def.localAnchorB = b->GetLocalPoint(worldB);
        def.length = std::max(length, b2_linearSlop);
        // With distance 3, a maximum-only rope may be anywhere from 0 to 3 long, while the
        // ordinary joint is held at exactly 3.
        def.minLength = rope->maxDistanceOnly() ? 0.0f : def.length;
        def.maxLength = def.length;
        def.collideConnected = joint.enableCollision();
        def.userData = data;
        entry.made = world_->CreateJoint(&def);
    }
    entry.dirty = false;
}

// ---- keeping up with transforms ----

void Box2DWorld::SyncCollider(Collider2DEntry& entry) {
    const Transform& t = *entry.transform;
    uint32_t version = t.WorldVersion();
    if (version == entry.version) return;
    entry.version = version;
    bool underBody = entry.collider->attachedRigidbody() != nullptr;
    if (!SameScale(t.lossyScale(), entry.builtScale) || underBody != (entry.member != nullptr)) {
        Rebuild(entry);
        return;
    }
    if (entry.body == ground_) {
        // Set before Rebuild, which reads it to choose a body of its own over the ground. Later
        // moves then cost one SetTransform instead of new fixtures.
        entry.moved = true;
        Rebuild(entry);
        return;
    }
    if (entry.ownsBody) {
        entry.body->SetTransform(Xy(t.position()), AngleOf(t));
        return;
    }
    // A member moved with its body unless its place in the body changed.
    b2Vec2 position;
    float angle;
    PlacementIn(*entry.collider, *entry.body, position, angle);
    // The first threshold is squared: 1e-10 stands for a shift of 1e-5 units. Smaller differences
    // are taken as rounding from the trip through the body's frame.
    if ((position - entry.builtPosition).LengthSquared() > 1e-10f || std::fabs(angle - entry.builtAngle) > 1e-5f) Rebuild(entry);
}

void Box2DWorld::SyncBody(Body2DEntry& entry) {
    const Transform& t = entry.rigidbody->transform();
    uint32_t version = t.WorldVersion();
    if (version == entry.version) return;
    entry.version = version;
    // A transform write teleports the body; its velocity stays.
    entry.syncedAngle = AngleOf(t);
    entry.body->SetTransform(Xy(t.position()), entry.syncedAngle);
    entry.body->SetAwake(true);
}

// Brings the Box2D world up to date with the scene; Step calls it, and so does LiveBody when
// changes are pending.
void Box2DWorld::Prepare() {
    RenewIfEmptied();
    // Building can mark further entries, so it repeats, but at most four times. What is left keeps
    // anyDirty_ set and waits for the next call.
    for (int round = 0; anyDirty_ && round < 4; ++round) {
        anyDirty_ = false;
        for (auto& b : bodies_) {
            if (b->dirty) RebuildBody(*b);
        }
        // The set is emptied first, so that entries marked during the loop go into a fresh one and
        // do not disturb the iteration.
        auto dirty = std::move(dirty_);
        dirty_.clear();
        for (Collider2DEntry* e : dirty) {
            if (e->collider && e->dirty) Rebuild(*e);
        }
    }
    // Bodies come before colliders: SyncCollider measures members against the body's transform,
    // and a stale one would make all colliders of a moved body look displaced and be rebuilt.
    for (auto& b : bodies_) {
        if (b->body) SyncBody(*b);
    }
    for (size_t i = 0; i < colliders_.size(); ++i) {
        if (colliders_[i].body) SyncCollider(colliders_[i]);
    }
    // Joints last: they need the bodies (and their mass) of both ends.
    for (auto& j : joints_) {
        if (j->dirty) RebuildJoint(*j);
    }
}

void Box2DWorld::WriteBack(Body2DEntry& entry) {
    Transform& t = entry.rigidbody->transform();
    b2Vec2 p = entry.body->GetPosition();
    Vector3 current = t.position();
    // Box2D knows nothing of depth, so the transform keeps its z. An equal position is not
    // written, which spares a version change.
    if (current.x != p.x || current.y != p.y) t.SetPosition({p.x, p.y, current.z});
    // The transform's angle is dear to read back; the body's is compared with the one they
    // last agreed on (every transform write since has gone into the body).
    float angle = entry.body->GetAngle();
    if (angle != entry.syncedAngle) {
        entry.syncedAngle = angle;
        if (std::fabs(angle - AngleOf(t)) > 1e-6f) {
            // Only the z angle belongs to the simulation; the tilt about x and y is kept.
            Vector3 e = t.eulerAngles();
            t.SetRotation(Quaternion::Euler(e.x, e.y, angle * Mathf::Rad2Deg));
        }
    }
    // Taken after the writes above. With the old number, the next SyncBody would see the world's
    // own result as a teleport and wake the body, so it could never fall asleep.
    entry.version = t.WorldVersion();
    for (Collider2DEntry* m : entry.members) m->version = m->transform->WorldVersion();
}

void Box2DWorld::Step(float dt) {
    Prepare();
    Vector2 g = Physics2D::gravity();
    // Gravity is read anew for each step, so a change at run time takes effect without making a
    // new world.
    world_->SetGravity(b2Vec2(g.x, g.y));
    for (auto& b : bodies_) {
        Body2DEntry& e = *b;
        if (!e.body || !e.body->IsEnabled()) continue;
        b2Body& body = *e.body;
        if (e.hasMove || e.hasRotate) {
            e.velocityBeforeMove = body.GetLinearVelocity();
            e.angularBeforeMove = body.GetAngularVelocity();
            // A requested move becomes the velocity that covers it in one step, so the body pushes
            // what it meets on the way: 1 unit at dt 0.02 gives 50 units per second.
            if (e.hasMove) body.SetLinearVelocity((1.0f / dt) * (b2Vec2(e.movePosition.x, e.movePosition.y) - body.GetPosition()));
            // The remainder picks the shorter way round: from 350 to 10 degrees is a turn of +20,
            // not -340.
            if (e.hasRotate) body.SetAngularVelocity(std::remainder(e.moveRotation - body.GetAngle(), 2 * b2_pi) / dt);
            body.SetAwake(true);
        }
        RigidbodyConstraints2D c = e.rigidbody->constraints();
        // Recorded after Prepare, so an outside transform write still moves a body along a frozen
        // axis, and the step then holds it at the new place.
        e.frozenPosition = body.GetPosition();
        const bool freezeX = HasFlag(c, RigidbodyConstraints2D::FreezePositionX);
        const bool freezeY = HasFlag(c, RigidbodyConstraints2D::FreezePositionY);
        // Setting a velocity wakes the body, so a body without frozen axes is left alone and
        // may fall asleep once it rests.
        if (freezeX || freezeY) {
            b2Vec2 v = body.GetLinearVelocity();
            if (freezeX) v.x = 0;
            if (freezeY) v.y = 0;
            body.SetLinearVelocity(v);
        }
    }
    world_->Step(dt, 8, 3);
    for (auto& b : bodies_) {
        Body2DEntry& e = *b;
        if (!e.body || !e.body->IsEnabled()) continue;
        b2Body& body = *e.body;
        bool moved = e.hasMove || e.hasRotate;
        if (moved) {
            b2Vec2 p = e.hasMove ? b2Vec2(e.movePosition.x, e.movePosition.y) : body.GetPosition();
            // Contacts may have stopped the body short or deflected it; this puts it exactly on
            // the target.
            body.SetTransform(p, e.hasRotate ? e.moveRotation : body.GetAngle());
            // The velocity used for the move was only a means. A dynamic body gets back the one it
            // had before, and a kinematic body stops, as it would otherwise drift on in the next
            // step.
            if (e.hasMove) body.SetLinearVelocity(body.GetType() == b2_kinematicBody ? b2Vec2(0, 0) : e.velocityBeforeMove);
            if (e.hasRotate) body.SetAngularVelocity(body.GetType() == b2_kinematicBody ? 0 : e.angularBeforeMove);
            e.hasMove = e.hasRotate = false;
        }
        RigidbodyConstraints2D c = e.rigidbody->constraints();
        bool freezeX = HasFlag(c, RigidbodyConstraints2D::FreezePositionX);
        bool freezeY = HasFlag(c, RigidbodyConstraints2D::FreezePositionY);
        // Gravity and contacts can still push a frozen axis during the step, so position and
        // velocity are both reset. This follows the move, so freezing wins: a body frozen in x at
        // 3 and sent to (5, 1) ends at (3, 1).
        if (freezeX || freezeY) {
            b2Vec2 p = body.GetPosition(), v = body.GetLinearVelocity();
            if (freezeX) p.x = e.frozenPosition.x, v.x = 0;
            if (freezeY) p.y = e.frozenPosition.y, v.y = 0;
            body.SetTransform(p, body.GetAngle());
            body.SetLinearVelocity(v);
        }
        // A sleeping body has not moved, so its transform is left alone. A requested move is
        // written back even for a static body.
        if (moved || (body.GetType() != b2_staticBody && body.IsAwake())) WriteBack(e);
    }
}

// May run a whole Prepare, which can destroy and remake fixtures, so fixture pointers taken before
// the call may no longer be valid. The entry is read again afterwards for the same reason.
b2Body* Box2DWorld::LiveBody(const Rigidbody2D& rb) {
    if (!rb.entry) return nullptr;
    if (rb.entry->dirty || !rb.entry->body || anyDirty_) Prepare();
    return rb.entry ? rb.entry->body : nullptr;
}

}  // namespace mavo
