// Contacts of the 3D world: touching pairs found after each step, compared with those of the
// step before, and the enter and exit messages they give.

#include <algorithm>

#include "platform/engine/scene_object.h"
#include "platform/physics/bullet_world.h"

namespace mavo {

// The map is ordered by address, which changes between runs, so the picked pairs are sorted by
// when they began and messages come out in a repeatable order. The result holds map iterators,
// which stay valid while other pairs are erased; DropPairsOf depends on that.
template <class Pick>
std::vector<std::map<BulletWorld::PairKey, BulletWorld::PairState>::iterator> BulletWorld::PairsInOrder(Pick pick) {
    std::vector<std::map<PairKey, PairState>::iterator> picked;
    for (auto it = touching_.begin(); it != touching_.end(); ++it) {
        if (pick(it->first)) picked.push_back(it);
    }
    std::ranges::sort(picked, {}, [](const auto& it) { return it->second.began; });
    return picked;
}

// Builds the set of pairs touching now, queues an enter for each that was not in touching_ and an
// exit for each that has gone, then replaces touching_. Nothing is sent here; DeliverContacts does
// that.
void BulletWorld::CollectContacts() {
    std::map<PairKey, PairState> now;
    int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        // Bullet keeps a manifold while the bounds of two objects overlap, even if the shapes do
        // not touch.
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = m->getContactPoint(p);
            // Looked up for each point with that point's own index, so one manifold can yield
            // several pairs of colliders.
            Collider* a = ColliderOf(o0, point.m_index0);
            Collider* b = ColliderOf(o1, point.m_index1);
            if (!a || !b || a == b) continue;
            bool trigger = a->isTrigger() || b->isTrigger();
            // A positive distance is a gap. At 0.005 a solid pair counts as touching, while a
            // trigger pair does not until the gap closes.
            if (point.getDistance() > (trigger ? 0.0f : 0.01f)) continue;
            if (!trigger) {
                // Solid contacts are messages only where a dynamic body takes part.
                auto dynamicSide = [](Collider* c) {
                    ColliderEntry* e = c->entry;
                    return e && e->body && !e->body->rigidbody->isKinematic();
                };
                if (!dynamicSide(a) && !dynamicSide(b)) continue;
            }
            // Ordering the two addresses gives one key whichever side Bullet lists first.
            PairKey key{std::min<const Collider*>(a, b), std::max<const Collider*>(a, b)};
            // The first point that qualifies settles the pair, so an enter message carries a
            // single contact point.
            if (now.count(key)) continue;
            auto before = touching_.find(key);
            bool touched = before != touching_.end();
            // Its sides keep the order the pair first met in, which a run repeats.
            PairState state = touched ? before->second : PairState{Handle<Collider>(a), Handle<Collider>(b), trigger, ++pairsBegun_};
            // Refreshed on each step: a collider switched to or from trigger while touching gives
            // no new enter, but its exit is of the latest kind.
            state.trigger = trigger;
            now[key] = state;
            if (touched) continue;
            // A new pair: both sides hear of it.
            if (trigger) {
                messages_.push_back({Handle<Collider>(a), Ref<Collider>(b), true, true, nullptr});
                messages_.push_back({Handle<Collider>(b), Ref<Collider>(a), true, true, nullptr});
                continue;
            }
            btVector3 va = o0->getInterpolationLinearVelocity();
            btVector3 vb = o1->getInterpolationLinearVelocity();
            // Rigid bodies report their actual velocity; the interpolation velocity serves for
            // other collision objects.
            if (auto* body0 = btRigidBody::upcast(o0)) va = body0->getLinearVelocity();
            if (auto* body1 = btRigidBody::upcast(o1)) vb = body1->getLinearVelocity();
            ContactPoint contact{FromBt(point.getPositionWorldOnB()), FromBt(point.m_normalWorldOnB), point.getDistance()};
            auto side = [&](Collider* self, Collider* other, Vector3 relative, Vector3 normal) {
                auto c = Make<Collision>();
                c->collider = Handle<Collider>(other);
                c->thisCollider = Handle<Collider>(self);
                c->relativeVelocity = relative;
                c->contacts.push_back({contact.point, normal, contact.separation});
                messages_.push_back({Handle<Collider>(self), Ref<Collider>(other), false, true, c});
            };
            // Bullet's normal points from the second object towards the first, so the second side
            // gets it negated. The relative velocity is mirrored in the same way, so each side
            // sees the contact from its own view.
            side(a, b, FromBt(va - vb), contact.normal);
            side(b, a, FromBt(vb - va), -contact.normal);
        }
    }
    // Has to run before touching_ is replaced, as the ended pairs exist only there.
    for (auto it : PairsInOrder([&](const PairKey& key) { return !now.count(key); })) {
        const PairState& state = it->second;
        Collider* a = state.a.GetEvenDestroyed();
        Collider* b = state.b.GetEvenDestroyed();
        if (!a || !b) continue;
        for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
            Ref<Collision> c;
            // An exit names the two colliders but has no contact points or velocity. Trigger
            // messages carry no Collision at all.
            if (!state.trigger) {
                c = Make<Collision>();
                c->collider = Handle<Collider>(other);
                c->thisCollider = Handle<Collider>(self);
            }
            messages_.push_back({Handle<Collider>(self), Ref<Collider>(other), state.trigger, false, c});
        }
    }
    touching_ = std::move(now);
}

