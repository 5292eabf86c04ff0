// The debug components' type tables: the boot scene and the test and editor scenes name
// them, their fields come from templates, and a scene calls their actions by name.

#include "debug/types.h"

#include "battle/fight_data.h"
#include "debug/auto_grid.h"
#include "debug/canvas_scaler.h"
#include "debug/console_debuger.h"
#include "debug/editor_contor_ui.h"
#include "debug/fps_text.h"
#include "debug/fx_test_play.h"
#include "debug/game_input.h"
#include "debug/gm_bloom_widget.h"
#include "debug/light_probes_tetrahedral_grid.h"
#include "debug/log_manager.h"
#include "debug/log_window_view.h"
#include "debug/scene_markers.h"
#include "debug/skill_control_ui.h"
#include "debug/test_gui_screens.h"
#include "debug/test_mono_module.h"
#include "debug/test_scene_items.h"
#include "debug/ui_example.h"
#include "lua_host/lua_tools.h"
#include "platform/animation/animator.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/script/lua_ref.h"
#include "platform/script/types.h"
#include "platform/toolkit/ui_button.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_progress_bar.h"
#include "platform/toolkit/ui_toggle.h"
#include "ui/ui_list_view.h"
#include "ui/ui_tab_panel.h"
#include "ui/ui_toggle_extras.h"
#include "ui/ui_tree_view.h"

