// The start-up texts read from "localGameConfig.txt", the hot-update copy first.

#include <chrono>
#include <thread>

#include "config/local_game_config.h"
#include "config_fixture.h"
#include "core/game_vars.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/routine.h"

namespace mavo::test {

namespace {

// Points the two search folders at scratch directories, so a test chooses which copies of the file
// exist.
class LocalGameConfigTest : public ConfigTest {
protected:
    LocalGameConfigTest() {
        root = ScratchFolder("local-config");
        fs::create_directories(root / "cache");
        fs::create_directories(root / "package");
        // A path made with the / operator has no slash at its end when turned into a string, so
        // one is added by hand.
        GameVars::localCacheAssetPath = (root / "cache").string() + "/";
        GameVars::streamingAssetUrl = (root / "package").string() + "/";
    }
    // These variables are static and would otherwise keep this test's folders for the next one.
    ~LocalGameConfigTest() override { GameVars::Reset(); }

    /// Reads the file as the start-up does: the component on an object, its routine awaited.
    LocalGameConfig& Read() {
        // The member keeps the component's object alive after the return. A second Read replaces
        // it, so do not use a reference from an earlier call after that.
        object = Make<SceneObject>("boot");
        LocalGameConfig& config = object->AddComponent<LocalGameConfig>();
        Ref<RoutineState> reading = config.StartRoutine(config.LocalGameConfigJson());
        // The read finishes off the main thread; frames pick up its completion.
        for (int frame = 0; frame < 500 && !reading->IsDone(); ++frame) {
            FrameLoop::Instance().RunFrame(1.0 / 30);
            // Gives the file read real time to finish: 500 frames at 2 ms each wait at least a
            // second before the check below fails.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(reading->IsDone());
        return config;
    }

    fs::path root;
    Ref<SceneObject> object;
};

}  // namespace

TEST_F(LocalGameConfigTest, ThePackagedCopyGivesTextsOfEveryKind) {
    ASSERT_TRUE(files::Replace(root / "package" / "localGameConfig.txt",
                               std::string_view(R"({"loadingUpdateRes": "Updating", "count": 3, "flag": true})")));
    LocalGameConfig& config = Read();
    EXPECT_EQ(config.GetValue("loadingUpdateRes"), "Updating");
    // Values that are not strings are turned into text; a boolean gets a capital letter, so true
    // reads as "True".
    EXPECT_EQ(config.GetValue("count"), "3");
    EXPECT_EQ(config.GetValue("flag"), "True");
    EXPECT_EQ(config.GetValue("absent"), "");
    // A lookup that finds nothing is logged as well as answered with an empty text.
    EXPECT_EQ(LogsWith(LogLevel::Info, "LocalGameConfig : key : absent, value "), 1);
    EXPECT_EQ(LocalGameConfig::ins(), &config);
}

TEST_F(LocalGameConfigTest, TheHotUpdateCopyWinsWheneverItExists) {
    ASSERT_TRUE(files::Replace(root / "package" / "localGameConfig.txt", std::string_view(R"({"notReachable": "old"})")));
    ASSERT_TRUE(files::Replace(root / "cache" / "localGameConfig.txt", std::string_view(R"({"notReachable": "new"})")));
    EXPECT_EQ(Read().GetValue("notReachable"), "new");
}

TEST_F(LocalGameConfigTest, AMissingOrMalformedFileLeavesEveryKeyEmpty) {
    EXPECT_EQ(Read().GetValue("notReachable"), "");
    EXPECT_EQ(LogsWith(LogLevel::Error, "LocalGameConfigJson Erro"), 1);

    for (const char* body : {"[1, 2]", "{broken"}) {
        ASSERT_TRUE(files::Replace(root / "package" / "localGameConfig.txt", std::string_view(body)));
        EXPECT_EQ(Read().GetValue("notReachable"), "") << body;
    }
    // The log lines add up over the whole test: one for the absent file, one for JSON that is not
    // an object and one for broken JSON.
    EXPECT_EQ(LogsWith(LogLevel::Error, "LocalGameConfigJson Erro"), 3);
}

}  // namespace mavo::test
