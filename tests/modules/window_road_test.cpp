// A Lua module opened and closed through "HANDLE_MODULE", from the scripts and from the
// host: bundles loaded on demand, windows stacked with their depth bands and masks,
// closing with and without cache, and the load failures.

#include "core/ui_top_window.h"
#include "core/ui_window.h"
#include "lua_host/lua_ui_event_listener.h"
#include "module_world.h"
#include "platform/toolkit/ui_box_collider.h"
#include "platform/toolkit/ui_event_listener.h"
#include "ui/ui_mask.h"

namespace mavo::testing {
namespace {

using ::testing::ElementsAre;
using Strings = std::vector<std::string>;

TEST_F(ModuleWorld, ALuaModuleOpensAPopUpAndClosesItOnAClick) {
    Lua(R"(OpenModule("ShopWin", "hello", true))");
    // Its bundle loads first; nothing exists until the load completes.
    EXPECT_EQ(loader.requests, (std::vector<Strings>{{"UI/ModuleUI/Shop.mavo3d"}}));
    EXPECT_FALSE(ModuleManager::instance().HasModule("ShopWin"));
    loader.Pump();

    UIWindow* window = Window("ShopWin");
    ASSERT_TRUE(window) << LastError();
    EXPECT_EQ(window->winId, "ShopWin");
    EXPECT_EQ(window->sceneObject().name(), "ShopWin");
    EXPECT_EQ(window->transform().parent(), &Container("UIPopupView")->transform());
    EXPECT_EQ(window->sceneObject().layer(), 5) << "takes the layer of its container";
    EXPECT_EQ(window->depth(), 4001);
    EXPECT_EQ(PanelDepth(*window->transform().Find("Inner")->SceneObjectOrNull()), 4003);
    ASSERT_TRUE(window->winMask);
    EXPECT_TRUE(window->winMask->activeSelf());
    EXPECT_EQ(PanelDepth(*window->winMask), 4000);
    EXPECT_EQ(window->winMask->GetComponent<UIPanel>()->startingRenderQueue, 4000);
    EXPECT_TRUE(window->winMask->GetComponent<UIMask>());
    EXPECT_EQ(ModuleManager::instance().dicUnUseAsset.at("ui/moduleui/shop.mavo3d"), 1);
    EXPECT_FALSE(ModuleManager::instance().dicLoadingInfo.contains("ShopWin"));
    EXPECT_THAT(ScriptLog(), ElementsAre("ShopWin awake", "ShopWin triggerShow", "ShopWin show hello",
                                         "OPEN_MODULE ShopWin"));
    ClearScriptLog();

    // A click on the close button, as the input camera delivers it.
    Handle<SceneObject> view(&window->sceneObject());
    Handle<SceneObject> mask(window->winMask.Get());
    SceneObject& button = *window->transform().Find("CloseBtn")->SceneObjectOrNull();
    button.GetComponent<LuaUIEventListener>()->OnClick();
    EXPECT_THAT(ScriptLog(), ElementsAre("ShopWin clicked CloseBtn", "ShopWin triggerClose", "ShopWin close",
                                         "ShopWin dispose", "CLOSE_MODULE ShopWin"));
    EXPECT_FALSE(ModuleManager::instance().HasModule("ShopWin"));
    EXPECT_FALSE(PopUpCenter::ContainsWin("ShopWin"));
    EXPECT_EQ(ModuleManager::instance().dicUnUseAsset.at("ui/moduleui/shop.mavo3d"), 0);
    Frames();
    EXPECT_FALSE(view) << "the view is destroyed after the frame";
    EXPECT_FALSE(mask);
    // A map load lets the bundle go once nothing holds it.
    ModuleManager::instance().ClearAllUnUseAssets();
    EXPECT_FALSE(loader.cache.contains("ui/moduleui/shop.mavo3d"));
    EXPECT_TRUE(errors.empty()) << LastError();
}

TEST_F(ModuleWorld, HostRequestsOpenAndCloseTheSameWay) {
    Request("NoticeTop", ModuleParams::act_Open, Value(7));
    loader.Pump();
    auto* top = Window<UITopWindow>("NoticeTop");
    ASSERT_TRUE(top) << LastError();
    EXPECT_EQ(top->transform().parent(), &Container("UITopView")->transform());
    EXPECT_EQ(top->depth(), 4401);
    EXPECT_FALSE(top->winMask);
    Request("NoticeTop", ModuleParams::act_Close);
    EXPECT_FALSE(ModuleManager::instance().HasModule("NoticeTop"));
    EXPECT_THAT(ScriptLog(), ElementsAre("NoticeTop awake", "NoticeTop triggerShow", "NoticeTop show 7",
                                         "OPEN_MODULE NoticeTop", "NoticeTop triggerClose", "NoticeTop close",
                                         "NoticeTop dispose", "CLOSE_MODULE NoticeTop"));
}

TEST_F(ModuleWorld, PopUpsNumberInTheirBandAndOnlyTheTopMaskShows) {
    Request("ShopWin", ModuleParams::act_Open, {}, true);
    Request("BagWin", ModuleParams::act_Open);
    Request("MailWin", ModuleParams::act_Open, {}, true);
    loader.Pump();
    UIWindow* a = Window("ShopWin");
    UIWindow* b = Window("BagWin");
    UIWindow* c = Window("MailWin");
    ASSERT_TRUE(a && b && c) << LastError();
    EXPECT_EQ(std::vector<int>({a->depth(), b->depth(), c->depth()}), std::vector<int>({4001, 4101, 4201}));
    EXPECT_EQ(PanelDepth(*a->winMask), 4000);
    EXPECT_FALSE(a->winMask->activeSelf());
    EXPECT_EQ(PanelDepth(*c->winMask), 4200);
    EXPECT_TRUE(c->winMask->activeSelf());

    // Pressing the first raises it with its mask above the others.
    a->OnPress(true);
    EXPECT_EQ(std::vector<int>({b->depth(), c->depth(), a->depth()}), std::vector<int>({4001, 4101, 4201}));
    EXPECT_EQ(PanelDepth(*c->winMask), 4100);
    EXPECT_FALSE(c->winMask->activeSelf());
    EXPECT_EQ(PanelDepth(*a->winMask), 4200);
    EXPECT_TRUE(a->winMask->activeSelf());
    a->OnPress(false);
    EXPECT_EQ(a->depth(), 4201) << "a release changes nothing";
}

TEST_F(ModuleWorld, TopWindowsShowEveryMaskAndRenumberThePopUpsWithoutOne) {
    Request("TipTop", ModuleParams::act_Open);
    Request("ShopWin", ModuleParams::act_Open, {}, true);
    loader.Pump();
    UIWindow* shop = Window("ShopWin");
    ASSERT_TRUE(shop);
    // A script moves the pop-up band; the next top renumbering without masks applies it.
    PopUpCenter::windowBaseDepth = 3000;
    Window<UITopWindow>("TipTop")->OnPress(true);
    EXPECT_EQ(shop->depth(), 3001);
    PopUpCenter::windowBaseDepth = 4000;

    Request("NoticeTop", ModuleParams::act_Open, {}, true);
    loader.Pump();
    auto* tip = Window<UITopWindow>("TipTop");
    auto* notice = Window<UITopWindow>("NoticeTop");
    EXPECT_EQ(tip->depth(), 4401);
    EXPECT_EQ(notice->depth(), 4451);
    EXPECT_EQ(PanelDepth(*notice->winMask), 4450);
    EXPECT_TRUE(notice->winMask->activeSelf());
    EXPECT_EQ(shop->depth(), 3001) << "a top mask keeps the pop-ups as they are";
}

TEST_F(ModuleWorld, ACachedWindowHidesOnCloseKeepsItsPlaceAndComesBackOnTop) {
    Lua("Cached.BagWin = true");
    Request("BagWin", ModuleParams::act_Open, {}, true);
    loader.Pump();
    UIWindow* bag = Window("BagWin");
    ASSERT_TRUE(bag && bag->isCache());
    Request("BagWin", ModuleParams::act_Close);
    EXPECT_FALSE(bag->sceneObject().activeSelf());
    EXPECT_FALSE(bag->winMask);
    EXPECT_FALSE(PopUpCenter::ContainsWin("BagWin"));
    EXPECT_TRUE(ModuleManager::instance().HasModule("BagWin"));
    EXPECT_EQ(ModuleManager::instance().dicUnUseAsset.at("ui/moduleui/bag.mavo3d"), 1)
        << "a hidden module keeps its bundle";

    // The hidden window still takes a place in the numbering.
    Request("ShopWin", ModuleParams::act_Open);
    loader.Pump();
    EXPECT_EQ(Window("ShopWin")->depth(), 4101);

    ClearScriptLog();
    Request("BagWin", ModuleParams::act_Open, Value("again"));
    EXPECT_EQ(Window("BagWin"), bag) << "the same window comes back";
    EXPECT_TRUE(bag->sceneObject().activeSelf());
    EXPECT_EQ(bag->depth(), 4101);
    EXPECT_EQ(Window("ShopWin")->depth(), 4001);
    EXPECT_THAT(ScriptLog(), ElementsAre("BagWin triggerShow", "BagWin show again", "OPEN_MODULE BagWin"));

    // One close hook however often it opened: one close, one notice.
    ClearScriptLog();
    Request("BagWin", ModuleParams::act_Close);
    EXPECT_THAT(ScriptLog(), ElementsAre("BagWin triggerClose", "BagWin close", "CLOSE_MODULE BagWin"));

    // Disposal destroys it whatever its cache flag says.
    ClearScriptLog();
    AppFacade::instance()->SendNotification("DISPOSE_MODULE", Value("BagWin"));
    EXPECT_FALSE(ModuleManager::instance().HasModule("BagWin"));
    // The centre disposes after the close has run to its end.
    EXPECT_THAT(ScriptLog(),
                ElementsAre("BagWin triggerClose", "BagWin close", "CLOSE_MODULE BagWin", "BagWin dispose"));
    EXPECT_EQ(ModuleManager::instance().dicUnUseAsset.at("ui/moduleui/bag.mavo3d"), 0);
}

TEST_F(ModuleWorld, APlainModuleLoadsInTwoPhasesAndGoesIntoItsContainer) {
    Lua(R"(OpenModule("Hud", 1))");
    EXPECT_EQ(loader.requests, (std::vector<Strings>{{"UI/ModuleUI/Hud.mavo3d"}}));
    loader.Pump();
    EXPECT_EQ(loader.requests.back(),
              (Strings{"UI/ModuleUI/Hud.mavo3d", "UI/ModuleUI/HudIcons.bundle.mavo3d"}));
    Module* hud =
        ModuleManager::instance().HasModule("Hud") ? &ModuleManager::instance().GetModule("Hud") : nullptr;
    ASSERT_TRUE(hud) << LastError();
    EXPECT_EQ(typeid(*hud), typeid(Module));
    EXPECT_EQ(hud->transform().parent(), &Container("UIBaseView2")->transform());
    EXPECT_TRUE(MainView::ins->CheckUIIsShow("Hud"));

    // Both bundles are cached now: a second open needs no load.
    size_t requests = loader.requests.size();
    Request("Hud", ModuleParams::act_Open, Value(2));
    EXPECT_EQ(loader.requests.size(), requests);

    MainView::ins->CloseAllChildWindow(Container("UIBaseView2"));
    EXPECT_FALSE(ModuleManager::instance().HasModule("Hud"));
    EXPECT_THAT(ScriptLog(), ElementsAre("Hud awake", "Hud triggerShow", "Hud show 1", "OPEN_MODULE Hud",
                                         "Hud triggerShow", "Hud show 2", "OPEN_MODULE Hud",
                                         "Hud triggerClose", "Hud close", "CLOSE_MODULE Hud", "Hud dispose"));
}

TEST_F(ModuleWorld, AHostCloseButtonClosesOncePerClickAndTheMaskStaysSingle) {
    Lua("Cached.MailWin = true");
    Request("MailWin", ModuleParams::act_Open, {}, true);
    loader.Pump();
    UIWindow* mail = Window("MailWin");
    ASSERT_TRUE(mail);
    Handle<SceneObject> mask(mail->winMask.Get());
    mail->SetModel(true);
    EXPECT_EQ(mail->winMask.Get(), mask.Get()) << "one mask however often it is asked for";

    auto button = SceneObject::Create("Extra");
    button->AddComponent<UIBoxCollider>();
    mail->RegisterCloseEvent(*button);
    mail->RegisterCloseEvent(*button);
    ClearScriptLog();
    button->GetComponent<UIEventListener>()->OnClick();
    EXPECT_THAT(ScriptLog(), ElementsAre("MailWin triggerClose", "MailWin close", "CLOSE_MODULE MailWin"));
    Frames();
    EXPECT_FALSE(mask) << "closing removes the mask";
    mail->SetModel(false);
    EXPECT_FALSE(mail->winMask);
}

TEST_F(ModuleWorld, ACloseBeforeTheLoadCancelsTheOpen) {
    Request("ShopWin", ModuleParams::act_Open);
    Request("ShopWin", ModuleParams::act_Close);
    EXPECT_FALSE(ModuleManager::instance().NeedOpenModule("ShopWin"));
    loader.Pump();
    EXPECT_FALSE(ModuleManager::instance().HasModule("ShopWin"));
    EXPECT_FALSE(ModuleManager::instance().dicLoadingInfo.contains("ShopWin"));
    EXPECT_THAT(ScriptLog(), ElementsAre()) << LastError();
    // A close of a module never made and not loading does nothing.
    Request("MailWin", ModuleParams::act_Close);
    EXPECT_EQ(loader.requests.size(), 2u);
    EXPECT_THAT(ScriptLog(), ElementsAre());
}

TEST_F(ModuleWorld, AModuleStillUnloadedAfterItsLoadFailsOnceInsteadOfLoadingForever) {
    Lua(R"(
        failures = {}
        ModuleManager.instance.onModuleLoadError = function(params, failed)
            failures[#failures + 1] = params.moduleName .. " " .. failed[0]
        end
        OpenModule("BrokenWin")
    )");
    loader.Pump();
    Lua(R"(assert(#failures == 1 and failures[1] == "BrokenWin UI/ModuleUI/Shop.mavo3d", tostring(failures[1])))");
    EXPECT_FALSE(ModuleManager::instance().HasModule("BrokenWin"));
    // The first phase and the whole list again, and no more.
    EXPECT_EQ(loader.requests.size(), 2u);
    EXPECT_EQ(loader.Waiting(), 0u);
}

TEST_F(ModuleWorld, AFailedLoadRaisesTheErrorAndKeepsTheMark) {
    std::vector<std::string> failed;
    ModuleManager::instance().onModuleLoadError.Add([&](ModuleParams* p, Ref<ValueList> items) {
        failed.push_back(p->moduleName + " " + items->GetValue(0).ToString());
    });
    Request("LostWin", ModuleParams::act_Open);
    loader.Pump();
    EXPECT_EQ(failed, (Strings{"LostWin UI/ModuleUI/Lost.mavo3d"}));
    EXPECT_FALSE(ModuleManager::instance().HasModule("LostWin"));
    EXPECT_TRUE(ModuleManager::instance().dicLoadingInfo.at("LostWin"));
    // A later request loads again.
    Request("LostWin", ModuleParams::act_Open);
    EXPECT_EQ(loader.requests.size(), 2u);
}

TEST_F(ModuleWorld, ConfigurationFaultsNameWhatIsMissing) {
    EXPECT_THROW(
        {
            try {
                Request("NoSuchModule", ModuleParams::act_Open);
            } catch (const std::exception& e) {
                EXPECT_NE(std::string(e.what()).find("模块路径不存在,检查配置module.xml,NoSuchModule"),
                          std::string::npos);
                throw;
            }
        },
        std::exception);
    // A script class of kind 0: the completion carries the failure to the loader that ran it.
    Lua("Kinds.ShopWin = 0");
    Request("ShopWin", ModuleParams::act_Open);
    try {
        loader.Pump();
        ADD_FAILURE() << "a module of kind 0 was made";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Lua模块类型错误:ShopWin\t\t需要继承自LuaModule或者LuaWindowModule,或者检查StartUpCommand."
                  "lua是否有添加该界面");
    }
    EXPECT_FALSE(ModuleManager::instance().HasModule("ShopWin"));
}

TEST_F(ModuleWorld, MediatorNamesCountFromTenAcrossModules) {
    Request("ShopWin", ModuleParams::act_Open);
    Request("BagWin", ModuleParams::act_Open);
    loader.Pump();
    EXPECT_EQ(Window("ShopWin")->MediatorName(), "Mediator___ShopWin10");
    EXPECT_EQ(Window("BagWin")->MediatorName(), "Mediator___BagWin11");
    EXPECT_EQ(Window("ShopWin")->MediatorName(), "Mediator___ShopWin10");
}

TEST_F(ModuleWorld, BulkOperationsOverTheLayers) {
    Request("ShopWin", ModuleParams::act_Open);
    Request("BagWin", ModuleParams::act_Open);
    Request("TipTop", ModuleParams::act_Open);
    loader.Pump();
    MainView& view = *MainView::ins;
    SceneObject* popups = Container("UIPopupView");

    view.SetUIMountNodesStatus(15, false);
    for (const char* name : {"UIBaseView", "UIBaseView2", "UIPopupView", "UITopView"})
        EXPECT_FALSE(Container(name)->activeSelf()) << name;
    EXPECT_TRUE(Container("UIStoryTopView")->activeSelf());
    EXPECT_TRUE(Container("SceneView")->activeSelf());
    EXPECT_EQ(Container("SceneView")->transform().parent(), nullptr);
    view.SetUIMountNodesStatus(15, true);

    Window("BagWin")->sceneObject().SetActive(false);
    view.HideAllPopWindow_Except_TaskPopUI();
    EXPECT_FALSE(view.CheckUIIsShow("ShopWin"));
    view.RecoverAllPopWindow();
    EXPECT_TRUE(view.CheckUIIsShow("ShopWin"));
    EXPECT_TRUE(view.CheckUIIsShow("BagWin")) << "also windows that were hidden before";
    EXPECT_FALSE(view.CheckUIIsShow("Nobody"));

    std::vector<std::string> keep{"BagWin"};
    MainView::CloseAllWindowWithout(popups, &keep);
    EXPECT_FALSE(ModuleManager::instance().HasModule("ShopWin"));
    EXPECT_TRUE(ModuleManager::instance().HasModule("BagWin"));
    MainView::CloseAllWindowWithout(popups, nullptr);
    EXPECT_FALSE(ModuleManager::instance().HasModule("BagWin"));
    TopUpCenter::CloseAllWindowWithout(nullptr);
    EXPECT_FALSE(ModuleManager::instance().HasModule("TipTop"));
}

}  // namespace
}  // namespace mavo::testing
