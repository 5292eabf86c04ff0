// Contacts of the 2D world: Box2D's begin and end callbacks counted per pair of colliders,
// and the enter and exit messages sent once the step is over.

#include <algorithm>

#include "platform/engine/scene_object.h"
#include "platform/physics/box2d_world.h"

namespace mavo {

// Counts touching fixture pairs per pair of colliders, since one collider may have several
// fixtures. Two overlapping fixture pairs take the count 1, 2, then 1, 0 as they part.
// DeliverContacts compares the final count with what was already announced, so the steps between
// send nothing.
void Box2DWorld::CountContact(b2Contact* contact, int delta) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b || a == b) return;
    // Ordering by address gives (a, b) and (b, a) the same entry.
    PairKey key{std::min<const Collider2D*>(a, b), std::max<const Collider2D*>(a, b)};
    // Only a begun contact can end; its pair holds both colliders alive.
    if (delta < 0 && !pairs_.count(key)) return;
    Pair& pair = pairs_[key];
    if (!pair.a) {
        // The pair's a is fixture A's collider from its first contact. Later contacts may name the
        // two the other way round.
        pair.a = Ref<Collider2D>(a);
        pair.b = Ref<Collider2D>(b);
        pair.began = ++pairsBegun_;
    }
    pair.count += delta;
    pair.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    changed_.insert(key);
    if (delta > 0 && pair.count == 1 && !pair.delivered && !pair.trigger) {
        // Record how the two met for the enter messages, before the solver separates them.
        b2WorldManifold world;
        contact->GetWorldManifold(&world);
        b2Body* bodyA = contact->GetFixtureA()->GetBody();
        b2Body* bodyB = contact->GetFixtureB()->GetBody();
        b2Vec2 relative = bodyA->GetLinearVelocity() - bodyB->GetLinearVelocity();
        // Decides which record belongs to pair.a, as a contact that starts the count again may
        // list the colliders in reverse.
        bool aFirst = pair.a.Get() == a;
        auto record = [&](Collider2D* self, Collider2D* other, b2Vec2 rel, float normalSign) {
            auto c = Make<Collision2D>();
            c->collider = Handle<Collider2D>(other);
            c->otherCollider = Handle<Collider2D>(self);
            c->relativeVelocity = {rel.x, rel.y};
            for (int i = 0; i < contact->GetManifold()->pointCount; ++i) {
                c->contacts.push_back({{world.points[i].x, world.points[i].y}, {world.normal.x * normalSign, world.normal.y * normalSign}});
            }
            return c;
        };
        // The manifold's normal points from A to B.
        Ref<Collision2D> forA = record(a, b, relative, -1);
        Ref<Collision2D> forB = record(b, a, -relative, 1);
        pair.forA = aFirst ? forA : forB;
        pair.forB = aFirst ? forB : forA;
    }
}

void Box2DWorld::BeginContact(b2Contact* contact) { CountContact(contact, 1); }
void Box2DWorld::EndContact(b2Contact* contact) { CountContact(contact, -1); }

// Brings the pairs up to date and collects the messages first, then sends them. Handlers run when
// no iterator into pairs_ is in use, so they may cause contacts to begin or end.
void Box2DWorld::DeliverContacts() {
    if (changed_.empty()) return;
    struct Message {
        Handle<Collider2D> receiver;
        Ref<Collider2D> other;
        bool trigger;
        bool enter;
        Ref<Collision2D> collision;
    };
    std::vector<Message> batch;
    std::vector<std::map<PairKey, Pair>::iterator> changed;
    for (const PairKey& key : changed_) {
        if (auto it = pairs_.find(key); it != pairs_.end()) changed.push_back(it);
    }
    changed_.clear();
    // Keys are made of addresses, whose order can differ between runs; sorting by began sends
    // messages in the order the pairs first met.
    std::ranges::sort(changed, {}, [](const auto& it) { return it->second.began; });
    for (auto it : changed) {
        Pair& p = it->second;
        bool touching = p.count > 0;
        // A pair that parted and met again since the last delivery is touching and already
        // delivered, so it sends neither exit nor enter.
        if (touching && !p.delivered) {
            p.delivered = true;
            batch.push_back({Handle<Collider2D>(p.a.Get()), p.b, p.trigger, true, p.forA});
            batch.push_back({Handle<Collider2D>(p.b.Get()), p.a, p.trigger, true, p.forB});
            p.forA.Reset();
            p.forB.Reset();
        } else if (!touching) {
            // A pair that met and parted between two deliveries was not announced, so it is erased
            // without an exit.
            if (p.delivered) {
                auto exitRecord = [](Collider2D* self, Collider2D* other) {
                    auto c = Make<Collision2D>();
                    c->collider = Handle<Collider2D>(other);
                    c->otherCollider = Handle<Collider2D>(self);
                    return c;
                };
                batch.push_back({Handle<Collider2D>(p.a.Get()), p.b, p.trigger, false, p.trigger ? nullptr : exitRecord(p.a.Get(), p.b.Get())});
                batch.push_back({Handle<Collider2D>(p.b.Get()), p.a, p.trigger, false, p.trigger ? nullptr : exitRecord(p.b.Get(), p.a.Get())});
            }
            pairs_.erase(it);
        }
    }
    for (auto& m : batch) {
        // Resolved just before sending, because an earlier handler in this batch may have
        // destroyed the receiver.
        Collider2D* receiver = m.receiver.Get();
        if (!receiver) continue;
        SceneObject* object = receiver->SceneObjectOrNull();
        if (!object) continue;
        const char* name = m.trigger ? (m.enter ? "OnTriggerEnter2D" : "OnTriggerExit2D")
                                     : (m.enter ? "OnCollisionEnter2D" : "OnCollisionExit2D");
        Value arg = m.trigger ? Value(m.other) : Value(m.collision);
        // Keeps the object alive through its own handler; its address is compared again below.
        Ref<SceneObject> keep(object);
        object->SendMessage(name, std::span<const Value>(&arg, 1));
        if (Rigidbody2D* rb = receiver->attachedRigidbody()) {
            // A collider on a different object from its body reports to both; when they are the
            // same object, it gets one message.
            if (SceneObject* bodyObject = rb->SceneObjectOrNull(); bodyObject && bodyObject != object) {
                bodyObject->SendMessage(name, std::span<const Value>(&arg, 1));
            }
        }
    }
}

}  // namespace mavo
