/*
 * Fills the windows and tabs for picture quality, sound, screen lock and account actions, and
 * passes the user's changes to the managers behind them. Setup methods connect the controls
 * through OnClick, OnToggle and OnSlide, and the handlers write to GameQualityManager, HDRManager,
 * SoundManager or GvoiceMgr. The controls are filled from the state those managers hold. Windows
 * open and close through HANDLE_MODULE notifications; the lock screen can be opened from both the
 * system tab and the player tab. A slider bar's full width must be read before the bar is first
 * resized.
 */
#include "ui/game_quality_screens.h"

#include <cmath>

#include "core/app_facade.h"
#include "core/main_view.h"
#include "core/module_params.h"
#include "lua_host/lua_facade.h"
#include "lua_host/lua_port.h"
#include "platform/engine/application.h"
#include "platform/engine/preferences.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/media/audio_source.h"
#include "platform/runtime/settings.h"
#include "platform/runtime/text.h"
#include "platform/toolkit/ui_box_collider.h"
#include "platform/toolkit/ui_button.h"
#include "platform/toolkit/ui_event_listener.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_progress_bar.h"
#include "platform/toolkit/ui_sprite.h"
#include "platform/toolkit/ui_toggle.h"
#include "render/game_quality_manager.h"
#include "render/hdr_manager.h"
#include "services/gvoice_mgr.h"
#include "services/sound_manager.h"
#include "ui/tip_center.h"

