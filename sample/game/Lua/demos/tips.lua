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

-- A label row as the tip modules' views carry it.
local function TipRow(parent, name)
    local row = Child(parent, name)
    local label = row:AddComponent(TypeOf(UILabel))
    local item = row:AddComponent(TypeOf(SystemGotTipItem))
    item.label = label
    item.selfWidget = label
    item.icon = Child(row, "icon"):AddComponent(TypeOf(UISprite))
    return item
end

local function Grid(view, rows, make)
    local grid = Child(view, "gridTips")
    for i = 1, rows do make(grid, "row" .. i) end
end

-- The three tip modules on views built here, awake as the module framework leaves them.
local function BuildTips(root)
    local sys = Child(root, "SystemTip")
    TipRow(Child(sys, "containerElementNode"), "labTipNode")
    state.sysTip = sys:AddComponent(TypeOf(SystemTip))

    local got = Child(root, "SystemGotTip")
    Grid(got, 4, TipRow)
    state.gotTip = got:AddComponent(TypeOf(SystemGotTip))

    local attr = Child(root, "SystemAttrTip")
    Grid(attr, 3, function(grid, name)
        local row = Child(grid, name)
        local item = row:AddComponent(TypeOf(SystemAttrTipItem))
        item.label = row:AddComponent(TypeOf(UILabel))
        item.selfWidget = item.label
    end)
    state.attrTip = attr:AddComponent(TypeOf(SystemAttrTip))
    for _, module in ipairs({ state.sysTip, state.gotTip, state.attrTip }) do module:TriggerModuleAwake() end
end

-- The checker the red dots ask: the mail badge is due three seconds after the demo starts.
MainRedDotHelp.checks.demo_mail = function()
    return math.max(0, 3 - math.floor(Engine.Time.time - (state.start or 0)))
end

local function BuildRedDot(root)
    local button = Child(root, "MailButton")
    state.badge = Child(button, "Badge")
    state.badge:SetActive(false)
    RedDotManager.Instance():LuaRegisterRedDot("demo_mail", button, state.badge)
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
    BuildTips(root)
    BuildRedDot(root)
    BuildSettings(root)
    state.sysTip:TriggerShow({ "Welcome to the [icon]gold[/icon] fair!", 1 })
    state.gotTip:TriggerShow({ "A pop tip" })
    state.gotTip:TriggerShow({ 1001, 2 })
    state.attrTip:TriggerShow({ "atk+12_def-3", V3(0, 120, 0) })
    demo.root = root
end

-- Two seconds in, the player switches the music off, as a click on its toggle would.
function demo.Update()
    state.frame = state.frame + 1
    if state.frame == 60 and state.settings then state.settings.m_btnBGMChoice:Set(false, true) end
end

function demo.BadgeShown() return state.badge.activeSelf end
function demo.SystemTipType() return state.sysTip.lastTipType end

return demo
