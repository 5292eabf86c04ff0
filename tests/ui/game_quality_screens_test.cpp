// The settings screens on views the test builds: the quick chooser applies presets, the
// system tab drives HDR and the player count, the sound tab mutes and stores its choices on
// disk across a restart, and the lock screen opens only to a slide of 0.9 or more.

#include <unistd.h>

#include "platform/engine/preferences.h"
#include "platform/media/audio_source.h"
#include "platform/toolkit/ui_box_collider.h"
#include "platform/toolkit/ui_button.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_progress_bar.h"
#include "platform/toolkit/ui_sprite.h"
#include "platform/toolkit/ui_toggle.h"
#include "render/game_quality_manager.h"
#include "render/hdr_manager.h"
#include "services/sound_manager.h"
#include "ui/game_quality_screens.h"
#include "widget_game.h"
#include "scratch.h"

namespace mavo::testing {
namespace {

namespace fs = std::filesystem;

// Builds each settings view by hand, wires its fields or names its children as the screen expects,
// then acts through the controls and looks at the managers, the stored preferences and the desk's
// requests. The fixture owns the views; the references and pointers handed out stay good only
// while `views` holds them.
class SettingsTest : public WidgetGame {
protected:
    void TearDown() override {
        // The views are released while their game is still up. The two managers are reset
        // afterwards, so the quality and HDR level set by one test do not leak into the next.
        views.clear();
        WidgetGame::TearDown();
        GameQualityManager::ResetInstance();
        HDRManager::ResetInstance();
    }

    // The returned reference stays valid when more views are added: the vector may move its Refs,
    // but not the objects they point to.
    SceneObject& View(const std::string& name) {
        views.push_back(SceneObject::Create(name));
        return *views.back();
    }
    // A tab's index is its place among the strip's children, so nothing else may be added to the
    // strip before or between the three.
    static SceneObject& Tabs(SceneObject& parent, const std::string& name) {
        SceneObject& strip = Child(parent, name);
        for (int i = 0; i < 3; ++i) Child(strip, "tab" + std::to_string(i)).AddComponent<UIToggle>();
        return strip;
    }
    // `i` must be 0 to 2, and the child must carry a toggle, since the result is dereferenced
    // unchecked.
    static UIToggle& Tab(SceneObject& strip, int i) {
        return *strip.transform().GetChild(i).SceneObjectOrNull()->GetComponent<UIToggle>();
    }
    static UISlider& Slider(SceneObject& parent, const std::string& name) {
        return Child(parent, name).AddComponent<UISlider>();
    }
    static UISprite& Bar(SceneObject& parent, const std::string& name, int width) {
        UISprite& bar = Child(parent, name).AddComponent<UISprite>();
        bar.SetDimensions(width, 19);
        return bar;
    }
    static void Open(const std::string& name) { OpenModule(name); }

