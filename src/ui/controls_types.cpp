// The controls of the views as the scripts and view templates see them.

#include "ui/controls_types.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/renderer.h"
#include "platform/script/types.h"
#include "platform/toolkit/ui_button.h"
#include "platform/toolkit/ui_input.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_scroll_view.h"
#include "platform/toolkit/ui_sprite.h"
#include "platform/toolkit/ui_toggle.h"
#include "platform/toolkit/ui_wrap_content.h"
#include "services/chat_face_words.h"
#include "ui/circle_drag_manager.h"
#include "ui/pentagon.h"
#include "ui/rich_input.h"
#include "ui/rich_label.h"
#include "ui/small_widgets.h"
#include "ui/ui_atlas_help.h"
#include "ui/ui_click_helpers.h"
#include "ui/ui_encode_input.h"
#include "ui/ui_item_render.h"
#include "ui/ui_label_slider.h"
#include "ui/ui_mask.h"
#include "ui/ui_movie_clip.h"
#include "ui/ui_page_part.h"
#include "ui/ui_panel_helpers.h"
#include "ui/ui_roller_number.h"
#include "ui/ui_storage.h"
#include "ui/ui_tab_panel.h"
#include "ui/ui_toggle_extras.h"
#include "ui/ui_tree_node_renders.h"
#include "ui/ui_tree_view.h"

