-- Tips, a red dot and the settings window: a system tip scrolling across its strip, pop
-- tips stacking up, attribute changes rising at a point, a badge that lights after a
-- countdown, and the settings window whose sound switches are kept across restarts.
local Engine = Engine
local V3 = Engine.Vector3

local demo = { title = "Tips, red dots and settings" }

local state = { frame = 0 }

local function Child(parent, name)
    local o = Engine.SceneObject(name)
    if parent then o.transform:SetParent(parent.transform, false) end
    return o
end

-- What an item tip reads from the game: the item's row and the text of its line.
local function ItemData()
    Base.db.item = Base.db.item or {}
    Base.db.item[1001] = { name = "Gold coins", icon = "gold", color = 2 }
    Base.db.item[1002] = { name = "Lucky coins", icon = "gold", color = 2 }
    Base.uiText.UI_TEXT_ITEM_POP_TIP = "Got {0}{1}[-] x{2}"
    Base.uiText.color_2 = "[ffd24a]"
end

local TIPS = { "SystemTip", "SystemGotTip", "SystemAttrTip" }

local function Module(name)
    local modules = ModuleManager.instance
    return modules:HasModule(name) and modules:GetModule(name) or nil
end

-- The texts that a tip module's view shows now, and whether its shown rows stand apart (a
-- pop tip that has just started scales in over the row before it for a moment).
local function ShownTexts(name)
    local module, texts, rows = Module(name), {}, {}
    if module == nil or IsNull(module) or not module.sceneObject.activeInHierarchy then return texts, true end
    local labels = module:GetView():GetComponentsInChildren(TypeOf(UILabel), false)
    for i = 0, labels.Count - 1 do
        local label = labels:get_Item(i)
        if label.finalAlpha > 0.5 and label.text ~= "" then
            texts[#texts + 1] = label.text
            local row = label.transform.parent
            rows[#rows + 1] = { y = row.localPosition.y, settled = row.localScale.x > 0.99 }
        end
    end
    for i, a in ipairs(rows) do
        if not a.settled then return texts, false end
        for j = i + 1, #rows do
            if math.abs(a.y - rows[j].y) < 60 then return texts, false end
        end
    end
    return texts, true
end

-- Every tip goes through `TipCenter`, as the game's scripts ask for them: the strip's text
-- comes again whenever it has scrolled out, attribute changes rise every second and items are gained every 0.6 s of
-- real time (the pop tips keep real time), so that each kind is on the screen at any moment.
local function StripShown()
    local strip = Module("SystemTip")
    local node = strip and not IsNull(strip) and strip:GetView().transform:Find("containerElementNode")
    return node and node.sceneObject.activeInHierarchy
end

local function KeepTipsComing()
    TipCenter.ShowPopTip("A pop tip")
    local attrAt, popAt, item = -1, Engine.Time.realtimeSinceStartup, 0
    while true do
        if not StripShown() then TipCenter.ShowSysTip("Welcome to the [icon]gold[/icon] fair!", 1) end
        if Engine.Time.time - attrAt >= 1 then
            attrAt = Engine.Time.time
            TipCenter.ShowAttrTip("atk+12_def-3", V3(0, -80, 0))
        end
        if Engine.Time.realtimeSinceStartup - popAt >= 0.6 then
            popAt = Engine.Time.realtimeSinceStartup
            item = item % 2 + 1
            TipCenter.ShowItemPopTip(1000 + item, item * 2)
        end
        coroutine.yield()
    end
end

-- The checker the red dots ask: the mail badge is due three seconds after the demo starts.
MainRedDotHelp.checks.demo_mail = function()
    return math.max(0, 3 - math.floor(Engine.Time.time - (state.start or 0)))
end

local function BuildRedDot(root)
    local button = Child(root, "MailButton")
    state.badge = Child(button, "Badge")
    state.badge:SetActive(false)
    RedDotManager.Instance:LuaRegisterRedDot("demo_mail", button, state.badge)
end

-- The settings window's sound tab: its switches write the preferences file.
local function BuildSettings(root)
    local window = Child(root, "GameQualitySetUI")
    local tab = window:AddComponent(TypeOf(GameQualitySoundSetWidght))
    tab.m_btnBGMChoice = Child(window, "Toggle_BGM"):AddComponent(TypeOf(UIToggle))
    tab.m_btnEffectChoice = Child(window, "Toggle_Effect"):AddComponent(TypeOf(UIToggle))
    tab.m_sliderBGM = Child(window, "Slider_BGM"):AddComponent(TypeOf(UISlider))
    tab.m_labBGM = Child(window, "Label_BGM"):AddComponent(TypeOf(UILabel))
    state.settings = tab
end

function demo.Start()
    state.frame = 0
    state.start = Engine.Time.time
    local root = Child(nil, "TipsDemo")
    ItemData()
    BuildRedDot(root)
    BuildSettings(root)
    -- The tip modules load their bundle first; the tips come once all three are made.
    StartRoutine(function()
        local made = 0
        for _, name in ipairs(TIPS) do
            ModuleManager.instance:LoadModule(name, function() made = made + 1 end)
        end
        while made < #TIPS do coroutine.yield() end
        KeepTipsComing()
    end)
    demo.root = root
end

-- Two seconds in, the player switches the music off, as a click on its toggle would.
function demo.Update()
    state.frame = state.frame + 1
    if state.frame == 60 and state.settings then state.settings.m_btnBGMChoice:Set(false, true) end
end

function demo.BadgeShown() return state.badge.activeSelf end
function demo.SystemTipType()
    local strip = Module("SystemTip")
    return strip and strip.lastTipType
end
--- The texts shown now by each tip module, by module name; `popsApart`: no pop tip row
--- overlaps another; `coinInView`: the strip's inline coin has scrolled into the screen.
function demo.Shown()
    local shown = {}
    for _, name in ipairs(TIPS) do shown[name] = ShownTexts(name) end
    shown.popsApart = select(2, ShownTexts("SystemGotTip"))
    local strip = Module("SystemTip")
    local coin = strip and not IsNull(strip) and strip:GetView().transform:Find("containerElementNode/labTipNode/icon")
    shown.coinInView = false
    if coin then
        local x = GameVars.uiCamera:WorldToScreenPoint(coin.position).x
        shown.coinInView = coin.sceneObject.activeInHierarchy and x > 0 and x < Engine.Screen.width * 0.6
    end
    return shown
end

return demo
