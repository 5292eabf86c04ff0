/*
 * Declares the tips, red dots, gravity tween and settings screens to the script type table, and
 * separately gives the tips a way to find chat faces in their text. `RegisterGameWidgetTypes`
 * passes one `Types` object through four group functions, which tie text names to C++ members.
 * Small lambdas stand in where a script's pointer or list has to be checked or converted before
 * the C++ call. `InstallWidgetLinks` shares no state with the registration: it stores a function
 * in `TipLinks`, which then turns the result of `ChatUtil` into the tips' own structure.
 */
#include "ui/widgets_types.h"

#include "lua_host/lua_tools.h"
#include "platform/engine/scene_object.h"
#include "platform/script/types.h"
#include "platform/records/record.h"
#include "platform/runtime/collections.h"
#include "platform/toolkit/ui_button.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_progress_bar.h"
#include "platform/toolkit/ui_toggle.h"
#include "platform/toolkit/ui_widget.h"
#include "platform/toolkit/ui_sprite.h"
#include "services/chat_face_words.h"
#include "services/chat_util.h"
#include "ui/game_quality_screens.h"
#include "ui/red_dot.h"
#include "ui/system_got_tip_item.h"
#include "ui/system_tips.h"
#include "ui/tip_center.h"
#include "ui/ui_tween_gravity.h"

