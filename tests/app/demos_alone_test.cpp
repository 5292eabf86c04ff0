// Every demo of the sample, run alone through the real mavo as `--set demo=NAME` runs it: it
// sets up what it needs (the town, its light and camera), reaches its picture, says so, and
// logs no error on the way.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"
#include "packer.h"
#include "platform/content/image_data.h"
#include "platform/runtime/files.h"

namespace mavo::testing {
namespace {

namespace fs = std::filesystem;

struct Demo {
    const char* name;
    // Error lines its content causes on purpose.
    std::vector<std::string> expectedErrors;
};

// The word filter reports its memory on the error channel by design.
const Demo kDemos[] = {
    {"avatar", {}},       {"battle", {}},      {"battle_moves", {}}, {"battle_show", {}},
    {"characters", {}},   {"effects", {}},     {"hello", {}},        {"puzzle", {}},
    {"render", {}},       {"scenes", {}},      {"skill_preview", {}}, {"story", {}},
    {"story_anim", {}},   {"tips", {}},        {"tools", {"Debug gc StringFilterLogic"}},
    {"ui_controls", {}},  {"ui_lists", {}},    {"ui_media", {}},     {"update", {}},
};

fs::path DemosFolder() { return SourceRoot() / "sample/game/Lua/demos"; }

// A new demo joins the table, so that it is run alone too.
TEST(DemosAlone, TheTableListsEveryDemo) {
    std::set<std::string> listed, found;
    for (const Demo& demo : kDemos) listed.insert(demo.name);
    for (const auto& entry : fs::directory_iterator(DemosFolder())) {
        if (entry.path().extension() == ".lua") found.insert(entry.path().stem().string());
    }
    EXPECT_EQ(listed, found);
}

class DemoAlone : public ::testing::TestWithParam<Demo> {};

// How much of the picture is not the colour most of it has.
double ShareAwayFromTheCommonest(const ImageData& image) {
    std::map<uint32_t, int> counts;
    const Bytes& p = image.pixels();
    for (size_t i = 0; i + 3 < p.size(); i += 4) {
        // Near colours count as one, so that a gradient of the clear colour is still "empty".
        counts[(p[i] >> 4) << 8 | (p[i + 1] >> 4) << 4 | (p[i + 2] >> 4)]++;
    }
    int most = 0;
    for (const auto& [colour, count] : counts) most = std::max(most, count);
    const double total = static_cast<double>(image.width()) * image.height();
    return total > 0 ? 1.0 - most / total : 0.0;
}

TEST_P(DemoAlone, ReachesItsPictureWithNoError) {
    const Demo& demo = GetParam();
    fs::path folder = ScratchFolder(std::string("demo-alone-") + demo.name);
    std::string sources;
    for (const fs::path& source : {SourceRoot() / "sample/base", fs::path(GeneratedMedia()), SourceRoot() / "sample/game"}) {
        sources += " " + source.string();
    }
    std::string packed;
    ASSERT_EQ(RunPacker("package" + sources + " -o " + (folder / "package").string(), &packed), 0) << packed;

    const fs::path shot = folder / "shot.png";
    const fs::path out = folder / "out.log";
    const fs::path err = folder / "err.log";
    const std::string mavo = (fs::path(std::getenv("MAVO_BINARY_DIR")) / "bin" / "mavo").string();
    // An upright phone's shape at half size keeps the drawing cheap; the frame bound and the
    // time-out end a demo that never gets there.
    const std::string command = "timeout 280 " + mavo + " --package " + (folder / "package").string() + " --data " +
                                (folder / "data").string() + " --headless --frames 9000 --step 0.033" +
                                " --set window.width=360 --set window.height=640 --set demo=" + demo.name +
                                " --set demoShot=" + shot.string() + " >" + out.string() + " 2>" + err.string();
    int status = std::system(command.c_str());
    const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const std::string output = files::ReadText(out).value_or("");
    const std::string errors = files::ReadText(err).value_or("");

    EXPECT_EQ(exitCode, 0) << output << errors;
    EXPECT_NE(output.find(std::string("demo: ") + demo.name + " shown"), std::string::npos) << output << errors;
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("[error]", 0) != 0 && line.rfind("[exception]", 0) != 0) continue;
        const bool expected = std::any_of(demo.expectedErrors.begin(), demo.expectedErrors.end(),
                                          [&](const std::string& known) { return line.find(known) != std::string::npos; });
        EXPECT_TRUE(expected) << line;
    }
    auto bytes = files::Read(shot);
    ASSERT_TRUE(bytes) << "no picture was saved\n" << errors;
    Ref<ImageData> image = DecodeImage(*bytes, shot.string());
    // A blank screen, or the clear colour alone, is not the demo's picture.
    EXPECT_GT(ShareAwayFromTheCommonest(*image), 0.01) << shot;
}

INSTANTIATE_TEST_SUITE_P(EveryDemo, DemoAlone, ::testing::ValuesIn(kDemos),
                         [](const ::testing::TestParamInfo<Demo>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mavo::testing