// Forgets all pairs of one collider. Unless quiet, both sides are queued an exit first; with
// quiet, queued messages that name the collider on either side are removed as well.
void BulletWorld::DropPairsOf(const Collider* collider, bool quiet) {
    if (quiet) {
        // Messages still queued for it must not reach it either.
        std::erase_if(messages_, [&](const Message& m) { return m.other.Get() == collider || m.receiver.GetEvenDestroyed() == collider; });
    }
    for (auto it : PairsInOrder([&](const PairKey& key) { return key.a == collider || key.b == collider; })) {
        Collider* a = it->second.a.GetEvenDestroyed();
        Collider* b = it->second.b.GetEvenDestroyed();
        if (a && b && !quiet) {
            for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
                Ref<Collision> c;
                if (!it->second.trigger) {
                    c = Make<Collision>();
                    c->collider = Handle<Collider>(other);
                    c->thisCollider = Handle<Collider>(self);
                }
                messages_.push_back({Handle<Collider>(self), Ref<Collider>(other), it->second.trigger, false, c});
            }
        }
        touching_.erase(it);
    }
}

void BulletWorld::DeliverContacts() {
    if (messages_.empty()) return;
    // Handlers may cause new messages to be queued. Taking the batch out first keeps this loop's
    // iterators valid and leaves the new ones for the next delivery.
    auto batch = std::move(messages_);
    messages_.clear();
    for (auto& m : batch) {
        Collider* receiver = m.receiver.Get();
        // An earlier handler in the same batch may have destroyed the receiver, so it is resolved
        // only now.
        if (!receiver) continue;
        SceneObject* object = receiver->SceneObjectOrNull();
        if (!object) continue;
        const char* name = m.trigger ? (m.enter ? "OnTriggerEnter" : "OnTriggerExit")
                                     : (m.enter ? "OnCollisionEnter" : "OnCollisionExit");
        Value arg = m.trigger ? Value(m.other) : Value(m.collision);
        // Holds a reference so that the object stays alive through its own handler.
        Ref<SceneObject> keep(object);
        object->SendMessage(name, std::span<const Value>(&arg, 1));
        // The body's object hears of its colliders' contacts too.
        if (Rigidbody* rb = receiver->attachedRigidbody()) {
            // Skipped when collider and body share an object, which would otherwise get the same
            // message twice.
            if (SceneObject* bodyObject = rb->SceneObjectOrNull(); bodyObject && bodyObject != object) {
                bodyObject->SendMessage(name, std::span<const Value>(&arg, 1));
            }
        }
    }
}

}  // namespace mavo
