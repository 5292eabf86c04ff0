// The real mavo and mavo-pack against a resource server on 127.0.0.1: install, release,
// update, the verdicts with their dialogs, the faults of a download and kills at many points
// (tests/update/update_e2e.py does the steps and says what each found), and damaged copies in
// the download cache with what killed runs leave beside them, lists that misstate a size and a release that only empties a file.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "scratch.h"

namespace {

/// Runs the steps of update_e2e.py (all of its default ones when `steps` is empty).
void RunSteps(const std::string& name, const std::string& steps) {
    const char* source = std::getenv("MAVO_SOURCE_DIR");
    const char* binary = std::getenv("MAVO_BINARY_DIR");
    ASSERT_TRUE(source && binary);
    std::filesystem::path work = mavo::testing::ProcessScratch() / name;
    std::string command = std::string("/usr/bin/python3 ") + source + "/tests/update/update_e2e.py " + binary + " " +
                          source + " " + work.string() + " " + steps;
    int status = std::system(command.c_str());
    std::filesystem::remove_all(work);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the checks above";
}

TEST(EndToEnd, UpdatesAgainstALoopbackServerSurviveFaultsAndKills) { RunSteps("update-e2e", ""); }

TEST(EndToEnd, DamagedCacheCopiesAreFetchedAgainAndStaleTemporariesGo) { RunSteps("update-damage", "damage"); }

TEST(EndToEnd, SizesInTheListNeitherCondemnAGoodCopyNorHideAnEmptiedFile) { RunSteps("update-sizes", "sizes"); }

}  // namespace
