/*
 * Checks what outlives a change: objects across scene loads, preferences across closing and
 * reopening their file, and keys and touches from one frame to the next. Scene loads go through a
 * provider installed by the test, which builds a scene's content in code and can refuse a name.
 * Input events are fed in first and become visible after the next frame, so each check follows a
 * step of the loop.
 */
#include <filesystem>

#include "engine_fixture.h"
#include "platform/engine/preferences.h"
#include "scratch.h"

namespace mavo::testing {
namespace {

// Returning false means there is no such scene; any other name gets one root object named after
// it, so "Town" yields "Town-root".
void InstallProvider() {
    SceneManager::SetProvider([](const std::string& name, Scene&) {
        if (name == "Missing") return false;
        SceneObject::Create(name + "-root");
        return true;
    });
}

TEST_F(EngineTest, SingleLoadReplacesScenesAndPersistentObjectsSurvive) {
    InstallProvider();
    auto kept = SceneObject::Create("kept");
    SceneManager::DontDestroyOnLoad(*kept);
    // The returned reference is dropped at once and only the handle remains, which does not keep
    // the object alive.
    Handle<SceneObject> old(SceneObject::Create("old").Get());
    SceneManager::LoadScene("Town");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Town");
    EXPECT_FALSE(old);
    EXPECT_FALSE(kept->IsDestroyed());
    EXPECT_NE(SceneObject::Find("Town-root"), nullptr);
    EXPECT_NE(SceneObject::Find("kept"), nullptr);

    SceneManager::LoadScene("Field", LoadSceneMode::Additive);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    // An additive load leaves the active scene as it was; the single load that follows replaces
    // both.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Town");
    SceneManager::LoadScene("Empty");
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneObject::Find("Town-root"), nullptr);
    EXPECT_THROW(SceneManager::LoadScene("Missing"), ArgumentError);
}

TEST_F(EngineTest, AsyncLoadCompletesOnALaterFrame) {
    InstallProvider();
    auto op = SceneManager::LoadSceneAsync("Town");
    EXPECT_FALSE(op->IsDone());
    Frames(1);
    // The load needs two frames, so it is still pending after the first.
    EXPECT_FALSE(op->IsDone());
    Frames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Town");
    auto missing = SceneManager::LoadSceneAsync("Missing");
    Frames(2);
    EXPECT_TRUE(missing->IsDone());
    // A failed asynchronous load still finishes and carries its error, where the direct call
    // throws.
    EXPECT_FALSE(missing->Error().empty());
}

TEST_F(EngineTest, PreferencesSurviveARestart) {
    auto file = mavo::testing::ProcessScratch() / "prefs";
    std::filesystem::remove(file);
    Preferences::Open(file);
    Preferences::SetInt("Game_Fps", 60);
    Preferences::SetFloat("Sound_BGM_Volume", 0.25f);
    // The tab and the line break must not be mistaken for separators in the saved file.
    Preferences::SetString("name", "tab\there\nnew line");
    Preferences::Save();
    // Opening the file again stands in for the restart: the values now have to come from disk.
    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetInt("Game_Fps"), 60);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("Sound_BGM_Volume"), 0.25f);
    EXPECT_EQ(Preferences::GetString("name"), "tab\there\nnew line");
    EXPECT_EQ(Preferences::GetInt("missing", 7), 7);
    EXPECT_EQ(Preferences::GetInt("name", 3), 3) << "a key of another kind gives the fallback";
    std::filesystem::remove(file);
}

TEST_F(EngineTest, KeysAreDownForOneFrameAndTouchesDriveTheMouse) {
    Input::PressKey(KeyCode::F2);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F2));
    EXPECT_TRUE(Input::GetKey(KeyCode::F2));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F2));
    EXPECT_TRUE(Input::GetKey(KeyCode::F2));

    // The 7 identifies the finger, while GetTouch below takes a position in the list.
    Input::TouchEvent(7, {100, 200}, TouchPhase::Began);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition().x, 100);
    Input::TouchEvent(7, {110, 200}, TouchPhase::Ended);
    Frames(1);
    // An ended touch stays listed for one frame so that its end can be seen, then it is gone.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace mavo::testing
