// The Lua host's classes as scripts see them.

#include "lua_host/types.h"

#include "lua_host/lua_facade.h"
#include "lua_host/random_double.h"
#include "platform/script/types.h"

namespace mavo {

void RegisterLuaHostTypes(Types& types) {
    using Notify1 = void (*)(const std::string&);
    using Notify2 = void (*)(const std::string&, const Value&);
    using Notify3 = void (*)(const std::string&, const Value&, const std::string&);
    // `SendFromScripts` is overloaded, so each cast picks the one to bind. Each `Names` call gives
    // the parameter names of the overload registered just before it, so the pairs must stay
    // together.
    types.Statics("LuaFacade")
        .StaticField("fnNotification", &LuaFacade::fnNotification)
        .Static("SendNotification", static_cast<Notify1>(&LuaFacade::SendFromScripts))
        .Names({"name"})
        .Static("SendNotification", static_cast<Notify2>(&LuaFacade::SendFromScripts))
        .Names({"name", "body"})
        .Static("SendNotification", static_cast<Notify3>(&LuaFacade::SendFromScripts))
        .Names({"name", "body", "type"});

    // Scripts can build the generator with or without a seed. Writing `seed` restarts the sequence
    // from that state.
    types.Class<RandomDouble>("RandomDouble")
        .Constructor<>()
        .Constructor<int64_t>()
        .Property("seed", &RandomDouble::seed, &RandomDouble::SetSeed)
        .Method("Double", static_cast<double (RandomDouble::*)()>(&RandomDouble::Double))
        .Method("Double", static_cast<double (RandomDouble::*)(double, double)>(&RandomDouble::Double))
        .Method("Int", &RandomDouble::Int);
    // The flat functions work on the same `RandomDouble` class, so a generator from `create2`
    // shares its state with the methods bound above.
    LuaMainRandomWrap::Register(types);
}

}  // namespace mavo