namespace mavo {

namespace {

// The compiler checks the member pointers but not the texts beside them. A C++ member can be
// renamed without touching the scripts as long as its text stays, while a changed text breaks each
// script that uses the old one.
void RegisterTips(Types& types) {
    types.Statics("TipCenter")
        .Static("ShowSysTip", &TipCenter::ShowSysTip)
        .Static("ClearSysTip", &TipCenter::ClearSysTip)
        .Static("ShowPopTip", &TipCenter::ShowPopTip)
        .Static("ClearPopTip", &TipCenter::ClearPopTip)
        .Static("ShowItemPopTip", &TipCenter::ShowItemPopTip)
        .Static("ShowAttrTip", &TipCenter::ShowAttrTip);
    // The second template argument names the base class. Tip items are declared as `Behaviour`,
    // whereas the tip classes further down are declared as `Module`.
    types.Class<SystemGotTipItem, Behaviour>("SystemGotTipItem")
        .Constructor<>()
        .Field("label", &SystemGotTipItem::label)
        .Field("icon", &SystemGotTipItem::icon)
        .Field("selfWidget", &SystemGotTipItem::selfWidget)
        .Field("nodeItem", &SystemGotTipItem::nodeItem)
        .Field("spriteIcon", &SystemGotTipItem::spriteIcon)
        .Field("spriteColor", &SystemGotTipItem::spriteColor)
        .Field("labelBg", &SystemGotTipItem::labelBg)
        .Field("TOP_TIP_POS", &SystemGotTipItem::TOP_TIP_POS)
        .Field("PER_TIP_DIS", &SystemGotTipItem::PER_TIP_DIS)
        .Field("maxAlpha", &SystemGotTipItem::maxAlpha)
        .Field("m_depth", &SystemGotTipItem::m_depth)
        .Field("m_typeID", &SystemGotTipItem::m_typeID)
        .Method("SetContent", &SystemGotTipItem::SetContent)
        .Method("SetItemContent", &SystemGotTipItem::SetItemContent)
        .Method("SetStart", &SystemGotTipItem::SetStart)
        .Method("ToIndex", &SystemGotTipItem::ToIndex);
    // Offers data only: a script can reach the timing, distance and alpha values here, but no
    // method is declared for this item.
    types.Class<SystemAttrTipItem, Behaviour>("SystemAttrTipItem")
        .Constructor<>()
        .Field("label", &SystemAttrTipItem::label)
        .Field("selfWidget", &SystemAttrTipItem::selfWidget)
        .Field("STAY_TIME", &SystemAttrTipItem::STAY_TIME)
        .Field("RISING_TIME", &SystemAttrTipItem::RISING_TIME)
        .Field("RISING_DISTANCE", &SystemAttrTipItem::RISING_DISTANCE)
        .Field("maxAlpha", &SystemAttrTipItem::maxAlpha);
    types.Class<SystemTip, Module>("SystemTip")
        .Constructor<>()
        .Field("lastTipType", &SystemTip::lastTipType)
        .Field("labStartPos", &SystemTip::labStartPos)
        .Field("labEndPos", &SystemTip::labEndPos)
        .Field("moveSpeed", &SystemTip::moveSpeed);
    // Declared without members of their own, these two entries still give the scripts a type name,
    // a base and a constructor without arguments.
    types.Class<SystemGotTip, Module>("SystemGotTip").Constructor<>();
    types.Class<SystemAttrTip, Module>("SystemAttrTip").Constructor<>();
}

// Flattens a list of any element type through its base interface, turning each entry into its
// text. Order and duplicates are kept, and an empty list gives an empty vector. It takes a
// reference, so callers rule out null beforehand.
std::vector<std::string> Texts(const ListBase& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.Count(); ++i) texts.push_back(list.GetValue(i).ToString());
    return texts;
}

// The item's members are bound directly. The manager's registering methods take `RedDotItem` or
// `SceneObject` by reference, so they are wrapped in lambdas that accept a pointer from the script
// and drop the call when it is null.
void RegisterRedDots(Types& types) {
    types.Class<RedDotItem, Behaviour>("RedDotItem")
        .Constructor<>()
        .Field("luaClassName", &RedDotItem::luaClassName)
        .Field("Go_RedDot", &RedDotItem::Go_RedDot)
        .Field("redDotTypes", &RedDotItem::redDotTypes)
        .Field("curShowType", &RedDotItem::curShowType)
        .Field("leftTime", &RedDotItem::leftTime)
        .Property("isInit", &RedDotItem::isInit)
        .Method("Init", &RedDotItem::Init)
        .Method("AddRedDotType", &RedDotItem::AddRedDotType)
        .Method("CheckRedDot", &RedDotItem::CheckRedDot)
        .Method("MoveTime", &RedDotItem::MoveTime)
        .Method("SetData", &RedDotItem::SetData)
        .Method("SetRedDotNode", &RedDotItem::SetRedDotNode)
        .Method("GetRedDotTypes", &RedDotItem::GetRedDotTypes)
        .Method("ShowRedDot", &RedDotItem::ShowRedDot)
        .Method("Reset", &RedDotItem::Reset);
    // No constructor is declared: scripts get the manager through `Instance`. The `+` turns a
    // lambda into a plain function pointer, which works only while the lambda captures nothing.
    types.Class<RedDotManager>("RedDotManager")
        .StaticProperty("Instance", +[] { return &RedDotManager::Instance(); })
        .Method("Initilize", &RedDotManager::Initilize)
        .Method("RegisterRedDot",
                +[](RedDotManager& self, const std::string& type, RedDotItem* item) {
                    // Three entries share this name and differ in their second argument: one text,
                    // a host list or a Lua array. A null item ends the call without an error or a
                    // log entry.
                    if (item) self.RegisterRedDot(type, *item);
                })
        // A list of types comes as a host list of texts or as a Lua array.
        .Method("RegisterRedDot",
                +[](RedDotManager& self, const Ref<ListBase>& types, RedDotItem* item) {
                    // Both pointers are checked, as both are dereferenced. An empty list is not
                    // null, so it still reaches the manager, as an empty vector.
                    if (item && types) self.RegisterRedDot(Texts(*types), *item);
                })
        .Method("RegisterRedDot",
                +[](RedDotManager& self, const LuaTableRef& types, RedDotItem* item) {
                    // The Lua array first becomes a host list and then takes the same path as the
                    // overload above. `Texts` copies the entries, so the temporary list is not
                    // needed after this statement.
                    if (item) self.RegisterRedDot(Texts(*LuaTools::luaTableToList_string(types)), *item);
                })
        .Method("LuaRegisterRedDot",
                +[](RedDotManager& self, const std::string& type, SceneObject* item, SceneObject* badge) {
                    // Only `item` is required. `badge` goes on as a pointer, so a call without one
                    // still reaches the manager.
                    if (item) self.LuaRegisterRedDot(type, *item, badge);
                })
        .Method("UnRegisterRedDot",
                +[](RedDotManager& self, RedDotItem* item) {
                    if (item) self.UnRegisterRedDot(*item);
                })
        .Method("LuaNotifyAll", &RedDotManager::LuaNotifyAll);
}

// There is no method to resume, so a script continues a paused tween by setting `isPause` to
// false. `Update` adds no time while the flag is set: a segment of 1 second paused at 0.4 goes on
// from 0.4, whereas `Play` would go back to point 0.
void RegisterGravityTween(Types& types) {
    // Scripts must fill `paths` and `useTs` to the same length, at least two, before `Play`. With
    // three points, entries 0 and 1 of `useTs` time the two segments; entry 2 is needed for the
    // length check but times nothing. Calling `OnPlayEnd` from a script ends the tween where the
    // target stands, without moving it to the last point.
    types.Class<UITweenGravity, Behaviour>("UITweenGravity")
        .Constructor<>()
        .Field("paths", &UITweenGravity::paths)
        .Field("useTs", &UITweenGravity::useTs)
        .Field("target", &UITweenGravity::target)
        .Field("fnPlayEnd", &UITweenGravity::fnPlayEnd)
        .Field("m_currIndex", &UITweenGravity::m_currIndex)
        .Field("isPause", &UITweenGravity::isPause)
        .Method("Play", &UITweenGravity::Play)
        .Method("Stop", &UITweenGravity::Stop)
        .Method("Pause", &UITweenGravity::Pause)
        .Method("OnPlayEnd", &UITweenGravity::OnPlayEnd);
}

// The bases differ by role: the two quality windows are `UIWindow`, the lock screen is a `Module`,
// and the remaining pages are `Behaviour` components.
void RegisterSettings(Types& types) {
    types.Class<GameQualitySetUI, UIWindow>("GameQualitySetUI")
        .Constructor<>()
        .Field("m_tabPanel", &GameQualitySetUI::m_tabPanel)
        .Field("m_btnClose", &GameQualitySetUI::m_btnClose)
        .Method("OnPanelSelect", &GameQualitySetUI::OnPanelSelect);
    // This window and the one above are both declared directly on `UIWindow`, neither on the
    // other, so the members they have in common are listed for each.
    types.Class<GameQualityQuickSetUI, UIWindow>("GameQualityQuickSetUI")
        .Constructor<>()
        .Field("m_tabPanel", &GameQualityQuickSetUI::m_tabPanel)
        .Field("m_btnClose", &GameQualityQuickSetUI::m_btnClose)
        .Field("m_labelAutoQuality", &GameQualityQuickSetUI::m_labelAutoQuality)
        .Field("oldSelectIndex", &GameQualityQuickSetUI::oldSelectIndex)
        .Method("OnPanelSelect", &GameQualityQuickSetUI::OnPanelSelect);
    // Names are matched as written, including case: this handler starts with a small letter,
    // unlike `OnPanelSelect`.
    types.Class<GameLockScreenUI, Module>("GameLockScreenUI")
        .Constructor<>()
        .Field("m_unLockSlider", &GameLockScreenUI::m_unLockSlider)
        .Method("onPressSlider", &GameLockScreenUI::onPressSlider);
    using System = GameQualitySystemSetWidget;
    // The alias only shortens the member pointers. Scripts know the class by the full text name,
    // so the alias can change freely.
    types.Class<System, Behaviour>("GameQualitySystemSetWidget")
        .Constructor<>()
        .Field("m_tabPanel", &System::m_tabPanel)
        .Field("m_sliderPlayer", &System::m_sliderPlayer)
        .Field("m_sliderHDRLevel", &System::m_sliderHDRLevel)
        .Field("m_labPlayerNumber", &System::m_labPlayerNumber)
        .Field("m_labHDR", &System::m_labHDR)
        .Field("m_btnOutLine", &System::m_btnOutLine)
        .Field("m_btnLowPower", &System::m_btnLowPower)
        .Field("m_btnHdr", &System::m_btnHdr)
        .Field("m_btnHDRSub", &System::m_btnHDRSub)
        .Field("m_btnHDRAdd", &System::m_btnHDRAdd)
        .Field("m_btnPlayerNumSub", &System::m_btnPlayerNumSub)
        .Field("m_btnPlayerNumAdd", &System::m_btnPlayerNumAdd)
        .Field("m_btnClose", &System::m_btnClose)
        .Field("m_hdrSliderBar", &System::m_hdrSliderBar)
        .Field("m_playerSliderBar", &System::m_playerSliderBar)
        .Field("m_playerNumber", &System::m_playerNumber)
        .Field("m_sliderBarWidth", &System::m_sliderBarWidth)
        .Method("OnQualityChange", &System::OnQualityChange)
        .Method("OnQualitySelect", &System::OnQualitySelect)
        .Method("OnSceneHDRChange", &System::OnSceneHDRChange)
        .Method("OnPlayerNumberChange", &System::OnPlayerNumberChange)
        .Method("OnClickHDRAdd", &System::OnClickHDRAdd)
        .Method("OnClickHDRSub", &System::OnClickHDRSub);
    using Sound = GameQualitySoundSetWidght;
    // The text repeats the spelling of the C++ class, and scripts have to use exactly that
    // spelling.
    types.Class<Sound, Behaviour>("GameQualitySoundSetWidght")
        .Constructor<>()
        .Field("m_sliderBGM", &Sound::m_sliderBGM)
        .Field("m_sliderEffectM", &Sound::m_sliderEffectM)
        .Field("m_sliderGVoiceEffectM", &Sound::m_sliderGVoiceEffectM)
        .Field("m_labBGM", &Sound::m_labBGM)
        .Field("m_labEffectM", &Sound::m_labEffectM)
        .Field("m_labGVoiceM", &Sound::m_labGVoiceM)
        .Field("m_btnBGMChoice", &Sound::m_btnBGMChoice)
        .Field("m_btnEffectChoice", &Sound::m_btnEffectChoice)
        .Field("m_btnGVoiceChoice", &Sound::m_btnGVoiceChoice)
        .Field("m_BtnBGMSub", &Sound::m_BtnBGMSub)
        .Field("m_BtnBGMAdd", &Sound::m_BtnBGMAdd)
        .Field("m_BtnEffectSub", &Sound::m_BtnEffectSub)
        .Field("m_BtnEffectAdd", &Sound::m_BtnEffectAdd)
        .Field("m_BtnGVoiceSub", &Sound::m_BtnGVoiceSub)
        .Field("m_BtnGVoiceAdd", &Sound::m_BtnGVoiceAdd)
        .Field("m_sliderBGMBar", &Sound::m_sliderBGMBar)
        .Field("m_sliderEffectBar", &Sound::m_sliderEffectBar)
        .Field("m_sliderGVoiceBar", &Sound::m_sliderGVoiceBar)
        .Field("m_sliderWidth", &Sound::m_sliderWidth);
    using Info = GameQualityPlayerInfoWidget;
    types.Class<Info, Behaviour>("GameQualityPlayerInfoWidget")
        .Constructor<>()
        .Field("m_btnChangePlayer", &Info::m_btnChangePlayer)
        .Field("m_btnChangeAccount", &Info::m_btnChangeAccount)
        .Field("m_btnLockScreen", &Info::m_btnLockScreen)
        .Field("m_btnExchange", &Info::m_btnExchange)
        .Field("m_btnOfficial", &Info::m_btnOfficial)
        .Field("m_btnOfficialBBS", &Info::m_btnOfficialBBS)
        .Field("m_btnNotice", &Info::m_btnNotice);
    using Cells = GameQualityCellSetWidght;
    types.Class<Cells, Behaviour>("GameQualityCellSetWidght")
        .Constructor<>()
        .Field("m_btnOtherPlayer", &Cells::m_btnOtherPlayer)
        .Field("m_btnOtherSkillEffect", &Cells::m_btnOtherSkillEffect)
        .Field("m_btnNormalMonster", &Cells::m_btnNormalMonster)
        .Field("m_btnFactionPlayer", &Cells::m_btnFactionPlayer)
        .Field("m_btnTeamPlayer", &Cells::m_btnTeamPlayer)
        .Field("m_btnTitle", &Cells::m_btnTitle)
        .Field("m_btnDropItem", &Cells::m_btnDropItem)
        .Field("m_btnChangeAccount", &Cells::m_btnChangeAccount)
        .Field("m_btnChangeRole", &Cells::m_btnChangeRole);
}

}  // namespace

