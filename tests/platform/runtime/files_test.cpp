/*
 * Checks which names may be joined to a folder, and how files are read, replaced and removed on
 * the real disk. The fixture gives each of its tests a path where nothing exists yet and clears it
 * afterwards. A full disk is imitated with a process-wide file size limit, so that test must put
 * the old limit back before it ends.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/runtime/files.h"
#include "scratch.h"

namespace mavo {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = mavo::testing::ScratchFolder("files");
        // Leaves the path absent, so Replace has to create the folder itself.
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST(ContainedName, RefusesWhatWouldLeaveItsFolder) {
    // Drive letters and backslashes count on every platform. "a/..", "" and "." stay inside but
    // name the folder itself, so they are refused too.
    for (const char* name : {"../x", "/etc/passwd", "a/../../b", "a/..", "C:\\x", "C:x", "\\\\server\\share",
                             "", ".", "./", "a\\..\\..\\b"}) {
        EXPECT_FALSE(ContainedName::Check(name)) << name;
    }
    // The explicit length keeps the zero byte in the name; a plain literal would end at "a".
    EXPECT_FALSE(ContainedName::Check(std::string_view("a\0b", 3)));
}

TEST(ContainedName, AcceptsRelativeNamesAndNormalisesThem) {
    struct Case {
        const char* name;
        const char* text;
    };
    // Dots within a longer part, as in "..a", are not a step to the parent.
    for (auto c : {Case{"a\\b.txt", "a/b.txt"}, Case{"./a//b/", "a/b"}, Case{"..a/b..", "..a/b.."},
                   Case{"UI/Common.mavo3d", "UI/Common.mavo3d"}}) {
        auto checked = ContainedName::Check(c.name);
        ASSERT_TRUE(checked) << c.name;
        EXPECT_EQ(checked->Text(), c.text);
    }
    EXPECT_EQ(ContainedName::Check("a/b")->Under("/data"), fs::path("/data/a/b"));
}

TEST_F(FilesTest, ReplaceWritesThroughATemporaryAndCreatesTheFolder) {
    fs::path file = folder / "deep" / "er" / "save.txt";
    ASSERT_TRUE(files::Replace(file, "first"));
    ASSERT_TRUE(files::Replace(file, "second"));
    EXPECT_EQ(files::ReadText(file), "second");
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
    ASSERT_TRUE(files::Replace(file, ""));
    EXPECT_EQ(files::Read(file), Bytes());
}

TEST_F(FilesTest, AFailedWriteKeepsTheOldFile) {
    fs::path file = folder / "save.txt";
    ASSERT_TRUE(files::Replace(file, "precious"));
    // The disk "fills up" after 4 KiB: a longer write fails part way.
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Only the soft limit drops; an unprivileged process could not raise a lowered hard limit
    // again.
    rlimit limit{4096, saved.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    std::string big(64 * 1024, 'x');
    // The result is kept and judged after the limit is restored, so that the test's own output is
    // not cut short.
    bool written = files::Replace(file, big);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(written);
    EXPECT_EQ(files::ReadText(file), "precious");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()),
              1);  // no temporary left
}

TEST_F(FilesTest, ReadGivesNullForWhatIsNotAReadableFile) {
    fs::create_directories(folder / "sub");
    EXPECT_FALSE(files::Read(folder / "missing"));
    EXPECT_FALSE(files::Read(folder / "sub"));
    EXPECT_FALSE(files::Exists(folder / "missing"));
    EXPECT_TRUE(files::Exists(folder / "sub"));
    EXPECT_FALSE(files::Remove(folder / "missing"));
}

}  // namespace
}  // namespace mavo
