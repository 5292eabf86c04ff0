// The committed docs hold what the code gives today: the script reference, the notices page
// and the record numbers of the content page.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/docs_pages.h"
#include "core/app_facade.h"
#include "core/notices.h"
#include "harness.h"
#include "platform/runtime/files.h"

namespace mavo::testing {
namespace {

TEST(GeneratedDocs, CommittedDocsMatchTheCode) {
    const std::filesystem::path docs = std::filesystem::path(std::getenv("MAVO_SOURCE_DIR")) / "docs";
    for (const auto& doc : app::GeneratedDocs()) {
        const auto text = files::ReadText(docs / doc.file);
        ASSERT_TRUE(text) << doc.file;
        const std::string committed = doc.section.empty() ? *text : app::SectionOf(*text, doc.section);
        if (committed == doc.text) continue;
        // Say where the two part, so that a stale page is easy to tell from a broken generator.
        size_t at = 0;
        while (at < doc.text.size() && at < committed.size() && doc.text[at] == committed[at]) ++at;
        const size_t line = 1 + std::count(doc.text.begin(), doc.text.begin() + static_cast<long>(at), '\n');
        ADD_FAILURE() << "docs/" << doc.file << (doc.section.empty() ? "" : " (" + doc.section + ")")
                      << " is out of date from line " << line << ": run build/release/bin/mavo-docs docs";
    }
}

TEST(GeneratedDocs, ASectionIsReplacedBetweenItsMarksOnly) {
    const std::string page =
        "# Title\n\n<!-- x: written by mavo-docs from the code; edit the code, not this -->\n"
        "old\n<!-- end of x -->\nafter\n";
    EXPECT_EQ(app::SectionOf(page, "x"), "old\n");
    EXPECT_EQ(app::SpliceSection(page, "x", "new\nlines\n"),
              "# Title\n\n<!-- x: written by mavo-docs from the code; edit the code, not this -->\n"
              "new\nlines\n<!-- end of x -->\nafter\n");
    EXPECT_THROW(app::SectionOf(page, "y"), std::runtime_error);
}

// A host sender takes a `Notice`, whose constructor runs only while compiling and looks the
// name up in the table: a name made at run time cannot be passed, and an unknown literal
// does not compile (the type traits cannot see that, so the build is the check).
static_assert(Notice("CHANHE_MAP_TO_MAP_ID").Name() == "CHANHE_MAP_TO_MAP_ID");
static_assert(Notice("updateFinish").Entry().ways & kTaken);

TEST(GeneratedDocs, TheNoticeTableNamesEachNoticeOnceWithItsBodyAndTime) {
    std::vector<std::string_view> names;
    for (const NoticeEntry& notice : AllNotices()) {
        EXPECT_NE(notice.ways, 0) << notice.name;
        EXPECT_FALSE(notice.body.empty()) << notice.name;
        EXPECT_FALSE(notice.when.empty()) << notice.name;
        names.push_back(notice.name);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "a notice is listed twice";
}

// What the host listens for once it has started: each name must be in the table as one the
// host takes, so the page tells the scripts every notice they can send it.
TEST(GeneratedDocs, EveryNoticeTheStartedHostListensForIsInTheTable) {
    Harness game({"sample/base"});
    ASSERT_TRUE(FramesUntilStartedUp(game));
    const std::vector<std::string> observed = AppFacade::instance()->ObservedNames();
    EXPECT_GE(observed.size(), 20u);
    for (const std::string& name : observed) {
        const auto notices = AllNotices();
        auto entry = std::find_if(notices.begin(), notices.end(),
                                  [&](const NoticeEntry& n) { return n.name == name; });
        if (entry == notices.end()) {
            ADD_FAILURE() << "the host listens for \"" << name << "\", which the notice table lacks";
        } else {
            EXPECT_TRUE(entry->ways & kTaken) << name << " is listened for but not marked as taken";
        }
    }
}

}  // namespace
}  // namespace mavo::testing
