/*
 * Records messages as text by giving MessageLog a hand-made entry in the type registry.
 * RegisterMessageLog adds one method per message name, and all of them share one handler that
 * appends the name, plus the other object's name when an argument comes. It has to run before
 * messages are sent to a log.
 */
#include "message_log.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_2d_types.h"
#include "platform/runtime/type_info.h"

namespace mavo::testing {

int MessageLog::Count(const std::string& entry) const {
    return static_cast<int>(std::count(received.begin(), received.end(), entry));
}

namespace {
// Trigger messages are expected to pass the other collider itself, collision messages a record
// holding it. A question mark stands for an argument whose name can't be read.
std::string OtherName(const Value& v) {
    Object* o = v.AsObject();
    if (auto* c = dynamic_cast<Component*>(o)) return c->SceneObjectOrNull() ? c->name() : "?";
    if (auto* c = dynamic_cast<Collision*>(o)) return c->collider.GetEvenDestroyed() ? c->collider.GetEvenDestroyed()->name() : "?";
    if (auto* c = dynamic_cast<Collision2D*>(o)) return c->collider.GetEvenDestroyed() ? c->collider.GetEvenDestroyed()->name() : "?";
    return "?";
}
}  // namespace

void RegisterMessageLog() {
    auto& registry = TypeRegistry::Instance();
    // Fixtures call this before each test, so later calls must leave the first entry alone.
    if (registry.FindByName("Tests.MessageLog")) return;
    TypeInfo& type = registry.Add("Tests.MessageLog", TypeInfo::Kind::Class, &typeid(MessageLog));
    type.isInstance = [](const Object& o) { return dynamic_cast<const MessageLog*>(&o) != nullptr; };
    for (const char* name : {"OnTriggerEnter", "OnTriggerExit", "OnCollisionEnter", "OnCollisionExit", "OnTriggerEnter2D",
                             "OnTriggerExit2D", "OnCollisionEnter2D", "OnCollisionExit2D", "OnMouseDown", "OnMouseUp",
                             "OnMouseUpAsButton"}) {
        auto member = std::make_unique<MemberInfo>();
        member->name = name;
        member->kind = MemberKind::Method;
        member->arity = 1;
        // Mouse messages come without an argument, hence none is required.
        member->required = 0;
        member->invoke = [](const MemberInfo& m, void* self, std::span<const Value> args) -> Value {
            auto* log = dynamic_cast<MessageLog*>(static_cast<Object*>(self));
            log->received.push_back(args.empty() ? m.name : m.name + " " + OtherName(args[0]));
            return {};
        };
        type.AddMember(std::move(member));
    }
}

}  // namespace mavo::testing