namespace mavo {

namespace {

// The notification that the system tab's mediator listens for.
constexpr const char* kQualityChange = "GAME_QUALITY_SET_CHANGE";

// Rounding as the screens show numbers: to the nearest integer, ties to even.
int RoundEven(float value) {
    // In the default rounding mode 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2.
    return static_cast<int>(std::nearbyint(value));
}

UIToggle* TabToggle(SceneObject* panel, int index) {
    // A null panel, an index out of range and a child without a toggle all give null, so callers
    // need one test for the three cases.
    if (!panel || index < 0 || index >= panel->transform().childCount()) return nullptr;
    SceneObject* tab = panel->transform().GetChild(index).SceneObjectOrNull();
    return tab ? tab->GetComponent<UIToggle>() : nullptr;
}

template <class T>
T* Stored(SceneObject& view, const std::string& key) {
    // Gives null both when the view has no object under the key and when that object lacks the
    // component.
    SceneObject* object = TipLinks::FindStored(view, key);
    return object ? object->GetComponent<T>() : nullptr;
}

void OnClick(const Handle<UIButton>& button, std::function<void()> handler) {
    // A control missing from the view is skipped, so a layout may leave out buttons without
    // breaking the setup.
    if (button) button->onClick->Add(Callback<void()>(std::move(handler)));
}

void OnToggle(const Handle<UIToggle>& toggle, std::function<void(bool)> handler) {
    if (!toggle) return;
    UIToggle* raw = toggle.Get();
    // The callback takes no argument, so the state is read when it runs: from the toggle being
    // notified if there is one, otherwise from the toggle it was added to.
    toggle->onChange->Add(Callback<void()>([raw, handler = std::move(handler)] {
        handler(UIToggle::current ? UIToggle::current->value() : raw->value());
    }));
}

void OnSlide(const Handle<UISlider>& slider, std::function<void(float)> handler) {
    if (!slider) return;
    UISlider* raw = slider.Get();
    slider->onChange->Add(Callback<void()>([raw, handler = std::move(handler)] { handler(raw->value()); }));
}

/// One step of a slider within 0..1, then its change handler; nothing at the end it moves to.
void Step(const Handle<UISlider>& slider, float step, const std::function<void(float)>& changed) {
    if (!slider) return;
    float value = slider->value();
    // Stops at an end before anything is set, so pressing minus at 0 or plus at 1 doesn't run the
    // handler again.
    if ((step < 0 && value <= 0) || (step > 0 && value >= 1)) return;
    // The clamp covers a last step that is shorter than the rest: 0.995 plus 0.01 becomes 1, not
    // 1.005.
    float next = std::clamp(value + step, 0.0f, 1.0f);
    slider->SetValue(next);
    changed(next);
}

void SetLabel(const Handle<UILabel>& label, int number) {
    if (label) label->SetText(text::Format("{0}", number));
}

}  // namespace

// ---- Shared helpers --------------------------------------------------------------------

int QualityTabs::SelectedIndex(SceneObject* panel) {
    // The panel is tested in the loop condition, so a null panel falls through to -1, the same
    // answer as for a panel with no tab on.
    for (int i = 0; panel && i < panel->transform().childCount(); ++i)
        if (UIToggle* toggle = TabToggle(panel, i); toggle && toggle->value()) return i;
    return -1;
}

void QualityTabs::Select(SceneObject* panel, int index) {
    // Tested first so that an index without a toggle leaves the present selection as it is, rather
    // than switching the other tabs off and none on.
    if (!TabToggle(panel, index)) return;
    // The other tabs go off before the chosen one goes on, so two tabs are not on together when
    // the chosen one changes.
    for (int i = 0; i < panel->transform().childCount(); ++i)
        if (UIToggle* toggle = TabToggle(panel, i); toggle && i != index) toggle->Set(false, false);
    TabToggle(panel, index)->Set(true, true);
}

void QualityTabs::OnChange(SceneObject* panel, std::function<void(int)> onSelect) {
    for (int i = 0; panel && i < panel->transform().childCount(); ++i) {
        UIToggle* toggle = TabToggle(panel, i);
        if (!toggle) continue;
        // Switching tabs changes two toggles, the old one going off and the new one going on.
        // Testing the value lets just the second through, so moving from tab 0 to tab 2 reports 2.
        // The index is the child position, counting children that have no toggle.
        toggle->onChange->Add(Callback<void()>([toggle, i, onSelect] {
            if (toggle->value()) onSelect(i);
        }));
    }
}

int QualityPresetOfTab(int index) {
    // Maps a tab position to a quality preset. Callers test for a result of 0 or more, so -1 means
    // that no preset is to be set.
    switch (index) {
        case 0: return GameQualityType::QUALITY_TYPE_MIN;
        case 1: return GameQualityType::QUALITY_TYPE_THIRD;
        case 2: return GameQualityType::QUALITY_TYPE_MAX;
        default: return -1;
    }
}

void UpdateSliderBar(UISprite* bar, float fullWidth, float rate) {
    if (!bar) return;
    // A full width of 200 at a rate of 0.5 gives 105 by 19. The added 5 would leave a stub at a
    // rate of 0, which is why the bar is hidden there.
    bar->SetDimensions(static_cast<int>(std::floor(fullWidth * rate)) + 5, 19);
    bar->sceneObject().SetActive(rate != 0);
}

void OpenModule(const std::string& name, bool modal) {
    // The module is not opened here: the request goes out as a notification, and whoever handles
    // HANDLE_MODULE acts on it.
    auto params = Make<ModuleParams>(name, ModuleParams::act_Open, Value(), modal, true, nullptr, false);
    AppFacade::instance()->SendNotification("HANDLE_MODULE", Value(Ref<Object>(params)));
}

void CloseModule(const std::string& name) {
    auto params = Make<ModuleParams>(name, ModuleParams::act_Close, Value(std::string()), false, true, nullptr, false);
    AppFacade::instance()->SendNotification("HANDLE_MODULE", Value(Ref<Object>(params)));
}

// ---- Windows ---------------------------------------------------------------------------

void GameQualitySetUI::ModuleAwake() {
    m_tabPanel = TipLinks::FindStored(GetView(), "TabPanel");
    m_btnClose = TipLinks::FindStored(GetView(), "Button_Close");
    // The first tab is selected before a change handler is added, so this choice is not reported
    // to it.
    QualityTabs::Select(m_tabPanel.Get(), 0);
    QualityTabs::OnChange(m_tabPanel.Get(), [](int) {});
    if (UIButton* close = m_btnClose ? m_btnClose->GetComponent<UIButton>() : nullptr)
        close->onClick->Add(Callback<void()>([] { CloseModule("GameQualitySetUI"); }));
}

void GameQualityQuickSetUI::ModuleAwake() {
    m_tabPanel = TipLinks::FindStored(GetView(), "Tab_Panel");
    m_btnClose = TipLinks::FindStored(GetView(), "Button_Close");
    m_labelAutoQuality = Stored<UILabel>(GetView(), "Label_AutoQuality");
    if (UIButton* close = m_btnClose ? m_btnClose->GetComponent<UIButton>() : nullptr)
        close->onClick->Add(Callback<void()>([] { CloseModule("GameQualityQuickSetUI"); }));
    GameQualityManager& quality = GameQualityManager::ins();
    // The label shows the name of the automatic quality, with the colour of that quality as its
    // effect colour. The colour is written straight to a field, so the label has to be told that
    // its effects changed.
    if (m_labelAutoQuality) {
        m_labelAutoQuality->SetText(quality.GetQualityName(quality.autoQuality()));
        m_labelAutoQuality->effectColor = quality.GetQualityColor(quality.autoQuality());
        m_labelAutoQuality->MarkEffectsChanged();
    }
    // The stored quality is a float and is rounded to a tab index. A value outside 0 to 2 has no
    // tab, and the panel then keeps the selection it came with.
    int level = RoundEven(quality.GetQualityItemParam(GameQualityItem::QUALITY_ITEM_QUALITY));
    if (level >= 0 && level <= 2) QualityTabs::Select(m_tabPanel.Get(), level);
    // Read after the stored level has been selected, so that OnPanelSelect can tell a real change
    // from a repeat of the starting tab.
    oldSelectIndex = QualityTabs::SelectedIndex(m_tabPanel.Get());
    // The handlers hold a handle instead of `this`, so a callback that arrives after the window is
    // gone does nothing.
    Handle<GameQualityQuickSetUI> self(this);
    QualityTabs::OnChange(m_tabPanel.Get(), [self](int index) {
        if (self) self->OnPanelSelect(index);
    });
    Preferences::SetInt("Quality_Tips", 1);
    Preferences::Save();
}

void GameQualityQuickSetUI::OnPanelSelect(int index) {
    // Choosing the tab that is already active must not set the quality again as a manual choice.
    // The index is remembered even when it maps to no preset.
    if (index == oldSelectIndex) return;
    oldSelectIndex = index;
    if (int preset = QualityPresetOfTab(index); preset >= 0)
        GameQualityManager::ins().SetQuality(preset, QualitySetType::HANDLE_TYPE);
}

void GameLockScreenUI::ModuleAwake() {
    m_unLockSlider = Stored<UISlider>(GetView(), "Slider_UnLock");
    // Without the slider the user would have no way to unlock, so setup fails here instead of
    // showing a lock screen that can't be closed.
    if (!m_unLockSlider) throw std::runtime_error("GameLockScreenUI: the view has no slider Slider_UnLock");
    m_unLockSlider->SetValue(0);
    SceneObject* thumb = m_unLockSlider->thumb ? m_unLockSlider->thumb->SceneObjectOrNull() : nullptr;
    // A slider without a thumb object listens for presses on the slider itself.
    if (!thumb) thumb = &m_unLockSlider->sceneObject();
    Handle<GameLockScreenUI> self(this);
    UIEventListener::Get(*thumb).onPress = Callback<void(SceneObject*, bool)>([self](SceneObject* go, bool state) {
        if (self) self->onPressSlider(go, state);
    });
}

void GameLockScreenUI::onPressSlider(SceneObject*, bool state) {
    // Acts on release, when `state` is false; the press that starts the slide is ignored.
    if (state || !m_unLockSlider) return;
    // Let go at 0.89 the slider springs back to 0; from 0.9 on the lock screen closes, so the last
    // tenth need not be reached exactly.
    if (m_unLockSlider->value() < 0.9f)
        m_unLockSlider->SetValue(0);
    else
        CloseModule("GameLockScreenUI");
}

// ---- System tab ------------------------------------------------------------------------

GameQualitySystemSetMediator::GameQualitySystemSetMediator(GameQualitySystemSetWidget& widget)
    : mvc::SimpleMediator(NAME), widget_(&widget) {}

std::vector<std::string> GameQualitySystemSetMediator::ListNotificationInterests() const {
    // HandleNotification passes what arrives for this name on to the widget.
    return {kQualityChange};
}

void GameQualitySystemSetMediator::HandleNotification(const mvc::Notification& notification) {
    if (widget_) widget_->HandleNotification(notification);
}

void GameQualitySystemSetWidget::OnStart() {
    // Connect must come first: it records the bar width and adds the handlers, and Refresh then
    // brings the controls up to date, low-power toggle included.
    Connect();
    Refresh();
}

void GameQualitySystemSetWidget::Connect() {
    // Handlers are added to lists, so a second run would make one click count twice. The flag also
    // tells OnEnable whether the controls are ready for a refresh.
    if (connected_) return;
    connected_ = true;
    if (!mediator) {
        mediator = Make<GameQualitySystemSetMediator>(*this);
        AppFacade::instance()->RegisterMediator(mediator);
    }
    // At this point none of the handlers below is attached, so this first filling of the controls
    // can't be taken for user input.
    OnQualityChange();
    Handle<GameQualitySystemSetWidget> self(this);
    // Wraps a member function so that it can be used as a click, toggle or slide handler whatever
    // its arguments, and is skipped once the widget is gone.
    auto guard = [self](auto fn) {
        return [self, fn](auto... args) {
            if (self) (self.Get()->*fn)(args...);
        };
    };
    QualityTabs::OnChange(m_tabPanel.Get(), guard(&GameQualitySystemSetWidget::OnQualitySelect));
    OnSlide(m_sliderPlayer, guard(&GameQualitySystemSetWidget::OnPlayerNumberChange));
    OnSlide(m_sliderHDRLevel, guard(&GameQualitySystemSetWidget::OnSceneHDRChange));
    OnToggle(m_btnOutLine, guard(&GameQualitySystemSetWidget::OnOutLineChange));
    OnToggle(m_btnLowPower, guard(&GameQualitySystemSetWidget::OnLowPowerChange));
    OnToggle(m_btnHdr, guard(&GameQualitySystemSetWidget::OnSceneHDRSelectChange));
    OnClick(m_btnHDRSub, guard(&GameQualitySystemSetWidget::OnClickHDRSub));
    OnClick(m_btnHDRAdd, guard(&GameQualitySystemSetWidget::OnClickHDRAdd));
    OnClick(m_btnPlayerNumSub, guard(&GameQualitySystemSetWidget::OnClickPlayerNumSub));
    OnClick(m_btnPlayerNumAdd, guard(&GameQualitySystemSetWidget::OnClickPlayerNumAdd));
    OnClick(m_btnClose, guard(&GameQualitySystemSetWidget::OnClickClose));
    // Read while the bar still has its laid-out width, before UpdateSliderBar shrinks it. The HDR
    // bar and the player bar are both scaled from this one width.
    if (m_hdrSliderBar) m_sliderBarWidth = float(m_hdrSliderBar->width());
}

void GameQualitySystemSetWidget::OnEnable() {
    // The first enabling connects the controls before it refreshes, in `OnStart`.
    if (connected_) Refresh();
}

void GameQualitySystemSetWidget::Refresh() {
    OnQualityChange();
    // The toggle has no stored state of its own: it is on exactly when the lock screen is showing,
    // and OnLowPowerChange opens or closes that same window.
    if (m_btnLowPower && MainView::ins) m_btnLowPower->Set(MainView::ins->CheckUIIsShow("GameLockScreenUI"), false);
}

void GameQualitySystemSetWidget::OnDestroy() {
    // The mediator refers to this widget, so it is taken out of the facade before the widget goes.
    // The facade may already be gone by then.
    if (AppFacade* facade = AppFacade::instance()) facade->RemoveMediator(GameQualitySystemSetMediator::NAME);
    mediator = nullptr;
}

void GameQualitySystemSetWidget::OnQualityChange() {
    GameQualityManager& quality = GameQualityManager::ins();
    HDRManager& hdr = HDRManager::ins();
    int level = static_cast<int>(quality.GetQualityItemParam(GameQualityItem::QUALITY_ITEM_QUALITY));
    // Levels outside 0 to 2 have no tab, so the selection is left alone for them.
    if (level >= 0 && level <= 2) QualityTabs::Select(m_tabPanel.Get(), level);
    if (m_btnHdr) m_btnHdr->Set(hdr.valid(), false);
    if (m_sliderPlayer) m_sliderPlayer->SetValue(0);
    m_playerNumber = 0;
    // The manager counts in hundredths and the slider runs from 0 to 1, so a level of 45 puts it
    // at 0.45.
    if (m_sliderHDRLevel) m_sliderHDRLevel->SetValue(float(hdr.hdrLevel()) / 100);
    // When HDR is limited the toggle still shows its state, but with its collider off it can't be
    // clicked.
    if (m_btnHdr)
        if (auto* collider = m_btnHdr->sceneObject().GetComponent<UIBoxCollider>())
            collider->SetEnabled(!quality.GetIsLimitItem(GameQualityItem::QUALITY_ITEM_LIMIT_HDR));
    // The toggle shows the opposite of the limit flag. OnOutLineChange negates it again when
    // writing, so switching it on passes false.
    if (m_btnOutLine) m_btnOutLine->Set(!quality.GetIsLimitItem(GameQualityItem::QUALITY_ITEM_OUT_LINE), false);
}

void GameQualitySystemSetWidget::OnQualitySelect(int index) {
    if (int preset = QualityPresetOfTab(index); preset >= 0)
        GameQualityManager::ins().SetQuality(preset, QualitySetType::HANDLE_TYPE);
    // The controls are read back whether or not a preset was set, so they show what the managers
    // hold after the choice.
    OnQualityChange();
}

void GameQualitySystemSetWidget::OnOutLineChange(bool hide) {
    GameQualityManager::ins().SetQualityItem(GameQualityItem::QUALITY_ITEM_OUT_LINE, !hide);
}

void GameQualitySystemSetWidget::OnLowPowerChange(bool lowPower) {
    if (lowPower)
        OpenModule("GameLockScreenUI");
    else
        CloseModule("GameLockScreenUI");
}

void GameQualitySystemSetWidget::OnSceneHDRSelectChange(bool isSelect) {
    HDRManager::ins().SetValid(isSelect);
}

void GameQualitySystemSetWidget::OnSceneHDRChange(float value) {
    HDRManager& hdr = HDRManager::ins();
    // The level is set first and then read back for the label and slider, so they show what the
    // manager holds. A value of 0.456 asks for level 46, and if that is kept the slider moves to
    // 0.46.
    hdr.SetHdrLevel(RoundEven(value * 100));
    SetLabel(m_labHDR, hdr.hdrLevel());
    if (m_sliderHDRLevel) m_sliderHDRLevel->SetValue(float(hdr.hdrLevel()) / 100);
    UpdateSliderBar(m_hdrSliderBar.Get(), m_sliderBarWidth, value);
}

void GameQualitySystemSetWidget::OnPlayerNumberChange(float value) {
    // The slider covers 0 to 200 players, so 0.33 gives 66.
    m_playerNumber = RoundEven(value * 200);
    SetLabel(m_labPlayerNumber, m_playerNumber);
    UpdateSliderBar(m_playerSliderBar.Get(), m_sliderBarWidth, value);
}

void GameQualitySystemSetWidget::OnClickHDRSub() {
    // One step of 0.01 is one HDR level. Capturing `this` is enough here, because Step runs the
    // handler before it returns and doesn't keep it.
    Step(m_sliderHDRLevel, -0.01f, [this](float v) { OnSceneHDRChange(v); });
}

void GameQualitySystemSetWidget::OnClickHDRAdd() {
    Step(m_sliderHDRLevel, 0.01f, [this](float v) { OnSceneHDRChange(v); });
}

void GameQualitySystemSetWidget::OnClickPlayerNumSub() {
    // One step of 0.005 is one player on the scale of 200.
    Step(m_sliderPlayer, -0.005f, [this](float v) { OnPlayerNumberChange(v); });
}

void GameQualitySystemSetWidget::OnClickPlayerNumAdd() {
    Step(m_sliderPlayer, 0.005f, [this](float v) { OnPlayerNumberChange(v); });
}

// ---- Sound tab -------------------------------------------------------------------------

void GameQualitySoundSetWidght::OnStart() {
    Handle<GameQualitySoundSetWidght> self(this);
    auto guard = [self](auto fn) {
        return [self, fn](auto... args) {
            if (self) (self.Get()->*fn)(args...);
        };
    };
    OnSlide(m_sliderBGM, guard(&GameQualitySoundSetWidght::OnPlayBGMChange));
    OnSlide(m_sliderEffectM, guard(&GameQualitySoundSetWidght::OnPlayEffectMChange));
    OnSlide(m_sliderGVoiceEffectM, guard(&GameQualitySoundSetWidght::OnPlayGVoiceMChange));
    OnToggle(m_btnBGMChoice, guard(&GameQualitySoundSetWidght::OnClickBtnBGMChoice));
    OnToggle(m_btnEffectChoice, guard(&GameQualitySoundSetWidght::OnClickBtnEffectChoice));
    OnToggle(m_btnGVoiceChoice, guard(&GameQualitySoundSetWidght::OnClickBtnGVoiceChoice));
    // Builds the click handlers for the six plus and minus buttons from a slider member, a step
    // and the handler to run. The slider is looked up through the member pointer at each click,
    // not when the button is connected.
    auto stepper = [self](Handle<UISlider> GameQualitySoundSetWidght::*slider, float step,
                          void (GameQualitySoundSetWidght::*changed)(float)) {
        return [self, slider, step, changed] {
            if (self) Step(self.Get()->*slider, step, [&](float v) { (self.Get()->*changed)(v); });
        };
    };
    OnClick(m_BtnBGMSub, stepper(&GameQualitySoundSetWidght::m_sliderBGM, -0.01f, &GameQualitySoundSetWidght::OnPlayBGMChange));
    OnClick(m_BtnBGMAdd, stepper(&GameQualitySoundSetWidght::m_sliderBGM, 0.01f, &GameQualitySoundSetWidght::OnPlayBGMChange));
    OnClick(m_BtnEffectSub,
            stepper(&GameQualitySoundSetWidght::m_sliderEffectM, -0.01f, &GameQualitySoundSetWidght::OnPlayEffectMChange));
    OnClick(m_BtnEffectAdd,
            stepper(&GameQualitySoundSetWidght::m_sliderEffectM, 0.01f, &GameQualitySoundSetWidght::OnPlayEffectMChange));
    OnClick(m_BtnGVoiceSub, stepper(&GameQualitySoundSetWidght::m_sliderGVoiceEffectM, -0.01f,
                                    &GameQualitySoundSetWidght::OnPlayGVoiceMChange));
    OnClick(m_BtnGVoiceAdd, stepper(&GameQualitySoundSetWidght::m_sliderGVoiceEffectM, 0.01f,
                                    &GameQualitySoundSetWidght::OnPlayGVoiceMChange));
    // Taken from the music bar before it is resized, and used as the full width for the effect and
    // voice bars too, so the three are expected to be equally wide.
    if (m_sliderBGMBar) m_sliderWidth = float(m_sliderBGMBar->width());
}

void GameQualitySoundSetWidght::OnEnable() {
    // Runs on each enabling, so a volume or mute changed elsewhere while the tab was hidden shows
    // up when it returns.
    SoundManager* sound = SoundManager::ins();
    if (sound) {
        AudioSource* music = sound->SceneSource2D();
        AudioSource* effect = sound->AudioSource2D();
        if (m_btnBGMChoice && music) m_btnBGMChoice->Set(!music->mute, false);
        if (m_btnEffectChoice && effect) m_btnEffectChoice->Set(!effect->mute, false);
        if (m_sliderBGM) m_sliderBGM->SetValue(sound->sceneVolume());
        if (m_sliderEffectM) m_sliderEffectM->SetValue(sound->audioVolume());
    }
    if (GvoiceMgr* voice = GvoiceMgr::ins()) {
        // This toggle works the other way round from the two above: on means that voice is muted,
        // while for music and effects on means that they play.
        if (m_btnGVoiceChoice) m_btnGVoiceChoice->Set(voice->mute, false);
        if (m_sliderGVoiceEffectM) m_sliderGVoiceEffectM->SetValue(voice->volum());
    }
}

void GameQualitySoundSetWidght::OnPlayBGMChange(float value) {
    if (SoundManager* sound = SoundManager::ins()) sound->SetSceneVolume(value);
    // The label and bar follow the slider even when there is no sound manager to take the volume.
    SetLabel(m_labBGM, RoundEven(value * 100));
    UpdateSliderBar(m_sliderBGMBar.Get(), m_sliderWidth, value);
}

void GameQualitySoundSetWidght::OnPlayEffectMChange(float value) {
    if (SoundManager* sound = SoundManager::ins()) sound->SetAudioVolume(value);
    SetLabel(m_labEffectM, RoundEven(value * 100));
    UpdateSliderBar(m_sliderEffectBar.Get(), m_sliderWidth, value);
}

void GameQualitySoundSetWidght::OnPlayGVoiceMChange(float value) {
    GvoiceMgr* voice = GvoiceMgr::ins();
    // Unlike the music and effect handlers, this one leaves the label and bar alone when there is
    // no manager, because the label is read back from it.
    if (!voice) return;
    voice->SetVolum(value);
    SetLabel(m_labGVoiceM, RoundEven(voice->volum() * 100));
    UpdateSliderBar(m_sliderGVoiceBar.Get(), m_sliderWidth, value);
}

void GameQualitySoundSetWidght::OnClickBtnBGMChoice(bool isPlay) {
    SoundManager* sound = SoundManager::ins();
    if (sound && sound->SceneSource2D()) sound->SceneSource2D()->mute = !isPlay;
    // The saved value is a mute flag, the opposite of the argument: switching music on stores 0.
    // It is written even if there is no source to mute.
    Preferences::SetInt("GameQuality_BGM", isPlay ? 0 : 1);
    Preferences::Save();
}

void GameQualitySoundSetWidght::OnClickBtnEffectChoice(bool isPlay) {
    SoundManager* sound = SoundManager::ins();
    if (sound && sound->AudioSource2D()) sound->AudioSource2D()->mute = !isPlay;
    Preferences::SetInt("GameQuality_EffM", isPlay ? 0 : 1);
    Preferences::Save();
}

void GameQualitySoundSetWidght::OnClickBtnGVoiceChoice(bool isPlay) {
    GvoiceMgr* voice = GvoiceMgr::ins();
    if (!voice) return;
    // Here the argument is the mute state itself, matching how OnEnable fills the toggle. The
    // saved value therefore has the same sense as the other two: 1 means muted.
    voice->mute = isPlay;
    Preferences::SetInt("GameQuality_GVoice", isPlay ? 1 : 0);
    Preferences::Save();
}

// ---- Player information and display cells ---------------------------------------------

void GameQualityPlayerInfoWidget::OnStart() {
    OnClick(m_btnChangePlayer, [] { LuaFacade::SendNotification("ROLE_SELECT_RE_SELECT_ROLE", Value(true)); });
    OnClick(m_btnChangeAccount, [] {});
    OnClick(m_btnLockScreen, [] {
        // The settings window is asked to close before the lock screen is asked to open.
        CloseModule("GameQualitySetUI");
        OpenModule("GameLockScreenUI");
    });
    OnClick(m_btnExchange, [] { TipCenter::ShowPopTip("当前版本不支持！！"); });
    auto site = [](const char* page) {
        return [page] {
            // The root is read at the click, so a setting that arrives after this screen was built
            // still counts. With an empty root the button does nothing.
            std::string root = Settings::Instance().GetString(kSiteSetting);
            if (!root.empty()) Application::OpenURL(root + page);
        };
    };
    OnClick(m_btnOfficial, site("/nivra/Web"));
    OnClick(m_btnOfficialBBS, site("/nivra/BBS"));
    OnClick(m_btnNotice, [] { OpenModule("GameNoticeUI", true); });
}

void GameQualityCellSetWidght::OnStart() {
    // The Lua functions are fetched once here and kept for later clicks. A function that Lua
    // doesn't provide is caught by the IsNull test at the click, which then has no effect.
    funcChangeAccount = LuaPort::GetPoolLuaFun("LuaPort_ChangeAccount");
    funcChangeRole = LuaPort::GetPoolLuaFun("LuaPort_ChangeRole");
    Handle<GameQualityCellSetWidght> self(this);
    OnClick(m_btnChangeAccount, [self] {
        if (self && !self->funcChangeAccount.IsNull()) self->funcChangeAccount.Call();
    });
    OnClick(m_btnChangeRole, [self] {
        if (self && !self->funcChangeRole.IsNull()) self->funcChangeRole.Call();
    });
}

}  // namespace mavo
