// The script reference lists every kind of table, with the types of what functions take and give.

#include <gtest/gtest.h>

#include <string>

#include "app/script_reference.h"

namespace mavo::testing {
namespace {

TEST(ScriptReference, ListsClassesBoundOnFirstUseAndEveryKind) {
    const std::string page = app::BoundTypesReference();
    // Lazily bound classes have no Lua table until a script first touches them; the page
    // comes from the tables, so it lists them all the same.
    for (const char* heading : {"### Engine.MeshRenderer\n\nclass, bound on first use; derives from `Engine.Renderer`.",
                                "### Engine.SceneObject\n", "### Engine.Vector3\n\nvalue record",
                                "### Engine.CameraClearFlags\n\nenumeration", "## Globals\n"}) {
        EXPECT_NE(page.find(heading), std::string::npos) << heading;
    }
}

}  // namespace
}  // namespace mavo::testing