    std::vector<Ref<SceneObject>> views;
};

TEST_F(SettingsTest, TheQuickChooserAppliesOnlyANewlySelectedPreset) {
    SceneObject& view = View("GameQualityQuickSetUI");
    SceneObject& tabs = Tabs(view, "Tab_Panel");
    SceneObject& close = Child(view, "Button_Close");
    close.AddComponent<UIBoxCollider>();
    close.AddComponent<UIButton>();
    Child(view, "Label_AutoQuality").AddComponent<UILabel>();
    auto& chooser = view.AddComponent<GameQualityQuickSetUI>();
    // Registered under the name that Open uses, so that the request to open reaches this
    // component.
    desk->modules["GameQualityQuickSetUI"] = &chooser;
    Frames(1);
    GameQualityManager& quality = GameQualityManager::ins();
    // What the manager makes of each preset (device limits may add bits).
    quality.SetQuality(GameQualityType::QUALITY_TYPE_MIN, QualitySetType::HANDLE_TYPE);
    // The values are recorded from the manager and not written down, because they depend on the
    // device. The highest preset is set last and so is the one in force when the chooser opens.
    const int32_t lowest = quality.quality;
    quality.SetQuality(GameQualityType::QUALITY_TYPE_MAX, QualitySetType::HANDLE_TYPE);
    const int32_t highest = quality.quality;
    ASSERT_NE(lowest, highest);

    Open("GameQualityQuickSetUI");
    int selected = chooser.oldSelectIndex;
    ASSERT_GE(selected, 0);
    EXPECT_EQ(Preferences::GetInt("Quality_Tips"), 1);
    EXPECT_EQ(selected, 2) << "the engine level of the highest preset selects its tab";
    // Tab 2 is already selected, so this call takes the path that leaves the quality alone.
    chooser.OnPanelSelect(selected);
    EXPECT_EQ(quality.quality, highest) << "the same tab applies nothing";
    // Switching the toggle on goes through its change handling to the chooser, which applies the
    // preset of tab 0.
    Tab(tabs, 0).Set(true);
    EXPECT_EQ(chooser.oldSelectIndex, 0);
    EXPECT_EQ(quality.quality, lowest);

    view.transform().Find("Button_Close")->SceneObjectOrNull()->GetComponent<UIButton>()->OnClick();
    EXPECT_EQ(desk->requests.back(), "GameQualityQuickSetUI close");
}

TEST_F(SettingsTest, TheSystemTabSnapsHdrToWholePercentAndCountsPlayers) {
    SceneObject& view = View("SystemTab");
    auto& tab = view.AddComponent<GameQualitySystemSetWidget>();
    // All fields are filled before the first frame, because the tab reads them when it starts; the
    // bar width of 300 checked below is taken from the bar at that time.
    tab.m_sliderHDRLevel = &Slider(view, "hdr");
    tab.m_sliderPlayer = &Slider(view, "players");
    tab.m_labHDR = &Child(view, "hdrLabel").AddComponent<UILabel>();
    tab.m_labPlayerNumber = &Child(view, "playerLabel").AddComponent<UILabel>();
    tab.m_hdrSliderBar = &Bar(view, "hdrBar", 300);
    tab.m_playerSliderBar = &Bar(view, "playerBar", 300);
    SceneObject& addObject = Child(view, "hdrAdd");
    addObject.AddComponent<UIBoxCollider>();
    auto& add = addObject.AddComponent<UIButton>();
    tab.m_btnHDRAdd = &add;
    Frames(1);
    EXPECT_EQ(tab.m_sliderBarWidth, 300);

    // 0.337 is 33.7 percent, which rounds to 34; the handler then writes 0.34 back to the slider,
    // so knob, label and manager agree.
    tab.m_sliderHDRLevel->SetValue(0.337f);  // the slider's change list runs the handler
    EXPECT_EQ(HDRManager::ins().hdrLevel(), 34);
    EXPECT_FLOAT_EQ(tab.m_sliderHDRLevel->value(), 0.34f);
    EXPECT_EQ(tab.m_labHDR->text(), "34");
    tab.m_sliderHDRLevel->SetValue(1);
    add.OnClick();
    EXPECT_EQ(HDRManager::ins().hdrLevel(), 100) << "+ at 1 does nothing";

    tab.m_sliderPlayer->SetValue(0.5f);
    EXPECT_EQ(tab.m_labPlayerNumber->text(), "100");
    EXPECT_EQ(tab.m_playerNumber, 100);

    // The width is 300 * rate + 5: 0 gives 5, 1 gives 305 and 0.5 gives 155. At rate 0 the bar is
    // hidden as well, and the case of 1 right after it shows that a hidden bar comes back.
    struct BarCase {
        float rate;
        bool shown;
        int width;
    };
    for (BarCase c : {BarCase{0, false, 5}, BarCase{1, true, 305}, BarCase{0.5f, true, 155}}) {
        UpdateSliderBar(tab.m_playerSliderBar.Get(), 300, c.rate);
        EXPECT_EQ(tab.m_playerSliderBar->sceneObject().activeSelf(), c.shown) << c.rate;
        EXPECT_EQ(tab.m_playerSliderBar->width(), c.width) << c.rate;
    }
}

TEST_F(SettingsTest, SoundSwitchesMuteAndSurviveARestart) {
    fs::path data = mavo::testing::ScratchFolder("settings");
    // Preferences left by an earlier run that broke off would spoil the checks, so the folder is
    // emptied before the boot.
    fs::remove_all(data);
    Boot(data);
    // The returned pointer lives as long as the view kept in `views`, so it must not be used after
    // the clear below.
    auto build = [&] {
        SceneObject& view = View("SoundTab");
        auto& tab = view.AddComponent<GameQualitySoundSetWidght>();
        tab.m_btnBGMChoice = &Child(view, "music").AddComponent<UIToggle>();
        tab.m_btnEffectChoice = &Child(view, "effect").AddComponent<UIToggle>();
        tab.m_sliderBGM = &Slider(view, "musicVolume");
        tab.m_labBGM = &Child(view, "musicLabel").AddComponent<UILabel>();
        tab.m_sliderBGMBar = &Bar(view, "musicBar", 200);
        return &tab;
    };
    GameQualitySoundSetWidght* tab = build();
    Frames(1);
    SoundManager* sound = SoundManager::ins();
    ASSERT_TRUE(sound && sound->SceneSource2D());
    // The preference stores the mute, not the switch: switching the music off writes 1, and
    // switching the effects on writes 0.
    tab->m_btnBGMChoice->Set(false);
    EXPECT_TRUE(sound->SceneSource2D()->mute);
    EXPECT_EQ(Preferences::GetInt("GameQuality_BGM"), 1);
    tab->m_btnEffectChoice->Set(true);
    EXPECT_EQ(Preferences::GetInt("GameQuality_EffM"), 0);
    // The label rounds 45.6 to 46, while the volume keeps the exact 0.456; unlike the HDR slider,
    // nothing snaps.
    tab->m_sliderBGM->SetValue(0.456f);
    EXPECT_EQ(tab->m_labBGM->text(), "46");
    EXPECT_FLOAT_EQ(sound->sceneVolume(), 0.456f);

    // The views belong to the first game and must go before the second boot replaces it. `tab` and
    // `sound` are not used past this point.
    views.clear();
    Boot(data);
    // The default of -1 tells a stored 0 from a missing key, which matters for the effects switch
    // below.
    EXPECT_EQ(Preferences::GetInt("GameQuality_BGM", -1), 1) << "stored on disk";
    EXPECT_EQ(Preferences::GetInt("GameQuality_EffM", -1), 0);
    // The game is shut down before its data folder is deleted.
    game.reset();
    fs::remove_all(data);
}

// Opened as a template opens: the view is shown once its fields are filled, so the tabs set
// their switches and tabs before any control has started.
TEST_F(SettingsTest, OpeningTheTabsChangesNothingAndShowsTheCurrentChoices) {
    SoundManager* sound = SoundManager::ins();
    ASSERT_TRUE(sound && sound->SceneSource2D() && sound->AudioSource2D());
    // Both sources start unmuted with no stored choice, so a mute or a key found later can only
    // come from opening the view.
    sound->SceneSource2D()->mute = false;
    sound->AudioSource2D()->mute = false;
    Preferences::DeleteKey("GameQuality_BGM");
    Preferences::DeleteKey("GameQuality_EffM");

    SceneObject& view = View("GameQualityUI");
    // While the view is inactive its components do not start, which leaves time to fill in their
    // fields; SetActive(true) then starts the tabs and their controls together.
    view.SetActive(false);
    SceneObject& soundPage = Child(view, "Sound");
    auto& soundTab = soundPage.AddComponent<GameQualitySoundSetWidght>();
    soundTab.m_btnBGMChoice = &Child(soundPage, "music").AddComponent<UIToggle>();
    soundTab.m_btnEffectChoice = &Child(soundPage, "effect").AddComponent<UIToggle>();
    SceneObject& systemPage = Child(view, "System");
    auto& systemTab = systemPage.AddComponent<GameQualitySystemSetWidget>();
    SceneObject& tabs = Tabs(systemPage, "Tab_Panel");
    systemTab.m_tabPanel = &tabs;
    view.SetActive(true);
    Frames(2);

    EXPECT_FALSE(sound->SceneSource2D()->mute);
    EXPECT_FALSE(sound->AudioSource2D()->mute);
    // HasKey is asked because a stored 0 would look like a default; even writing the current
    // choice back would count as a change.
    EXPECT_FALSE(Preferences::HasKey("GameQuality_BGM")) << "nothing was chosen";
    EXPECT_FALSE(Preferences::HasKey("GameQuality_EffM"));
    EXPECT_TRUE(soundTab.m_btnBGMChoice->value()) << "the music plays";
    EXPECT_TRUE(soundTab.m_btnEffectChoice->value());
    // The level is read from the manager since it depends on the device; it must be 0 to 2 to have
    // one of the three tabs.
    const int level = static_cast<int>(
        GameQualityManager::ins().GetQualityItemParam(GameQualityItem::QUALITY_ITEM_QUALITY));
    ASSERT_GE(level, 0);
    ASSERT_LE(level, 2);
    EXPECT_EQ(QualityTabs::SelectedIndex(&tabs), level) << "the current level's tab";

    // Shown again, the tabs still only show what is chosen.
    view.SetActive(false);
    view.SetActive(true);
    Frames(1);
    EXPECT_FALSE(sound->SceneSource2D()->mute);
    EXPECT_FALSE(Preferences::HasKey("GameQuality_BGM"));
    EXPECT_EQ(QualityTabs::SelectedIndex(&tabs), level);
}

TEST_F(SettingsTest, TheLockScreenOpensOnlyToASlideOfNinetyPercent) {
    SceneObject& view = View("GameLockScreenUI");
    // No field is assigned here: the screen finds the slider by this child name.
    UISlider& slider = Slider(view, "Slider_UnLock");
    auto& lock = view.AddComponent<GameLockScreenUI>();
    desk->modules["GameLockScreenUI"] = &lock;
    Open("GameLockScreenUI");
    EXPECT_EQ(slider.value(), 0);
    // The second argument of onPressSlider tells press from release. 0.89 is just short of the
    // limit, so the release sends the slider back to 0; 0.9 itself is enough.
    slider.SetValue(0.89f);
    lock.onPressSlider(&view, false);
    EXPECT_EQ(slider.value(), 0) << "springs back";
    slider.SetValue(0.9f);
    lock.onPressSlider(&view, true);
    // The latest request is still the opening one, so the press asked for nothing even with the
    // slider far enough.
    EXPECT_EQ(desk->requests.back(), "GameLockScreenUI open") << "a press does nothing";
    lock.onPressSlider(&view, false);
    EXPECT_EQ(desk->requests.back(), "GameLockScreenUI close");
}

TEST_F(SettingsTest, AViewWithoutTheUnlockSliderIsAnError) {
    SceneObject& view = View("GameLockScreenUI");
    auto& lock = view.AddComponent<GameLockScreenUI>();
    // Awake is called directly so that the exception reaches the test; it is thrown because the
    // view has no Slider_UnLock child.
    EXPECT_THROW(lock.TriggerModuleAwake(), std::runtime_error);
}

}  // namespace
}  // namespace mavo::testing
