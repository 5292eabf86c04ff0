// Notices the scripts send to their own callback through `LuaFacade.SendNotification`: the
// call reaches the callback with what was sent, and a failure in it comes back to the sender.

#include <gtest/gtest.h>

#include "harness.h"

namespace mavo::testing {
namespace {

TEST(ScriptNotices, AFailingHandlerFailsTheScriptThatSent) {
    Harness game({"sample/base"});
    ASSERT_TRUE(FramesUntilStartedUp(game));
    game.Lua(R"lua(
        local heard
        Base.OnNotice("PROBE_NOTICE", function(body, kind) heard = tostring(body) .. "/" .. tostring(kind) end)
        Base.OnNotice("PROBE_FAILING", function() error("the handler failed") end)

        LuaFacade.SendNotification("PROBE_NOTICE", 5, "kind")
        assert(heard == "5/kind", tostring(heard))
        local sent, why = pcall(LuaFacade.SendNotification, "PROBE_FAILING")
        assert(not sent, "the failure reached the sender")
        assert(tostring(why):find("the handler failed", 1, true), tostring(why))

        -- Without a callback nothing is sent and nothing fails.
        local callback = LuaFacade.fnNotification
        LuaFacade.fnNotification = nil
        assert(pcall(LuaFacade.SendNotification, "PROBE_FAILING", 1, "kind"))
        LuaFacade.fnNotification = callback
    )lua");
}

}  // namespace
}  // namespace mavo::testing