namespace mavo {
namespace {

// Each Class call ties a C++ type and its base to a name, and the calls chained to it tie member
// names to member pointers. The strings are what scenes and scripts look up: a C++ member may be
// renamed by changing its pointer alone, while a changed string breaks whatever still uses the old
// one.
void RegisterOverlayTypes(Types& types) {
    // The static entries hold one value shared by all counters, unlike the two intervals, which
    // belong to each component. "instance" has a getter and no setter, so it can be read by name
    // but not assigned. The unary plus turns the lambda into a plain function pointer, whose
    // signature a template can deduce.
    types.Class<FPSText, Behaviour>("FPSText")
        .Field("updateInterval", &FPSText::updateInterval)
        .Field("updateInterval2", &FPSText::updateInterval2)
        .StaticField("isActiveFpsShow", &FPSText::isActiveFpsShow)
        .StaticField("moreText", &FPSText::moreText)
        .StaticField("robotText", &FPSText::robotText)
        .StaticProperty(
            "instance", +[]() { return FPSText::instance; });
    types.Class<LogManager, Behaviour>("LogManager")
        .Field("path", &LogManager::path)
        .Method("ShowLog", &LogManager::ShowLog)
        .Method("Clear", &LogManager::Clear);
    types.Class<LogWindow, Behaviour>("LogWindow")
        .Method("SetText", &LogWindow::SetText)
        .Method("OnClickClose", &LogWindow::OnClickClose)
        .Method("OnClickClear", &LogWindow::OnClickClear)
        .Method("OnClickClipboard", &LogWindow::OnClickClipboard);
    // The pop-up's face, placed by its view template and not reached from scripts.
    types.Class<LogWindowView, Behaviour>("LogWindowView");
    // The console is placed by scenes and is not reached from scripts; a scene may give it
    // open (expanded, at a place and size of its own).
    types.Class<ConsoleDebuger, Behaviour>("ConsoleDebuger")
        .Field("AllowDebugging", &ConsoleDebuger::AllowDebugging)
        .Field("_expansion", &ConsoleDebuger::_expansion)
        .Field("_windowRect", &ConsoleDebuger::_windowRect);
    // Registered by name alone: a scene can carry the component, but this entry exposes no field
    // or method of it.
    types.Class<GameInput, Behaviour>("GameInput");
    // The base given is UIWindow, matching the class declaration. HandlerClickToServer ignores its
    // argument, so calling it by name sends the same message as a click on the button.
    types.Class<TestMonoModule, UIWindow>("TestMonoModule")
        .Method("HandlerClickToServer", &TestMonoModule::HandlerClickToServer);
}

// These entries follow the same scheme for the tools of editing and test scenes. A member left out
// of the table cannot be filled by name and keeps its C++ default.
void RegisterEditorToolTypes(Types& types) {
    // The settings are plain fields, while Generate and OnValidate are actions: filling a field by
    // its pointer runs neither of them.
    types.Class<LightProbesTetrahedralGrid, Behaviour>("LightProbesTetrahedralGrid")
        .Field("m_Side", &LightProbesTetrahedralGrid::m_Side)
        .Field("m_Radius", &LightProbesTetrahedralGrid::m_Radius)
        .Field("m_InnerRadius", &LightProbesTetrahedralGrid::m_InnerRadius)
        .Field("m_Height", &LightProbesTetrahedralGrid::m_Height)
        .Field("m_Levels", &LightProbesTetrahedralGrid::m_Levels)
        .Method("Generate", &LightProbesTetrahedralGrid::Generate)
        .Method("OnValidate", &LightProbesTetrahedralGrid::OnValidate);
    types.Class<AutoGrid, Behaviour>("AutoGrid")
        .Field("wCount", &AutoGrid::wCount)
        .Field("hCount", &AutoGrid::hCount)
        .Field("prefab", &AutoGrid::prefab)
        .Method("CreateGrid", &AutoGrid::CreateGrid)
        .Method("Sort", &AutoGrid::Sort);
    types.Class<AutoMonsterPoint, Behaviour>("AutoMonsterPoint")
        .Field("monster", &AutoMonsterPoint::monster)
        .Method("OnClick", &AutoMonsterPoint::OnClick)
        .Method("DrawPoints", &AutoMonsterPoint::DrawPoints);
    // Callers must use "ColloctAll" exactly as spelled here, since the string is the key.
    types.Class<RendererCollect, Behaviour>("RendererCollect")
        .Method("ColloctAll", &RendererCollect::ColloctAll);
    types.Class<AutoDestroySelf, Behaviour>("AutoDestroySelf");
    types.Class<FxTestPlay, Behaviour>("FxTestPlay");
    // The buttons are separate members and not a list, so a sixth would need both a member and an
    // entry here.
    types.Class<EditorContorUI, Behaviour>("EditorContorUI")
        .Field("btn1", &EditorContorUI::btn1)
        .Field("btn2", &EditorContorUI::btn2)
        .Field("btn3", &EditorContorUI::btn3)
        .Field("btn4", &EditorContorUI::btn4)
        .Field("btn5", &EditorContorUI::btn5)
        .Field("m_tfJoystickArea", &EditorContorUI::m_tfJoystickArea)
        .Field("m_tfJoystickNode", &EditorContorUI::m_tfJoystickNode)
        .Field("m_tfJoystickPoint", &EditorContorUI::m_tfJoystickPoint)
        .Field("movDir", &EditorContorUI::movDir);
    types.Class<CanvasScaler, Behaviour>("CanvasScaler")
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    // Just the action is exposed; this entry offers no setting to fill.
    types.Class<UIMatchUtil_UGUI, Behaviour>("UIMatchUtil_UGUI").Method("Apply", &UIMatchUtil_UGUI::Apply);
    types.Class<GMBloomWidget, Behaviour>("GMBloomWidget")
        .Field("btnOpen", &GMBloomWidget::btnOpen)
        .Field("sliderIntensity", &GMBloomWidget::sliderIntensity)
        .Field("sliderThreshold", &GMBloomWidget::sliderThreshold)
        .Field("sliderKnee", &GMBloomWidget::sliderKnee)
        .Field("sliderColorR", &GMBloomWidget::sliderColorR)
        .Field("sliderColorG", &GMBloomWidget::sliderColorG)
        .Field("sliderColorB", &GMBloomWidget::sliderColorB);
    // The bloom controls are registered on GMBloomWidget above, not on this window.
    types.Class<GMBloomUI, UIWindow>("GMBloomUI");
}

// Copies one role out of a Lua table. A missing table gives a default RoleInfo instead of an
// error, so a line-up without "selfInfo" still produces an entry.
RoleInfo RoleFromLua(const LuaTableRef& role) {
    RoleInfo info;
    if (!role) return info;
    // The keys must match the script's spelling and case.
    info.roleId = role.Get<int>("roleId");
    info.cardId = role.Get<int>("cardId");
    info.position = role.Get<Vector3>("position");
    return info;
}

// {{selfInfo = {roleId, cardId, position}, targetInfoList = {{...}, ...}}, ...}
std::vector<RolesInfo> LineUpsFromLua(const LuaTableRef& lineUps) {
    std::vector<RolesInfo> result;
    if (!lineUps) return result;
    // Lua arrays start at 1, and the loop ends at the first index that holds no table: {a, b, nil,
    // d} yields two line-ups and d is not reached.
    for (int i = 1; LuaTableRef entry = lineUps.GetAt<LuaTableRef>(i); ++i) {
        RolesInfo lineUp;
        lineUp.selfInfo = RoleFromLua(entry.Get<LuaTableRef>("selfInfo"));
        // The target list is optional: two line-ups, the first with three targets and the second
        // without the key, give two entries with three and zero targets.
        if (LuaTableRef targets = entry.Get<LuaTableRef>("targetInfoList")) {
            for (int k = 1; LuaTableRef target = targets.GetAt<LuaTableRef>(k); ++k)
                lineUp.targetInfoList.push_back(RoleFromLua(target));
        }
        // Moving hands over the target list without copying it; lineUp is built afresh on the next
        // turn, so nothing reads the emptied one.
        result.push_back(std::move(lineUp));
    }
    return result;
}

void RegisterTestSceneTypes(Types& types) {
    // The two list properties are not symmetric: assigning takes a table, while reading gives the
    // number of entries. After two line-ups are assigned, "armyInfoList" reads 2, so a script that
    // wants to change one entry must keep its own table and assign it again.
    types
        .Class<SkillControlUI, BehaviourMediator>("SkillControlUI")
        // The line-ups are lists of records, which a scene file cannot hold: the scripts hand
        // them over as tables shaped like the records.
        .Property(
            "armyInfoList",
            +[](const SkillControlUI& self) { return static_cast<int>(self.armyInfoList.size()); },
            +[](SkillControlUI& self, const LuaTableRef& lineUps) {
                // The new list replaces the old one whole, and an empty table reference clears it.
                self.armyInfoList = LineUpsFromLua(lineUps);
            })
        .Property(
            "skillIds", +[](const SkillControlUI& self) { return static_cast<int>(self.skillIds.size()); },
            +[](SkillControlUI& self, const LuaTableRef& ids) {
                // Cleared first, so that assigning replaces the ids: {101, 102} set over three
                // earlier ids leaves two.
                self.skillIds.clear();
                // Numbers arrive as doubles, which hold 32-bit integers exactly. The cast drops a
                // fraction, 12.7 becoming 12, and an id must fit into 32 bits.
                for (const Value& id : LuaArrayValues(ids))
                    self.skillIds.push_back(static_cast<int32_t>(id.ToDouble()));
            })
        .Field("isTargetIdList", &SkillControlUI::isTargetIdList)
        .Field("isShowNormalHit", &SkillControlUI::isShowNormalHit)
        .Field("normalHurtHp", &SkillControlUI::normalHurtHp)
        .Field("normalHurtType", &SkillControlUI::normalHurtType)
        .Field("specialTipWorld", &SkillControlUI::specialTipWorld)
        .Field("specialHurtType", &SkillControlUI::specialHurtType)
        .Property("CurArmyIndex", &SkillControlUI::CurArmyIndex)
        .Method("OnBtnArmyClick", &SkillControlUI::OnBtnArmyClick)
        .Method("PlaySkill", &SkillControlUI::PlaySkill)
        .Method("UpdateSpeed", &SkillControlUI::UpdateSpeed);
    // The base is SkillControlUI, so this entry lists just the two methods that are added and does
    // not repeat the line-ups and skill ids.
    types.Class<SkillActionControlUI, SkillControlUI>("SkillActionControlUI")
        .Method("OnClickBtnAction", &SkillActionControlUI::OnClickBtnAction)
        .Method("SetButtonState", &SkillActionControlUI::SetButtonState);
    types.Class<UIExample, Behaviour>("UIExample")
        .Field("uiList", &UIExample::uiList)
        .Field("tabPanel", &UIExample::tabPanel)
        .Field("lblMultiLanguage", &UIExample::lblMultiLanguage)
        .Field("maxCount", &UIExample::maxCount)
        .Field("treeView", &UIExample::treeView)
        .Method("Test", &UIExample::Test)
        .Method("handlerRadio", &UIExample::handlerRadio)
        .Method("test2", &UIExample::test2);
    // Both references may stay unset in a template; the item's methods test them and skip the
    // missing part.
    types.Class<Example_ItemList, UIItemRender>("Example_ItemList")
        .Field("selectObj", &Example_ItemList::selectObj)
        .Field("lable", &Example_ItemList::lable);
    // Calling SureJumpMap by name skips the tests in SetSelected, so it sends the request even
    // when mapId is unset or is the current map.
    types.Class<SceneItem, Behaviour>("SceneItem")
        .Field("mapId", &SceneItem::mapId)
        .Method("SureJumpMap", &SceneItem::SureJumpMap);
    // actionName is an input, read when the component starts and again when TestPlay is called.
    // currActName is an output: Update overwrites it in each frame in which a clip plays, so a
    // value given by a scene does not last.
    types.Class<TestPlayAnimator, Behaviour>("TestPlayAnimator")
        .Field("animator", &TestPlayAnimator::animator)
        .Field("actionName", &TestPlayAnimator::actionName)
        .Field("currActName", &TestPlayAnimator::currActName);
    // An animator left unset here is looked for on the object itself at start, and without one the
    // component removes itself. m_lastActT has no entry and cannot be set by name.
    types.Class<RandomAction, Behaviour>("RandomAction").Field("animator", &RandomAction::animator);
    // Nothing to fill in: its text field starts from the current safe-area value instead.
    types.Class<TestSafeParam, Behaviour>("TestSafeParam");
    // Text given here is shown first, and log messages are appended after it.
    types.Class<TestWrite, Behaviour>("TestWrite").Field("str", &TestWrite::str);
    // LuaTest has no start or update step of its own, so the ray test runs only when Test is
    // called, and then just on odd frames.
    types.Class<LuaTest, Behaviour>("LuaTest")
        .Field("transform", &LuaTest::transform)
        .Method("Test", &LuaTest::Test);
    // The map of roles and the static instance are not exposed, so roles are made and removed
    // through C++ calls.
    types.Class<TmpDebugScene, Behaviour>("TmpDebugScene");
    types.Class<TmpDebugRole, Behaviour>("TmpDebugRole");
    types.Class<Recorder, Behaviour>("Recorder");
}

}  // namespace

// Fills the caller's table from the three groups. A new debug component needs an entry in one of
// them, and a new group needs a call here, or its names stay unknown to scenes and scripts.
void RegisterDebugTypes(Types& types) {
    RegisterOverlayTypes(types);
    RegisterEditorToolTypes(types);
    RegisterTestSceneTypes(types);
}

}  // namespace mavo