namespace mavo {

namespace {

// The strings are the names that scripts and view templates use, so renaming a C++ member leaves
// the outside name alone, while changing a string breaks whoever refers to it. Field gives direct
// access to a data member; Property goes through the given functions, and one with a getter alone
// offers nothing to write through.
void RegisterRichText(Types& types) {
    // Assigning text runs SetText, whereas labelText and the other fields are plain stores that
    // run no code of the class. faceCount hands out the size of face_show as an int, so the
    // container itself stays out of reach. The unary plus turns a lambda without captures into an
    // ordinary function pointer.
    types.Class<RichLabel, Behaviour>("RichLabel")
        .Constructor<>()
        .Field("label", &RichLabel::label)
        .Field("facePrefab", &RichLabel::facePrefab)
        .Field("objectPool", &RichLabel::objectPool)
        .Field("scaleSize", &RichLabel::scaleSize)
        .Field("m_depth", &RichLabel::m_depth)
        .Field("labelText", &RichLabel::labelText)
        .Field("faceInfo", &RichLabel::faceInfo)
        .Property("text", &RichLabel::text, &RichLabel::SetText)
        .Property("realText", &RichLabel::realText)
        .Property("faceCount", +[](const RichLabel& self) { return static_cast<int>(self.face_show.size()); })
        .Method("SetContent", &RichLabel::SetContent)
        .Method("convert", &RichLabel::convert)
        .Method("ClearFace", &RichLabel::ClearFace)
        .Method("SetDepth", &RichLabel::SetDepth)
        .Method("ShowFace", &RichLabel::ShowFace)
        .Method("HideFace", &RichLabel::HideFace);
    types.Class<RichInput, Behaviour>("RichInput")
        .Constructor<>()
        .Field("labInput", &RichInput::labInput)
        .Field("facePrefab", &RichInput::facePrefab)
        .Field("objectPool", &RichInput::objectPool)
        .Field("labelText", &RichInput::labelText)
        .Field("faceInfo", &RichInput::faceInfo)
        .Property("realText", &RichInput::realText)
        .Property("text", &RichInput::text, &RichInput::SetText)
        .Property("faceCount", +[](const RichInput& self) { return static_cast<int>(self.face_show.size()); })
        .Method("onInputSubmit", &RichInput::onInputSubmit)
        .Method("onInputChange", &RichInput::onInputChange)
        .Method("onInputSelected", &RichInput::onInputSelected)
        .Method("removeAllFace", &RichInput::removeAllFace)
        .Method("convert", &RichInput::convert)
        .Method("SetContent", &RichInput::SetContent)
        .Method("ReturnUrlEncode", &RichInput::ReturnUrlEncode)
        .Method("SearchUrlEncode", &RichInput::SearchUrlEncode);
    types.Class<UIEncodeInput, UIInput>("UIEncodeInput")
        .Constructor<>()
        .Field("defaultColor", &UIEncodeInput::defaultColor)
        .Field("activeTextColor", &UIEncodeInput::activeTextColor);
    // Statics names no C++ type: scripts get a named group of functions and need no object to call
    // them.
    types.Statics("UIAtlasHelp")
        .Static("LoadAtlas", &UIAtlasHelp::LoadAtlas)
        .Static("SetItemIcon", &UIAtlasHelp::SetItemIcon)
        .Static("LoadCommAtlas", &UIAtlasHelp::LoadCommAtlas)
        .Static("SetCommIcon", &UIAtlasHelp::SetCommIcon);
}

// Registration goes from base to derived: node, leaf, then trunk, and the tree view before its
// variant. The trunk render names the leaf render as its base, so selectObj and label are listed
// once.
void RegisterTree(Types& types) {
    // Extend gives neither a script name nor a constructor here, unlike the leaf and trunk
    // classes. isOpen and isHideTips go through setters, so a script assignment runs the same code
    // as a C++ call, and childCount tells the number of child nodes without exposing the list.
    types.Extend<UITreeNodeRender>()
        .Field("data", &UITreeNodeRender::data)
        .Field("depth", &UITreeNodeRender::depth)
        .Field("parent", &UITreeNodeRender::parent)
        .Field("childContainer", &UITreeNodeRender::childContainer)
        .Field("key", &UITreeNodeRender::key)
        .Field("isLeaf", &UITreeNodeRender::isLeaf)
        .Property("isOpen", &UITreeNodeRender::isOpen, &UITreeNodeRender::SetIsOpen)
        .Property("isHideTips", &UITreeNodeRender::isHideTips, &UITreeNodeRender::SetIsHideTips)
        .Property("childCount", +[](const UITreeNodeRender& self) { return static_cast<int>(self.childNodes.size()); })
        .Method("SetData", &UITreeNodeRender::SetData)
        .Method("GetData", &UITreeNodeRender::GetData)
        .Method("SetSelected", &UITreeNodeRender::SetSelected);
    types.Class<UITreeNodeLeafRender, UITreeNodeRender>("UITreeNodeLeafRender")
        .Constructor<>()
        .Field("selectObj", &UITreeNodeLeafRender::selectObj)
        .Field("label", &UITreeNodeLeafRender::label);
    types.Class<UITreeNodeTrunkRender, UITreeNodeLeafRender>("UITreeNodeTrunkRender")
        .Constructor<>()
        .Field("openTips", &UITreeNodeTrunkRender::openTips)
        .Field("closeTips", &UITreeNodeTrunkRender::closeTips);
    // The four selected properties have no setter; SetSelectedNode is the registered way to change
    // the selection. current is a static field, one value shared by all tree views.
    // SortAllChildNode is overloaded, and its address is ambiguous until the cast picks one form,
    // here the one that takes a Value and a Lua function.
    types.Class<UITreeView, Behaviour>("UITreeView")
        .Constructor<>()
        .Field("onChange", &UITreeView::onChange)
        .Field("onLayout", &UITreeView::onLayout)
        .Field("depthOffsetX", &UITreeView::depthOffsetX)
        .Field("vGap", &UITreeView::vGap)
        .Field("mScrollView", &UITreeView::mScrollView)
        .Field("prefabTrunkNode", &UITreeView::prefabTrunkNode)
        .Field("prefabLeafNode", &UITreeView::prefabLeafNode)
        .Field("canSelectedTrunkNode", &UITreeView::canSelectedTrunkNode)
        .Field("isAutoOpenNode", &UITreeView::isAutoOpenNode)
        .Field("isForceNotify", &UITreeView::isForceNotify)
        .StaticField("current", &UITreeView::current)
        .Property("selectedNodeIntKey", &UITreeView::selectedNodeIntKey)
        .Property("selectedNodeKey", &UITreeView::selectedNodeKey)
        .Property("selectedNode", &UITreeView::selectedNode)
        .Property("selectedData", &UITreeView::selectedData)
        .Method("AddNode", &UITreeView::AddNode)
        .Method("DeleteNode", &UITreeView::DeleteNode)
        .Method("SortAllChildNode",
                static_cast<void (UITreeView::*)(const Value&, const LuaFunctionRef&)>(&UITreeView::SortAllChildNode))
        .Method("SetSelectedNode", &UITreeView::SetSelectedNode)
        .Method("SetNodeOpen", &UITreeView::SetNodeOpen)
        .Method("UpdateNodeData", &UITreeView::UpdateNodeData)
        .Method("Invalidate", &UITreeView::Invalidate)
        .Method("UpdateNow", &UITreeView::UpdateNow)
        .Method("FindNode", &UITreeView::FindNode);
    // Registers a name and a constructor alone; its base is the tree view registered just above.
    types.Class<UITreeViewTrunkLeafSelect, UITreeView>("UITreeViewTrunkLeafSelect").Constructor<>();
}

void RegisterToggles(Types& types) {
    // Assigning selectedIndex calls SetSelectedIndex, so a switch made by a script takes the same
    // path as one made in C++. current is one slot shared by all panels and cannot hold state per
    // panel.
    types.Class<UITabPanel, Behaviour>("UITabPanel")
        .Constructor<>()
        .Field("onChange", &UITabPanel::onChange)
        .Field("onChecked", &UITabPanel::onChecked)
        .StaticField("current", &UITabPanel::current)
        .Field("tabButtons", &UITabPanel::tabButtons)
        .Field("contents", &UITabPanel::contents)
        .Field("rootToggle", &UITabPanel::rootToggle)
        .Field("rootContent", &UITabPanel::rootContent)
        .Field("isFirstTime", &UITabPanel::isFirstTime)
        .Property("selectedIndex", &UITabPanel::selectedIndex, &UITabPanel::SetSelectedIndex)
        .Method("Init", &UITabPanel::Init)
        .Method("OpenRepeatSelect", &UITabPanel::OpenRepeatSelect)
        .Method("CleanUpSelectedTag", &UITabPanel::CleanUpSelectedTag);
    types.Class<UIToggleIDHelp, Behaviour>("UIToggleIDHelp")
        .Constructor<>()
        .Field("targetTrans", &UIToggleIDHelp::targetTrans)
        .Method("UpdateID", &UIToggleIDHelp::UpdateID)
        .Static("NewId", &UIToggleIDHelp::NewId);
    types.Class<UIToggleAdv, UIToggle>("UIToggleAdv")
        .Constructor<>()
        .Field("label", &UIToggleAdv::label)
        .Field("normalColor", &UIToggleAdv::normalColor)
        .Field("selectedColor", &UIToggleAdv::selectedColor)
        .Field("normalUIWidget", &UIToggleAdv::normalUIWidget);
    // Two names differ in case alone: IsOn assigns through SetIsOn, while isOn writes the member
    // directly and skips whatever the setter does. ClickOn and ClickOff have their defaults listed
    // here because a member pointer does not carry C++ default arguments; a call that passes none
    // gets an empty Value and -1.
    types.Class<UIToggleSwitch, Behaviour>("UIToggleSwitch")
        .Constructor<>()
        .Field("duration", &UIToggleSwitch::duration)
        .Field("sliderSwitch", &UIToggleSwitch::sliderSwitch)
        .Field("sliderSwitchPosOn", &UIToggleSwitch::sliderSwitchPosOn)
        .Field("sliderSwitchPosOff", &UIToggleSwitch::sliderSwitchPosOff)
        .Field("pointOn", &UIToggleSwitch::pointOn)
        .Field("pointOff", &UIToggleSwitch::pointOff)
        .Field("bgSwitchOn", &UIToggleSwitch::bgSwitchOn)
        .Field("bgSwitchOff", &UIToggleSwitch::bgSwitchOff)
        .Property("IsOn", &UIToggleSwitch::IsOn, &UIToggleSwitch::SetIsOn)
        .Field("isOn", &UIToggleSwitch::isOn)
        .Method("ClickOn", &UIToggleSwitch::ClickOn, {Value(), Value(-1)})
        .Method("ClickOff", &UIToggleSwitch::ClickOff, {Value(), Value(-1)})
        .Method("StateChange", &UIToggleSwitch::StateChange);
}

void RegisterSmallControls(Types& types) {
    // visibleAll is there for its setter: the getter answers true without looking at the part, so
    // reading it tells nothing about visibility. pageCount has no setter, while currentIndex and
    // text are assigned through theirs.
    types.Class<UIPagePart, UIWidget>("UIPagePart")
        .Constructor<>()
        .Field("btnFirst", &UIPagePart::btnFirst)
        .Field("btnPrev", &UIPagePart::btnPrev)
        .Field("btnNext", &UIPagePart::btnNext)
        .Field("btnLast", &UIPagePart::btnLast)
        .Field("textLabel", &UIPagePart::textLabel)
        .Field("onChange", &UIPagePart::onChange)
        .StaticField("current", &UIPagePart::current)
        .Property("currentIndex", &UIPagePart::currentIndex, &UIPagePart::SetCurrentIndex)
        .Property("pageCount", &UIPagePart::pageCount)
        .Property("visibleAll", +[](const UIPagePart&) { return true; }, &UIPagePart::SetVisibleAll)
        .Property("text", &UIPagePart::text, &UIPagePart::SetText)
        .Method("Init", &UIPagePart::Init)
        .Method("InitPage", &UIPagePart::InitPage);
    // The frame type is registered ahead of the clip whose frames list holds it, and its dotted
    // name follows the C++ nesting.
    types.Value<UIMovieClip::FrameData>("UIMovieClip.FrameData")
        .Field("fx", &UIMovieClip::FrameData::fx)
        .Field("fy", &UIMovieClip::FrameData::fy)
        .Field("key", &UIMovieClip::FrameData::key);
    // isPlaying, frameIndex and totalTime have no setter, so a script watches playback through
    // them and steers it with Play, Pause and ResetToBeginning. Settings such as loop and
    // framerate are direct fields.
    types.Class<UIMovieClip, Behaviour>("UIMovieClip")
        .Constructor<>()
        .Field("onPlayComplete", &UIMovieClip::onPlayComplete)
        .Field("framerate", &UIMovieClip::framerate)
        .Field("ignoreTimeScale", &UIMovieClip::ignoreTimeScale)
        .Field("loop", &UIMovieClip::loop)
        .Field("isSnap", &UIMovieClip::isSnap)
        .Field("frames", &UIMovieClip::frames)
        .Property("totalTime", &UIMovieClip::totalTime)
        .Property("isPlaying", &UIMovieClip::isPlaying)
        .Property("frameIndex", &UIMovieClip::frameIndex)
        .Method("Play", &UIMovieClip::Play)
        .Method("Pause", &UIMovieClip::Pause)
        .Method("ResetToBeginning", &UIMovieClip::ResetToBeginning)
        .Method("AddFrame", +[](UIMovieClip& self, int fx, int fy, const std::string& key) {
            // Lets a script append a frame from three plain arguments instead of building a
            // FrameData. The values go in by position, so arguments 4, -2 and "a" become fx 4, fy
            // -2 and key "a". The list must already exist, as it is not created here.
            self.frames->Add(UIMovieClip::FrameData{fx, fy, key});
        });
    // Enumerators reach scripts by the strings in this list, so a mode added to the C++ enum has
    // no script name until it is added here too.
    types.Enum<UILabelSlider::SlideMode>("UILabelSlider.SlideMode", {{"Normal", UILabelSlider::SlideMode::Normal},
                                                                     {"Pingpong", UILabelSlider::SlideMode::Pingpong}});
    types.Enum<UILabelSlider::Direction>("UILabelSlider.Direction",
                                         {{"Horizontal", UILabelSlider::Direction::Horizontal},
                                          {"Vertical", UILabelSlider::Direction::Vertical}});
    types.Class<UILabelSlider, UIWidget>("UILabelSlider")
        .Constructor<>()
        .Field("speed", &UILabelSlider::speed)
        .Field("slideMode", &UILabelSlider::slideMode)
        .Field("direction", &UILabelSlider::direction)
        .Field("ignoreFit", &UILabelSlider::ignoreFit)
        .Property("isSliding", &UILabelSlider::isSliding);
    // lastClickTime can be written by a script, but isCding comes from the getter of the class and
    // cannot be assigned.
    types.Class<UIButtonClickCD, Behaviour>("UIButtonClickCD")
        .Constructor<>()
        .Field("cdTime", &UIButtonClickCD::cdTime)
        .Field("onClick", &UIButtonClickCD::onClick)
        .Field("lastClickTime", &UIButtonClickCD::lastClickTime)
        .Property("isCding", &UIButtonClickCD::isCding);
    types.Class<UIClickScale, Behaviour>("UIClickScale")
        .Constructor<>()
        .Field("pressScale", &UIClickScale::pressScale)
        .Field("duration", &UIClickScale::duration);
    types.Class<UIEventBinder, Behaviour>("UIEventBinder").Constructor<>().Field("clickList", &UIEventBinder::clickList);
    // SetValue writes into the dictionary shared by the whole class: a new key is inserted and an
    // existing one is overwritten. The lambda does nothing else, so it does not itself refresh a
    // label that already shows the old text.
    types.Class<UIMultiLanguage, Behaviour>("UIMultiLanguage")
        .Constructor<>()
        .Field("key", &UIMultiLanguage::key)
        .Static("GetValue", &UIMultiLanguage::GetValue)
        .Static("SetValue", +[](const std::string& key, const std::string& text) { UIMultiLanguage::dic[key] = text; });
    types.Class<UIPanelDepthAllChild, Behaviour>("UIPanelDepthAllChild")
        .Constructor<>()
        .Field("container", &UIPanelDepthAllChild::container)
        .Field("depth", &UIPanelDepthAllChild::depth)
        .Method("UpdateDepth", &UIPanelDepthAllChild::UpdateDepth)
        .Static("ChangeDepth", &UIPanelDepthAllChild::ChangeDepth);
    types.Class<UIScrollViewAdv, UIScrollView>("UIScrollViewAdv").Constructor<>();
    types.Class<UIDragPanel, Behaviour>("UIDragPanel")
        .Constructor<>()
        .Field("contentTrans", &UIDragPanel::contentTrans)
        .Field("parentTrans", &UIDragPanel::parentTrans)
        .Field("rootTrans", &UIDragPanel::rootTrans)
        .Field("isCalculateChildRect", &UIDragPanel::isCalculateChildRect);
}

// Scripts have to call InitCircleDragManagerData before InitCircleDragManager, since the scales
// are read while the cards are taken in. slidingDistanve sets both thresholds: at 100, a drag
// snaps at 100 and a release turns the ring beyond 50. changeNextPosTime alters the lock and not
// the tween length.
void RegisterCarousel(Types& types) {
    // GoDrag is a property because assigning it has to run SetGoDrag, which attaches the drag
    // handlers; a bare store would leave the new target without them. Setting CurSelectIndex wraps
    // and stores the index but moves no card, whereas DragSelectIndex, DragLeft and DragRight also
    // turn the ring. CurSelectNextIndex is overwritten by slot lookups, so a value set by a script
    // does not outlast the next move.
    types.Class<CircleDragManager, Behaviour>("CircleDragManager")
        .Constructor<>()
        .Property("GoDrag", +[](const CircleDragManager& self) { return self.GoDrag.Get(); }, &CircleDragManager::SetGoDrag)
        .Property("CurSelectIndex", &CircleDragManager::CurSelectIndex, &CircleDragManager::SetCurSelectIndex)
        .Property("CurSelectNextIndex", &CircleDragManager::CurSelectNextIndex,
                  &CircleDragManager::SetCurSelectNextIndex)
        .Field("slidingDistanve", &CircleDragManager::slidingDistanve)
        .Field("changeNextPosTime", &CircleDragManager::changeNextPosTime)
        .Method("InitCircleDragManagerData", &CircleDragManager::InitCircleDragManagerData)
        .Method("InitCircleDragManager", &CircleDragManager::InitCircleDragManager)
        .Method("DragSelectIndex", &CircleDragManager::DragSelectIndex)
        .Method("OnClearCircleDragManagerData", &CircleDragManager::OnClearCircleDragManagerData)
        .Method("DragLeft", &CircleDragManager::DragLeft)
        .Method("DragRight", &CircleDragManager::DragRight);
}

void RegisterStorageAndWidgets(Types& types) {
    using Item = UIStorage::UIStorageItem;
    types.Class<Item>("UIStorage.UIStorageItem")
        .Constructor<>()
        .Field("key", &Item::key)
        .Field("source", &Item::source)
        .Field("typeName", &Item::typeName);
    // FillTableAttr is registered twice under one name, with two parameters and with one, through
    // lambdas that fix the argument count, so a script may leave out the object.
    types.Class<UIStorage, Behaviour>("UIStorage")
        .Constructor<>()
        .Field("items", &UIStorage::items)
        .Field("searchKeyName", &UIStorage::searchKeyName)
        .Method("GetObject", &UIStorage::GetObject)
        .Method("FillObjects", &UIStorage::FillObjects)
        .Method("Add",
                +[](UIStorage& self, const std::string& key, Object* source) {
                    // The item is built here, so a script passes just a key and an object;
                    // typeName keeps its default. Existing keys are not looked up: adding "icon"
                    // twice puts two items in the list.
                    auto item = Make<Item>();
                    item->key = key;
                    item->source = source;
                    self.items->Add(item);
                })
        .Static("FillTableAttr", +[](const LuaTableRef& table, SceneObject* obj) { UIStorage::FillTableAttr(table, obj); })
        .Static("FillTableAttr", +[](const LuaTableRef& table) { UIStorage::FillTableAttr(table); });
    types.Class<CommonPaintTexture, Behaviour>("CommonPaintTexture")
        .Constructor<>()
        .Field("texture", &CommonPaintTexture::texture)
        .Field("url", &CommonPaintTexture::url)
        .Field("isDestroy", &CommonPaintTexture::isDestroy)
        .Method("Show", &CommonPaintTexture::Show);
    // TextId is assigned through SetTextId instead of being stored directly, so setting it from a
    // script runs the code of the class.
    types.Class<UIConfigLabel, UILabel>("UIConfigLabel")
        .Constructor<>()
        .Property("TextId", &UIConfigLabel::TextId, &UIConfigLabel::SetTextId)
        .Method("UpdateConfigText", &UIConfigLabel::UpdateConfigText);
    // As with the tree node base, Extend adds members here without a script name or a constructor.
    types.Extend<UIMask>()
        .Field("uiTexture", &UIMask::uiTexture)
        .Field("content", &UIMask::content)
        .Field("uiEffectWidget", &UIMask::uiEffectWidget)
        .Method("UpdateMask", &UIMask::UpdateMask);
    types.Class<UIGridRight, UIGrid>("UIGridRight").Constructor<>();
    using Roller = UIRollerNumber;
    // The casts pick overloads that differ in argument count: ScrollToNumber takes two or three,
    // WaitScrollToNumber three or four. Roller is a local alias of UIRollerNumber, so
    // Roller::Roller names the method and not a constructor. TweenSpeed and IStartNumber read and
    // write the same members as m_tweenSpeed and m_iStartNumber with no extra step, so either
    // spelling has the same effect. isRolling and copyCount show members that have no registered
    // field, which keeps them read-only.
    types.Class<Roller, UIScrollView>("UIRollerNumber")
        .Constructor<>()
        .Field("m_wrapContent", &Roller::m_wrapContent)
        .Field("m_prefab", &Roller::m_prefab)
        .Field("m_spriteName", &Roller::m_spriteName)
        .Field("m_startNumber", &Roller::m_startNumber)
        .Field("m_endNumber", &Roller::m_endNumber)
        .Field("m_rollSpeed", &Roller::m_rollSpeed)
        .Field("m_tweenSpeed", &Roller::m_tweenSpeed)
        .Field("m_targetNum", &Roller::m_targetNum)
        .Field("m_iStartNumber", &Roller::m_iStartNumber)
        .Property("TweenSpeed", +[](const Roller& self) { return self.m_tweenSpeed; },
                  +[](Roller& self, bool value) { self.m_tweenSpeed = value; })
        .Property("IStartNumber", +[](const Roller& self) { return self.m_iStartNumber; },
                  +[](Roller& self, int value) { self.m_iStartNumber = value; })
        .Property("isRolling", +[](const Roller& self) { return self.m_isRolling; })
        .Property("copyCount", +[](const Roller& self) { return static_cast<int>(self.m_dicObj.size()); })
        .Method("ScrollToNumber", static_cast<void (Roller::*)(int, float)>(&Roller::ScrollToNumber))
        .Method("ScrollToNumber", static_cast<void (Roller::*)(int, float, float)>(&Roller::ScrollToNumber))
        .Method("WaitScrollToNumber", static_cast<void (Roller::*)(float, int, float)>(&Roller::WaitScrollToNumber))
        .Method("WaitScrollToNumber",
                static_cast<void (Roller::*)(float, int, float, float)>(&Roller::WaitScrollToNumber))
        .Method("SetInitShow", &Roller::SetInitShow)
        .Method("Roller", &Roller::Roller)
        .Method("ReInit", &Roller::ReInit)
        .Method("TestRoller", &Roller::TestRoller);
    // The rates, colour and texture are plain fields, so assigning one stores a value and runs no
    // code of the class; UpdatePentagon and UpdateDepth are separate calls.
    types.Class<Pentagon, Behaviour>("Pentagon")
        .Constructor<>()
        .Field("obj", &Pentagon::obj)
        .Field("m_meshRenderer", &Pentagon::m_meshRenderer)
        .Field("texture", &Pentagon::texture)
        .Field("mainColor", &Pentagon::mainColor)
        .Field("outLineSize", &Pentagon::outLineSize)
        .Field("rate1", &Pentagon::rate1)
        .Field("rate2", &Pentagon::rate2)
        .Field("rate3", &Pentagon::rate3)
        .Field("rate4", &Pentagon::rate4)
        .Field("rate5", &Pentagon::rate5)
        .Method("UpdatePentagon", &Pentagon::UpdatePentagon)
        .Method("UpdateDepth", &Pentagon::UpdateDepth);
}

}  // namespace

// The helpers sit in the unnamed namespace and are reached through this function alone. A new
// group needs its helper called from here; otherwise its controls stay unknown to scripts and view
// templates.
void RegisterUiControlTypes(Types& types) {
    RegisterRichText(types);
    RegisterTree(types);
    RegisterToggles(types);
    RegisterSmallControls(types);
    RegisterCarousel(types);
    RegisterStorageAndWidgets(types);
}

}  // namespace mavo
