#pragma once
// A booted host for the list widgets: the sample's base with the list screens' bundle and its
// generated sprite sheet, the host's main Lua state with the checks and the sample's scripts,
// a UI root with its input camera and a camera that draws it, and pointer input in UI units
// (the screen is 720 x 1280, origin at its centre).

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "harness.h"
#include "lua_checks.h"
#include "lua_host/lua_main_state.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/graphics/graphics_device.h"
#include "platform/runtime/files.h"
#include "platform/runtime/log.h"

namespace mavo::testing {

namespace fs = std::filesystem;

/// Lua the list tests share: the sample's templates, item classes that record every call
/// the lists make, and `Window(w, h)`, a clipping panel with its scroll view whose top-left
/// corner object (where a list goes) has the window spanning x 0..w, y 0..-h.
inline constexpr const char* kListLua = R"lua(
    local bundle = Engine.AssetBundle.LoadFromFile(Engine.Application.streamingAssetsPath .. "/UI/Lists.mavo3d")
    T = {}
    for _, name in ipairs({ "ListItem", "ListTall", "ListSlot", "ChatLine", "Page" }) do T[name] = bundle:LoadAsset(name) end
    function AddLuaComponent(object, className)
        local instance = setmetatable({ __cname = className, gameObject = object }, _G[className])
        LuaBehaviourProxy.AddLuaBehavior(object, instance)
        return instance
    end
    Calls = {}
    local function Note(text) Calls[#Calls + 1] = text end
    function Joined() local s = table.concat(Calls, ","); Calls = {}; return s end
    local function Name(entry) return type(entry) == "table" and tostring(entry.hue) or tostring(entry) end
    ListDemoItem = {}
    ListDemoItem.__index = ListDemoItem
    function ListDemoItem:SetData(entry) self.entry = entry; Note("data " .. Name(entry)) end
    function ListDemoItem:SetSelected(on) Note((on and "on " or "off ") .. Name(self.entry)) end
    function ListDemoItem:SetFinalPosition(p) Note("at " .. p.y) end
    function ListDemoItem:ShowAddEffect(i) Note("effect " .. i) end
    function ListDemoItem:OnRemoveItemAction() Note("leaving " .. Name(self.entry)) end
    ListDemoTallItem = {}
    ListDemoTallItem.__index = ListDemoTallItem
    function ListDemoTallItem:SetData(entry)
        Note("measure " .. entry.hue)
        local sprite = self.gameObject:GetComponent(TypeOf(UISprite))
        sprite.height = entry.h
        if entry.w then sprite.width = entry.w end
    end
    Root = Engine.SceneObject("TestRoot")
    local ui = Root:AddComponent(TypeOf(UIRoot))
    ui.manualWidth, ui.manualHeight = 720, 1280
    local eyes = Engine.SceneObject("UICamera"); eyes.transform:SetParent(Root.transform, false)
    eyes:AddComponent(TypeOf(UICamera))
    local eye = Engine.SceneObject("Eye")
    eye.transform.position = Engine.Vector3(0, 0, -10)
    local camera = eye:AddComponent(TypeOf(Engine.Camera))
    camera.orthographic = true
    camera.orthographicSize = 1
    function Window(w, h, movement, x, y)
        local window = Engine.SceneObject("Window")
        window.transform:SetParent(Root.transform, false)
        window.transform.localPosition = Engine.Vector3(x or 0, y or 0, 0)
        local panel = window:AddComponent(TypeOf(UIPanel))
        panel.clipping = UIDrawCall.Clipping.SoftClip
        panel.baseClipRegion = Engine.Vector4(w / 2, -h / 2, w, h)
        local scroll = window:AddComponent(TypeOf(UIScrollView))
        scroll.movement = movement or UIScrollView.Movement.Vertical
        local corner = Engine.SceneObject("Corner")
        corner.transform:SetParent(window.transform, false)
        return corner, scroll, panel
    end
    -- A list of `class` in a new window, with entries 0 .. count - 1.
    function MakeList(class, count, w, h, x, y)
        local corner = Window(w or 300, h or 400, nil, x, y)
        local list = corner:AddComponent(TypeOf(class))
        list.itemPrefab = T.ListItem
        for i = 0, count - 1 do list:AddData(i) end
        return list
    end
    function Shown(list)
        local shown = {}
        for i = 0, list.dataList.Count - 1 do if list:GetItemRenderByInx(i) then shown[#shown + 1] = i end end
        return table.concat(shown, " ")
    end
    -- The active views of a list that names its views by index, in index order.
    function Named(list) return NamedIn(list.content) end
    function NamedIn(object)
        local shown = {}
        local t = object.transform
        for i = 0, t.childCount - 1 do
            local o = t:GetChild(i).sceneObject
            if o.activeSelf and tonumber(o.name) then shown[#shown + 1] = tonumber(o.name) end
        end
        table.sort(shown)
        return table.concat(shown, " ")
    end
    function View(list, index) return list.content.transform:Find(tostring(index)) end
)lua";

class ListGame : public ::testing::Test {
protected:
    void SetUp() override {
        media_ = mavo::testing::ScratchFolder("lists");
        fs::remove_all(media_);
        const std::string tool = (SourceRoot() / "tools" / "sample_ui.py").string();
        ASSERT_EQ(std::system(("python3 " + tool + " " + media_.string()).c_str()), 0);
        // Only the list screens' bundle of the sample game: its start-up is not under test.
        fs::copy(SourceRoot() / "sample/game/UI/Lists.mavo3d", media_ / "UI" / "Lists.mavo3d",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        game = std::make_unique<Harness>(std::vector<std::string>{"sample/base", media_.string()});
        Time::SetClock([this] { return clock; });
        lua = std::make_unique<LuaMainState>();
        lua->BindTypes();
        lua->SetFileSource([](std::string_view name) -> std::optional<std::string> {
            return files::ReadText(SourceRoot() / "sample/game/Lua" / (std::string(name) + ".lua"));
        });
        Run(kLuaChecks);
        // The booted host's own start-up would lay its loading screen over the lists' screens
        // (and take their input): the boot object goes before it gets that far.
        Run("local boot = Engine.SceneObject.Find('Boot'); if boot then Engine.Destroy(boot) end");
        // The start-up passes only errors; the lists' warnings are part of what is checked.
        Log::SetFilter(LogLevel::Info);
        Log::SetSink([this](LogLevel level, const std::string& text) { logs.emplace_back(level, text); });
    }

    void TearDown() override {
        Log::SetSink(nullptr);
        Time::SetClock(nullptr);
        lua.reset();
        game.reset();
        std::error_code ec;
        fs::remove_all(media_, ec);
    }

    /// Frames of 1/30 s of game and real time.
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            clock += 1.0 / 30;
            game->Frames(1);
        }
    }
    void Run(const std::string& code) { RunLuaChecked(*lua, code); }
    std::string Text(const std::string& expression) {
        lua->DoStringOrThrow("__text = tostring(" + expression + ")", "test");
        return lua->GetTable("_G").Get<std::string>("__text");
    }
    double Number(const std::string& expression) { return std::stod(Text(expression)); }

    // Pointer input at UI points (x right, y up, centre of the screen at 0, 0).
    static Vector2 ScreenPoint(Vector2 ui) { return {ui.x + 360, ui.y + 640}; }
    void Press(Vector2 at) {
        Input::MoveMouse(ScreenPoint(at));
        Frames();
        Input::PressMouse(0, ScreenPoint(at));
        Frames();
    }
    void MoveTo(Vector2 from, Vector2 to, int steps = 10) {
        for (int i = 1; i <= steps; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(steps);
            Input::MoveMouse(ScreenPoint({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f}));
            Frames();
        }
    }
    void Release(Vector2 at) {
        Input::ReleaseMouse(0, ScreenPoint(at));
        Frames();
    }
    void Drag(Vector2 from, Vector2 to, int steps = 10) {
        Press(from);
        MoveTo(from, to, steps);
        Release(to);
    }
    void Click(Vector2 at) {
        Press(at);
        Release(at);
    }

    /// The colour drawn at a UI point, as 0..255 channels.
    static std::array<int, 3> PixelAt(Vector2 ui) {
        GraphicsDevice& device = GraphicsDevice::Instance();
        device.SetRenderTarget(nullptr);
        const Vector2 s = ScreenPoint(ui);
        auto p = device.ReadPixels(static_cast<int>(s.x), static_cast<int>(s.y), 1, 1);
        return {p[0], p[1], p[2]};
    }
    /// Saves the screen as a PNG (to look at; tests check pixels).
    static void Screenshot(const fs::path& path) {
        GraphicsDevice& device = GraphicsDevice::Instance();
        device.SetRenderTarget(nullptr);
        GraphicsDevice::WritePng(path, 720, 1280, device.ReadPixels(0, 0, 720, 1280));
    }
    /// The colour the demo gives an entry of hue `hue`, as 0..255 channels.
    std::array<int, 3> HueColour(int hue) {
        Run("__c = require('demos.ui_lists').ColourOf(" + std::to_string(hue) + ")");
        auto channel = [&](const char* c) {
            return static_cast<int>(Number(std::string("__c.") + c) * 255 + 0.5);
        };
        return {channel("r"), channel("g"), channel("b")};
    }

    /// Error and exception lines about the lists, the demo or the test's own scripts; the
    /// start-up's lines (the booted host runs its own) do not count.
    int ListErrors() const {
        int count = 0;
        for (const char* about : {"UIList", "UIDrag", "UIDict", "UIDiff", "UIProgressive", "UICustom", "UIIDragDrop",
                                  "ui_lists", "test:"}) {
            count += CountLogLines(logs, LogLevel::Error, about);
        }
        return count;
    }

    double clock = 100;
    std::unique_ptr<Harness> game;
    std::unique_ptr<LuaMainState> lua;
    LogLines logs;

private:
    fs::path media_;
};

}  // namespace mavo::testing