// The group functions are local to this source, so this is the only way to them. A new group has
// to be called here, or its classes stay undeclared.
void RegisterGameWidgetTypes(Types& types) {
    RegisterSettings(types);
    RegisterTips(types);
    RegisterRedDots(types);
    RegisterGravityTween(types);
}

// Only the first call has an effect: the static flag outlives the call, so later ones leave
// `findFaces` as they find it. The stored lambda captures nothing and therefore depends on no
// object's lifetime.
void InstallWidgetLinks() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // Faces in tips come from the chat text helpers; icons there are the tips' own business.
    TipLinks::findFaces = [](const std::string& text, float charWidth, float lineWidth) {
        TipFaceText result;
        Ref<FaceTextInfo> info = ChatUtil::FindFaceFromText(text, charWidth, lineWidth);
        // Without a face list the default result goes back; the input text is not copied into it.
        if (!info || !info->faces) return result;
        result.newText = info->newText;
        result.needHeight = info->needHeight;
        for (int i = 0; i < info->faces->Count(); ++i) {
            const Ref<FaceIndexInfo>& face = (*info->faces)[i];
            // Icons, empty entries and faces without a record are left out, while `newText` and
            // `needHeight` were taken over unchanged. Three entries with one icon among them thus
            // give at most two faces.
            if (!face || face->isIcon || !face->faceInfo) continue;
            // Each face carries its index in the text, its name from the record and its width,
            // where the cast drops any fraction: 24.7 would become 24.
            result.faces.push_back({face->face_text_index, face->faceInfo->GetText("face_name"),
                                    static_cast<int>(face->face_spaceW)});
        }
        return result;
    };
}

}  // namespace mavo
