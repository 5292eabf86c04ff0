-- The home screen and its pop-up: a click on "OpenBtn" opens the notice window, a click on
-- its "CloseBtn" closes it again. Below them the menu lists the sample's stages: a click on
-- one (or the arrow keys and Enter) starts it, and "Back" (or Escape) comes home again.
local Stages = require "tour.stages"

local Home = DefineModule("HomeUI", ModuleKind.Plain)
Home.popUpsOpened = 0

-- The menu's grid: two columns of buttons under the pop-up's button.
local COLUMNS, WIDTH, HEIGHT, GAP = 2, 330, 48, 8
local TOP, COLUMN_X = -100, 175
local NORMAL = Engine.Color(0.22, 0.45, 0.33, 1)
local SELECTED = Engine.Color(0.35, 0.7, 0.5, 1)

local function Widget(object, class) return object:GetComponent(TypeOf(class)) end

local function SetText(button, text)
    Widget(button.transform:Find("label").sceneObject, UILabel).text = text
end

-- A copy of the pop-up's button, resized, labelled and placed in `parent`.
local function Button(template, parent, text, x, y, w, h)
    local button = Engine.Instantiate(template)
    button.transform:SetParent(parent.transform, false)
    button.transform.localPosition = Engine.Vector3(x, y, 0)
    local face = Widget(button, UITexture)
    face.width, face.height = w, h
    face.color = NORMAL
    Widget(button, UIBoxCollider).size = Engine.Vector3(w, h, 1)
    local label = Widget(button.transform:Find("label").sceneObject, UILabel)
    label.fontSize = 24
    SetText(button, text)
    return button
end

function Home:Select(index)
    if #self.buttons == 0 then return end
    index = (index - 1) % #self.buttons + 1
    if self.buttons[self.selected] then Widget(self.buttons[self.selected], UITexture).color = NORMAL end
    self.selected = index
    Home.lastSelected = index  -- the menu comes back where it was left
    Widget(self.buttons[index], UITexture).color = SELECTED
end

function Home:BuildMenu()
    local template = self:Find("OpenBtn")
    local menu = Engine.SceneObject("Menu")
    menu.layer = template.layer
    menu.transform:SetParent(self:View().transform, false)
    self.buttons = {}
    for i, stage in ipairs(Stages.list) do
        local column, row = (i - 1) % COLUMNS, math.floor((i - 1) / COLUMNS)
        local x = (column == 0 and -1 or 1) * COLUMN_X
        local y = TOP - row * (HEIGHT + GAP)
        local button = Button(template, menu, stage.title, x, y, WIDTH, HEIGHT)
        LuaUIEventListener.AddEvent_OnClick(button, function()
            Home.lastSelected = i
            Home.Play(stage)
        end)
        self.buttons[i] = button
    end
    Widget(self:Find("hint"), UILabel).text = "点击演示 · Tap a demo (↑↓ Enter, Esc back)"
    self:Select(Home.lastSelected or 1)
end

-- The bar a running stage shows over it: one button that comes home.
function Home.BackBar(template)
    if Home.bar and not IsNull(Home.bar) then return Home.bar end
    local bar = Engine.SceneObject("BackBar")
    bar.layer = template.layer
    bar.transform:SetParent(GameVars.uiRoot.sceneObject.transform, false)
    bar:AddComponent(TypeOf(UIPanel)).depth = 950
    -- At the top left of the design's width, below the top of the screen whatever its height.
    local top = GameVars.uiRoot.activeHeight / 2
    local button = Button(template, bar, "返回 Back", -260, top - 50, 180, 70)
    LuaUIEventListener.AddEvent_OnClick(button, function() Home.Back() end)
    bar:SetActive(false)
    Home.bar = bar
    return bar
end

function Home.Play(stage)
    if Home.running then return end
    Home.running = Stages.Begin(stage)
    Home.bar:SetActive(true)
end

function Home.Back()
    local run = Home.running
    if not run then return end
    Home.running = nil
    Home.bar:SetActive(false)
    Stages.End(run)
    OpenModule("HomeUI")
end

-- Keys: arrows move through the menu, Enter or Space starts, Escape or Backspace comes back.
-- While a stage's map loads, its loading screen has the whole screen, the Back button too.
function Home.OnKeys()
    local Input, Key = Engine.Input, Engine.KeyCode
    if Home.running then
        local loading = Engine.SceneObject.Find("LoadingUI") ~= nil
        if Home.bar.activeSelf == loading then Home.bar:SetActive(not loading) end
        if Input.GetKeyDown(Key.Escape) or Input.GetKeyDown(Key.Backspace) then Home.Back() end
        return
    end
    local home = Home.shown
    if not home or not home.buttons then return end
    local moves = { [Key.UpArrow] = -COLUMNS, [Key.DownArrow] = COLUMNS, [Key.LeftArrow] = -1, [Key.RightArrow] = 1 }
    for key, step in pairs(moves) do
        if Input.GetKeyDown(key) then home:Select(home.selected + step) end
    end
    if Input.GetKeyDown(Key.Return) or Input.GetKeyDown(Key.Space) then Home.Play(Stages.list[home.selected]) end
end

function Home:OnShow()
    Home.shown = self
    if self.bound then return end
    self.bound = true
    -- The menu's buttons are copies of the pop-up's, made before that one gets its handler.
    Home.template = self:Find("OpenBtn")
    self:BuildMenu()
    Home.BackBar(Home.template)
    self:OnClick("OpenBtn", function()
        Home.popUpsOpened = Home.popUpsOpened + 1
        OpenModule("NoticeWin", "opened from the home screen", true)
    end)
    if not Home.listening then
        Home.listening = true
        GameHeartbeat.updates[#GameHeartbeat.updates + 1] = Home.OnKeys
    end
end

function Home:OnClose()
    if Home.shown == self then Home.shown = nil end
end

local Notice = DefineModule("NoticeWin", ModuleKind.Window)
Notice.shown = false

function Notice:OnShow(data)
    Notice.shown = true
    Notice.data = data
    if self.bound then return end
    self.bound = true
    self:OnClick("CloseBtn", function() self:CloseSelf() end)
end

function Notice:OnClose() Notice.shown = false end

return {Home = Home, Notice = Notice}
