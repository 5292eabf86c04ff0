// Scene objects driven by Lua classes: the behaviour proxy's life cycle, Lua functions on
// a widget's input events, and list items and tree nodes drawn by a Lua class.

#include "lua_host/lua_behaviour_proxy.h"
#include "lua_host/lua_ui_event_listener.h"
#include "ui/lua_ui_item_render.h"
#include "module_world.h"
#include "platform/engine/engine.h"
#include "platform/toolkit/event_delegate.h"
#include "platform/toolkit/ui_box_collider.h"

namespace mavo::testing {
namespace {

using ::testing::ElementsAre;

class ScriptBehaviours : public ModuleWorld {
protected:
    void SetUp() override {
        ModuleWorld::SetUp();
        Lua(R"(
            local function log(text) Log[#Log + 1] = text end
            Item = setmetatable({}, {__index = LuaModule})
            Item.__index = Item
            function Item:SetData(data) log("data " .. tostring(data)) end
            function Item:SetSelected(on) log("selected " .. tostring(on)) end
            function Item:UpdateUI() log("update") end
            function Item:SetOpen(open) log("open " .. tostring(open)) end
            Item.title = "first"
            Lives = {}
            Lives.__index = Lives
            function AddLuaComponent(object, className)
                local class = className == "Item" and Item or Lives
                local instance = setmetatable({__cname = className}, class)
                local proxy = LuaBehaviourProxy.AddLuaBehavior(object, instance)
                if class == Lives then
                    proxy.fnStart = function(self) log("start " .. self.__cname) end
                    proxy.fnEnable = function(self) log("enable") end
                    proxy.fnDisable = function(self) log("disable") end
                    proxy.fnDestroy = function(self) log("destroy") end
                end
                return instance
            end
        )");
    }
};

TEST_F(ScriptBehaviours, AProxyForwardsItsLifeCycleAndLetsGoAtTheEnd) {
    // The class name comes with the template, before the component wakes.
    auto original = SceneObject::Create("hero");
    original->AddComponent<LuaBehaviourProxy>().luaClass = "Lives";
    Ref<SceneObject> object = Instantiate(*original);
    DestroyImmediate(original.Get());
    auto& proxy = *object->GetComponent<LuaBehaviourProxy>();
    EXPECT_EQ(proxy.luaObj().Get<std::string>("__cname"), "Lives");
    Frames();
    object->SetActive(false);
    Destroy(object.Get());
    Frames();
    EXPECT_THAT(ScriptLog(), ElementsAre("enable", "start Lives", "disable", "destroy"));
    EXPECT_TRUE(proxy.luaObj().IsNull());
    EXPECT_TRUE(proxy.fnStart.IsNull() && proxy.fnDestroy.IsNull());
}

TEST_F(ScriptBehaviours, AddLuaBehaviorReusesTheProxyOfAnObject) {
    auto object = SceneObject::Create("twice");
    state->GetTable("_G").Set("target", object.Get());
    Lua(R"(
        first = LuaBehaviourProxy.AddLuaBehavior(target, {__cname = "One"})
        second = LuaBehaviourProxy.AddLuaBehavior(target, {__cname = "Two", n = 2})
        assert(second.luaObj.n == 2)
    )");
    auto proxies = object->GetComponents<LuaBehaviourProxy>();
    ASSERT_EQ(proxies.size(), 1u);
    EXPECT_EQ(proxies[0]->luaClass, "Two");
}

TEST_F(ScriptBehaviours, ClickFunctionsRunInOrderWithTheFirstCoolDownAndCanBeReleased) {
    auto object = SceneObject::Create("button");
    state->GetTable("_G").Set("button", object.Get());
    Lua(R"(
        LuaUIEventListener.AddEvent_OnClick(button, function(source) Log[#Log + 1] = "a " .. source.name end, "Sound/click", 2)
        LuaUIEventListener.AddEvent_OnClick(button, function() Log[#Log + 1] = "b" end, nil, 0)
        local c = LuaUIEventListener.AddEvent_OnClick2(button, function() Log[#Log + 1] = "c" end)
        LuaUIEventListener.Trigger_OnClick(button)
        LuaUIEventListener.ReleaseEvent_OnClick(button, c)
        LuaUIEventListener.Trigger_OnClick(button)
    )");
    EXPECT_THAT(ScriptLog(), ElementsAre("a button", "b", "c", "a button", "b"));
    auto* listener = object->GetComponent<LuaUIEventListener>();
    ASSERT_TRUE(listener);
    EXPECT_FLOAT_EQ(listener->m_cdTime, 2) << "a later time of 0 keeps the cool-down";
    EXPECT_EQ(listener->m_soundUrl, "") << "the last add set no sound";
    EXPECT_TRUE(object->GetComponent<UIBoxCollider>());
    EXPECT_EQ(listener->listFunctions->size(), 3u);

    // Every other event takes the source and its own argument.
    Lua(R"(
        LuaUIEventListener.AddEvent_OnPress(button, function(source, on) Log[#Log + 1] = "press " .. tostring(on) end)
        LuaUIEventListener.AddEvent_OnScroll(button, function(source, delta) Log[#Log + 1] = "scroll " .. delta end)
    )");
    ClearScriptLog();
    listener->OnPress(true);
    listener->OnScroll(0.5f);
    EXPECT_THAT(ScriptLog(), ElementsAre("press true", "scroll 0.5"));

    Destroy(object.Get());
    Frames();
    EXPECT_FALSE(listener->listFunctions);
}

TEST_F(ScriptBehaviours, AOneShotEventFunctionRunsOnTheFirstEventOnly) {
    auto object = SceneObject::Create("toggle");
    auto list = Make<EventList>();
    state->GetTable("_G").Set("owner", object.Get());
    state->GetTable("_G").Set("list", list.Get());
    Lua(R"(
        LuaUIEventListener.AddEvent_EventDelegate(owner, list, function() Log[#Log + 1] = "once" end, true)
        LuaUIEventListener.AddEvent_EventDelegate(owner, list, function() Log[#Log + 1] = "always" end)
    )");
    list->Execute();
    list->Execute();
    EXPECT_THAT(ScriptLog(), ElementsAre("once", "always", "always"));
}

TEST_F(ScriptBehaviours, ItemsAndNodesForwardToTheFunctionsTheirClassHas) {
    auto itemTemplate = SceneObject::Create("item");
    itemTemplate->AddComponent<LuaUIItemRender>().luaClassName = "Item";
    Ref<SceneObject> itemObject = Instantiate(*itemTemplate);
    auto& item = *itemObject->GetComponent<LuaUIItemRender>();
    item.SetData(Value(5));
    item.SetSelected(true);
    item.UpdateUI();
    // The class has no "ShowAddEffect": only the base behaviour runs.
    item.ShowAddEffect(1);
    EXPECT_EQ(item.GetData(), Value(5));
    EXPECT_EQ(item.getDataByName("__cname"), Value("Item"));
    EXPECT_TRUE(item.fnShowAddEffect.IsNull());

    auto nodeTemplate = SceneObject::Create("node");
    nodeTemplate->AddComponent<LuaUITreeNodeRender>().luaClassName = "Item";
    Ref<SceneObject> nodeObject = Instantiate(*nodeTemplate);
    auto& node = *nodeObject->GetComponent<LuaUITreeNodeRender>();
    node.SetIsOpen(true);
    EXPECT_TRUE(node.isOpen());
    EXPECT_THAT(ScriptLog(), ElementsAre("data 5", "selected true", "update", "open true"));

    Destroy(itemObject.Get());
    Frames();
    EXPECT_TRUE(item.luaObj.IsNull() && item.fnSetData.IsNull());
}

}  // namespace
}  // namespace mavo::testing
