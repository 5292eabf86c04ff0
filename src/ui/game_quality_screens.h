#pragma once
// The settings screens: the settings window with its tabs (system, sound, player
// information, display cells), the quick quality chooser and the lock screen. They act on
// the quality manager, the HDR effect, the sound manager and the voice manager, and store
// the sound switches in the preferences.
//
// A tab strip here is a parent whose children each carry a toggle, tab i being child i;
// the selected tab is the first whose toggle is on.

#include <string>

#include "core/module.h"
#include "core/ui_window.h"
#include "platform/mvc/mediator.h"
#include "platform/script/lua_ref.h"

namespace mavo {

class SceneObject;
class UIButton;
class UILabel;
class UISlider;
class UISprite;
class UIToggle;

/// The toggle strip that stands for a tab panel.
class QualityTabs {
public:
    static int SelectedIndex(SceneObject* panel);
    /// Switches tab `index` on (and the others off); an index outside the strip selects nothing.
    static void Select(SceneObject* panel, int index);
    /// Calls `onSelect` with the tab index whenever a tab is switched on.
    static void OnChange(SceneObject* panel, std::function<void(int)> onSelect);
};

/// Tab index of a quality preset and back: 0 lowest (2095), 1 middle (8), 2 highest (0).
int QualityPresetOfTab(int index);

/// Sizes a fill sprite to a share of its full width and hides it at 0.
void UpdateSliderBar(UISprite* bar, float fullWidth, float rate);

void OpenModule(const std::string& name, bool modal = false);
void CloseModule(const std::string& name);

class GameQualitySetUI : public UIWindow {
public:
    Handle<SceneObject> m_tabPanel;
    Handle<SceneObject> m_btnClose;
    void ModuleAwake() override;
    void OnPanelSelect(int index) {}
};

class GameQualityQuickSetUI : public UIWindow {
public:
    Handle<SceneObject> m_tabPanel;
    Handle<SceneObject> m_btnClose;
    Handle<UILabel> m_labelAutoQuality;
    int oldSelectIndex = -1;
    void ModuleAwake() override;
    void OnPanelSelect(int index);
};

class GameLockScreenUI : public Module {
public:
    Handle<UISlider> m_unLockSlider;
    void ModuleAwake() override;
    void onPressSlider(SceneObject* go, bool state);
};

class GameQualitySystemSetWidget;

class GameQualitySystemSetMediator : public mvc::SimpleMediator {
public:
    static constexpr const char* NAME = "GameQualitySystemSetMediator";
    explicit GameQualitySystemSetMediator(GameQualitySystemSetWidget& widget);
    std::vector<std::string> ListNotificationInterests() const override;
    void HandleNotification(const mvc::Notification& notification) override;

private:
    Handle<GameQualitySystemSetWidget> widget_;
};

class GameQualitySystemSetWidget : public Behaviour {
public:
    Handle<SceneObject> m_tabPanel;
    Handle<UISlider> m_sliderPlayer, m_sliderHDRLevel;
    Handle<UILabel> m_labPlayerNumber, m_labHDR;
    Handle<UIToggle> m_btnOutLine, m_btnLowPower, m_btnHdr;
    Handle<UIButton> m_btnHDRSub, m_btnHDRAdd, m_btnPlayerNumSub, m_btnPlayerNumAdd, m_btnClose;
    Handle<UISprite> m_hdrSliderBar, m_playerSliderBar;
    Ref<GameQualitySystemSetMediator> mediator;
    int m_playerNumber = 0;
    float m_sliderBarWidth = 0;

    void OnQualityChange();
    void OnQualitySelect(int index);
    void OnOutLineChange(bool hide);
    void OnLowPowerChange(bool lowPower);
    void OnSceneHDRSelectChange(bool isSelect);
    void OnSceneHDRChange(float value);
    void OnPlayerNumberChange(float value);
    void OnClickHDRSub();
    void OnClickHDRAdd();
    void OnClickPlayerNumSub();
    void OnClickPlayerNumAdd();
    void OnClickClose() {}
    void TakeEffectPlayerNumber() {}
    void HandleNotification(const mvc::Notification&) {}

    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Connect();
    void Refresh();
    bool connected_ = false;
};

class GameQualitySoundSetWidght : public Behaviour {
public:
    Handle<UISlider> m_sliderBGM, m_sliderEffectM, m_sliderGVoiceEffectM;
    Handle<UILabel> m_labBGM, m_labEffectM, m_labGVoiceM;
    Handle<UIToggle> m_btnBGMChoice, m_btnEffectChoice, m_btnGVoiceChoice;
    Handle<UIButton> m_BtnBGMSub, m_BtnBGMAdd, m_BtnEffectSub, m_BtnEffectAdd, m_BtnGVoiceSub, m_BtnGVoiceAdd;
    Handle<UISprite> m_sliderBGMBar, m_sliderEffectBar, m_sliderGVoiceBar;
    float m_sliderWidth = 0;

    void OnPlayBGMChange(float value);
    void OnPlayEffectMChange(float value);
    void OnPlayGVoiceMChange(float value);
    void OnClickBtnBGMChoice(bool isPlay);
    void OnClickBtnEffectChoice(bool isPlay);
    /// On means muted: this toggle works the other way round from the two others.
    void OnClickBtnGVoiceChoice(bool isPlay);

    void OnStart() override;
    void OnEnable() override;
};

class GameQualityPlayerInfoWidget : public Behaviour {
public:
    /// The setting that holds the root address of the official site and forum.
    static constexpr const char* kSiteSetting = "officialSiteRoot";
    Handle<UIButton> m_btnChangePlayer, m_btnChangeAccount, m_btnLockScreen, m_btnExchange, m_btnOfficial,
        m_btnOfficialBBS, m_btnNotice;
    void OnStart() override;
};

class GameQualityCellSetWidght : public Behaviour {
public:
    Handle<UIToggle> m_btnOtherPlayer, m_btnOtherSkillEffect, m_btnNormalMonster, m_btnFactionPlayer,
        m_btnTeamPlayer, m_btnTitle, m_btnDropItem;
    Handle<UIButton> m_btnChangeAccount, m_btnChangeRole;
    LuaFunctionRef funcChangeAccount, funcChangeRole;
    void OnStart() override;
};

}  // namespace mavo
