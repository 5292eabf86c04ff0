// The committed script reference is the page the type tables give today.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/script_reference.h"
#include "platform/runtime/files.h"

namespace mavo::testing {
namespace {

TEST(ScriptReference, CommittedPageMatchesTheTypeTables) {
    const std::filesystem::path committed = std::filesystem::path(std::getenv("MAVO_SOURCE_DIR")) / "docs/script-reference.md";
    const std::string page = app::BoundTypesReference();
    const auto text = files::ReadText(committed);
    ASSERT_TRUE(text) << committed;
    if (*text != page) {
        // Say where the two part, so that a stale page is easy to tell from a broken generator.
        size_t at = 0;
        while (at < page.size() && at < text->size() && page[at] == (*text)[at]) ++at;
        const size_t line = 1 + std::count(page.begin(), page.begin() + static_cast<long>(at), '\n');
        FAIL() << committed << " is out of date from line " << line
               << ": run build/release/bin/mavo-script-reference docs/script-reference.md";
    }
}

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
