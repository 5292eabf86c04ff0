-- The list screens: an equal-cell list and a grid, a list that scrolls to an index, lists of
-- entries of differing heights, a stack and a chat log, slots to swap by drag and drop, a page
-- strip and a pull to refresh. Each entry's colour comes from its data, so a glance (or a pixel
-- read) tells which entry sits where. One screen shows at a time: demo.Show(name).
local Engine = Engine
local V3 = Engine.Vector3

local demo = { title = "Lists, drag and drop", screens = { "lists", "custom", "sizes", "stacks", "drag" } }

local state = {}
demo.state = state

if not AddLuaComponent then
    function AddLuaComponent(object, className)
        local instance = setmetatable({ __cname = className, gameObject = object }, _G[className])
        LuaBehaviourProxy.AddLuaBehavior(object, instance)
        return instance
    end
end

-- An entry's colour: its hue picked from a small wheel.
local WHEEL = {
    { 0.90, 0.25, 0.20 }, { 0.95, 0.65, 0.15 }, { 0.85, 0.85, 0.20 }, { 0.30, 0.80, 0.30 },
    { 0.20, 0.70, 0.85 }, { 0.30, 0.35, 0.90 }, { 0.70, 0.30, 0.85 }, { 0.90, 0.40, 0.65 },
}
function demo.ColourOf(hue)
    local c = WHEEL[(hue % #WHEEL) + 1]
    return Engine.Color(c[1], c[2], c[3], 1)
end

local function Sprite(object) return object:GetComponent(TypeOf(UISprite)) end

-- Item classes of the templates in "UI/Lists.mavo3d" -----------------------------------------

-- A row of an equal-cell list: tinted by its entry, white while selected.
ListDemoItem = ListDemoItem or {}
ListDemoItem.__index = ListDemoItem
function ListDemoItem:SetData(entry)
    self.entry = entry
    Sprite(self.gameObject).color = demo.ColourOf(entry.hue)
end
function ListDemoItem:SetSelected(selected)
    if self.entry == nil then return end
    local sprite = Sprite(self.gameObject)
    sprite.color = selected and Engine.Color(1, 1, 1, 1) or demo.ColourOf(self.entry.hue)
end

-- An entry of a list of differing heights: the item sizes its widget as it binds.
ListDemoTallItem = ListDemoTallItem or {}
ListDemoTallItem.__index = ListDemoTallItem
function ListDemoTallItem:SetData(entry)
    local sprite = Sprite(self.gameObject)
    sprite.height = entry.h
    sprite.color = demo.ColourOf(entry.hue)
end

-- A slot that can be swapped by drag and drop.
ListDemoSlot = ListDemoSlot or {}
ListDemoSlot.__index = ListDemoSlot
function ListDemoSlot:Change(index)
    state.changes[#state.changes + 1] = (self.name or "?") .. ">" .. index
end
function ListDemoSlot:DragDropRelease()
    state.releases = state.releases + 1
end

-- A chat line of the recycling log.
ListDemoChatLine = ListDemoChatLine or {}
ListDemoChatLine.__index = ListDemoChatLine
function ListDemoChatLine:InitWidget() self.sprite = Sprite(self.gameObject) end
function ListDemoChatLine:SetInfo(entry, kind)
    self.sprite.color = demo.ColourOf(entry.hue)
    self.sprite.width = kind == 1 and 300 or 400
end

-- Building blocks --------------------------------------------------------------------------

local function Child(parent, name, x, y)
    local o = Engine.SceneObject(name)
    o.transform:SetParent(parent.transform, false)
    o.transform.localPosition = V3(x or 0, y or 0, 0)
    return o
end

-- A clipping panel w x h centred at (x, y) with its scroll view; the returned object sits at
-- the window's top-left corner, where lists and stacks start.
local function ScrollWindow(parent, name, x, y, w, h, movement)
    local window = Child(parent, name, x, y)
    local panel = window:AddComponent(TypeOf(UIPanel))
    panel.clipping = UIDrawCall.Clipping.SoftClip
    panel.baseClipRegion = Engine.Vector4(0, 0, w, h)
    panel.depth = 1
    local scroll = window:AddComponent(TypeOf(UIScrollView))
    scroll.movement = movement or UIScrollView.Movement.Vertical
    local corner = Child(window, name .. "Content", -w / 2, h / 2)
    return corner, scroll, panel
end

local function Entries(count, make)
    local entries = {}
    for i = 1, count do entries[i] = make(i - 1) end
    return entries
end

-- The templates come from the packaged bundle. A package made for updates keeps its files
-- under their cache names, in the data folder's cache once updated, else in the package.
local BUNDLE = "UI/Lists.mavo3d"
local function BundlePath()
    local plain = Engine.Application.streamingAssetsPath .. "/" .. BUNDLE
    local file = io.open(plain, "rb")
    if file then
        file:close()
        return plain
    end
    local cached = AssetVersion.instance:GetMd5Name(BUNDLE)
    for _, path in ipairs({ Engine.Application.persistentDataPath .. "/Assets/" .. cached,
                            Engine.Application.streamingAssetsPath .. "/" .. cached }) do
        local file = io.open(path, "rb")
        if file then
            file:close()
            return path
        end
    end
    return plain
end

local function LoadTemplates()
    state.bundle = state.bundle or Engine.AssetBundle.LoadFromFile(BundlePath())
    local t = {}
    for _, name in ipairs({ "ListItem", "ListTall", "ListSlot", "ChatLine", "Page" }) do
        t[name] = state.bundle:LoadAsset(name)
    end
    return t
end

-- Screens ----------------------------------------------------------------------------------

-- A column of 1000 rows and a three-wide grid; clicking a row selects it.
local function BuildLists(screen, t)
    local corner = ScrollWindow(screen, "Column", -170, 100, 300, 700)
    local list = corner:AddComponent(TypeOf(UIListView))
    list.itemPrefab = t.ListItem
    list.itemHeight = 100
    list.itemWidth = 300
    list.onChange:Add(function() state.selected = UIListView.current.selectedIndex end)
    for i = 0, 999 do list:AddData({ hue = i }) end
    local _ = list.selectedIndex -- from here on, clicks select
    state.column = list

    local gridCorner = ScrollWindow(screen, "Grid", 180, 100, 330, 700)
    local grid = gridCorner:AddComponent(TypeOf(UIListView))
    grid.itemPrefab = t.ListItem
    grid.layout = UIListViewLayout.Grid
    grid.colMax = 3
    grid.itemWidth = 110
    grid.itemHeight = 100
    for i = 0, 59 do grid:AddData({ hue = i * 3 }) end
    state.grid = grid
end

-- A list that jumps to an entry and tells the script what it drew.
local function BuildCustom(screen, t)
    -- Its panel rests at x 45, y 0: the list puts it back there when it jumps.
    local corner = ScrollWindow(screen, "Jumping", 45, 0, 400, 700)
    local list = corner:AddComponent(TypeOf(UICustomScrollView))
    list.itemPrefab = t.ListItem
    list.itemHeight = 80
    list.renderCallBack = function() state.rendered = list.currentShows.Count end
    for i = 0, 199 do list:AddData({ hue = i }) end
    state.custom = list
end

-- Entries of differing heights: measured once each, and a chat-like column anchored at the bottom.
local function BuildSizes(screen, t)
    local corner = ScrollWindow(screen, "Heights", -170, 100, 320, 700)
    local diff = corner:AddComponent(TypeOf(UIDiffSizeListView))
    diff.itemPrefab = t.ListTall
    diff:Init()
    for i = 0, 99 do diff:AddData({ hue = i, h = 40 + (i % 4) * 30 }) end
    state.diff = diff

    local dictCorner = ScrollWindow(screen, "Anchored", 180, 100, 320, 700)
    local dict = dictCorner:AddComponent(TypeOf(UIDictListView))
    dict.itemPrefab = t.ListTall
    dict:Init()
    local lines = Entries(40, function(i) return { hue = i + 3, h = 60 + (i % 3) * 20 } end)
    dict.bBackLoad = dict:CheckBackLoad(lines)
    for _, line in ipairs(lines) do dict:AddData(line) end
    dict:UpdateNow()
    state.dict = dict
end

-- A stack the script fills at both ends and a chat log that recycles its lines.
local function BuildStacks(screen, t)
    local corner = ScrollWindow(screen, "Stack", -170, 100, 320, 700)
    local stack = corner:AddComponent(TypeOf(UIProgressiveListView))
    for i = 0, 5 do
        local row = stack:addPrefabToLast(t.ListTall)
        local sprite = Sprite(row)
        sprite.height = 60 + 20 * (i % 3)
        sprite.color = demo.ColourOf(i)
    end
    stack:Reposition(false)
    state.stack = stack

    local chatCorner, scroll = ScrollWindow(screen, "Chat", 180, 100, 400, 700)
    local chat = chatCorner:AddComponent(TypeOf(UIProgressiveCycleListView))
    chat.modelObjLists:Add(t.ChatLine)
    chat.modelObjLists:Add(t.ChatLine)
    for kind = 0, 1 do chat.cacheLists:Add(Child(screen, "Parked" .. kind)) end
    local probe = t.ChatLine:Instantiate(chatCorner.transform)
    state.chatEntries = Entries(30, function(i) return { hue = i } end)
    state.chatTypes = Entries(30, function(i) return i % 2 end)
    chat:InitData({ state.chatEntries, probe, state.chatTypes, true })
    Engine.Destroy(probe)
    state.chat = chat
    state.chatScroll = scroll
end

-- Slots in cells: drag one over another to swap; a page strip; a list that refreshes when pulled.
local function BuildDrag(screen, t)
    state.changes, state.releases, state.refreshes = {}, 0, 0
    local board = Child(screen, "Board", -200, 300)
    board:AddComponent(TypeOf(UIPanel)).depth = 2
    for i = 0, 3 do
        local cell = Child(board, "Cell", 0, -140 * i)
        cell:AddComponent(TypeOf(UIWidget))
        local collider = cell:AddComponent(TypeOf(UIBoxCollider))
        collider.size = V3(130, 130, 0)
        local slot = t.ListSlot:Instantiate(cell.transform)
        Sprite(slot).color = demo.ColourOf(i * 2)
        local swapper = slot:GetComponent(TypeOf(UIIDragDropItemChange))
        swapper:Change(i)
        local instance = slot:GetComponent(TypeOf(LuaBehaviourProxy)).luaObj
        instance.name = "slot" .. i
    end
    state.changes = {}
    state.board = board

    local stripCorner, stripScroll = ScrollWindow(screen, "Strip", 140, 400, 600, 300, UIScrollView.Movement.Horizontal)
    local strip = stripCorner:AddComponent(TypeOf(UIDragPage))
    strip.spacingPos = V3(600, 0, 0)
    strip.delayTime = 3
    state.pages = 0
    strip.onChange:Add(function() state.pages = state.pages + 1 end)
    for i = 0, 2 do
        local page = t.Page:Instantiate(stripCorner.transform)
        page.transform.localPosition = V3(300, -150, 0)
        Sprite(page).color = demo.ColourOf(i * 3 + 1)
        page:SetActive(i == 0)
        strip:AddTexture(page)
    end
    state.strip = strip

    local corner, scroll = ScrollWindow(screen, "Refresh", 140, -250, 400, 500)
    local list = corner:AddComponent(TypeOf(UIListView))
    list.itemPrefab = t.ListItem
    list.itemWidth = 300
    for i = 0, 9 do list:AddData({ hue = i + 5 }) end
    local refresh = scroll.sceneObject:AddComponent(TypeOf(UIDragRefresh))
    refresh.dragMode = UIDragRefresh.DragMode.Top
    refresh.fnOnRefresh = function() state.refreshes = state.refreshes + 1 end
    state.refreshList = list
end

local BUILDERS = { lists = BuildLists, custom = BuildCustom, sizes = BuildSizes, stacks = BuildStacks, drag = BuildDrag }

-- The UI root, its input camera and the camera that draws it.
local function BuildRoot()
    local root = Engine.SceneObject("ListsDemo")
    local uiRoot = root:AddComponent(TypeOf(UIRoot))
    uiRoot.manualWidth, uiRoot.manualHeight = 720, 1280
    Child(root, "UICamera"):AddComponent(TypeOf(UICamera))
    local eye = Engine.SceneObject("ListsDemoEye")
    eye.transform.position = V3(0, 0, -10)
    local camera = eye:AddComponent(TypeOf(Engine.Camera))
    camera.orthographic = true
    camera.orthographicSize = 1
    camera.clearFlags = Engine.CameraClearFlags.SolidColor
    camera.backgroundColor = Engine.Color(0.08, 0.09, 0.12, 1)
    state.eye = eye
    return root
end

function demo.Start()
    local templates = LoadTemplates()
    local root = BuildRoot()
    state.screens = {}
    for _, name in ipairs(demo.screens) do
        local screen = Child(root, name)
        BUILDERS[name](screen, templates)
        screen:SetActive(false)
        state.screens[name] = screen
    end
    demo.root = root
    demo.Show("lists")
    return demo
end

-- The bundle is the demo's own: it goes with the demo, while the rows made from its templates
-- keep what they use until they go too.
function demo.Stop()
    if state.bundle then state.bundle:Unload(false) end
    state.bundle = nil
end

function demo.Show(name)
    for screenName, screen in pairs(state.screens) do screen:SetActive(screenName == name) end
    state.shown = name
    if name == "custom" then state.custom:updateView(20) end
end

-- Appends a chat line the way a new message arrives.
function demo.Say(hue, kind)
    state.chat:AddChatItemToLast({ hue = hue }, kind or 0)
end

return demo
