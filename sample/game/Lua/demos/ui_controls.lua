-- The view controls: a tree of items whose trunks open and close, tabs switching coloured
-- pages, a pager, a ring carousel turned by dragging, and a chat line with animated faces.
-- Everything is built under the UI root from the templates of the controls bundle.
local Engine = Engine
local V3 = Engine.Vector3

local BUNDLE = "UI/Controls/ControlViews.mavo3d"

local demo = { title = "Tree, tabs, pager, carousel and chat faces" }

local function Child(parent, name, x, y)
    local o = Engine.SceneObject(name)
    o.layer = parent.layer
    o.transform:SetParent(parent.transform, false)
    o.transform.localPosition = V3(x or 0, y or 0, 0)
    return o
end

local function Box(parent, name, w, h, color, depth, x, y)
    local o = Child(parent, name, x, y)
    local s = o:AddComponent(TypeOf(UISprite))
    s.atlas = demo.atlas
    s.spriteName = "white"
    s.type = UIBasicSprite.Type.Sliced
    s:SetDimensions(w, h)
    s.color = color
    s.depth = depth or 1
    return o, s
end

local function Label(parent, name, text, x, y, w)
    local o = Child(parent, name, x, y)
    local l = o:AddComponent(TypeOf(UILabel))
    l.font = demo.font
    l.fontSize = 22
    l.width = w or 300
    l.height = 30
    l.depth = 20
    l.text = text
    return o, l
end

local function Clickable(object, w, h)
    local box = object:AddComponent(TypeOf(UIBoxCollider))
    box.size = V3(w, h, 0)
    return box
end

-- The item tree: two trunks of leaves; the first trunk starts open with a leaf selected.
local function BuildTree(root)
    local view = Child(root, "ItemTree", -340, 600)
    local tree = view:AddComponent(TypeOf(UITreeView))
    tree.prefabTrunkNode = demo.prefab("TreeTrunk")
    tree.prefabLeafNode = demo.prefab("TreeLeaf")
    tree.vGap = 6
    tree.depthOffsetX = 30
    tree:AddNode("", "weapons", "Weapons", false)
    tree:AddNode("weapons", "sword", "Sword", true)
    tree:AddNode("weapons", "bow", "Bow", true)
    tree:AddNode("", "armour", "Armour", false)
    tree:AddNode("armour", "helm", "Helm", true)
    tree:AddNode("armour", "boots", "Boots", true)
    demo.treeChanges = 0
    tree.onChange:Add(function() demo.treeChanges = demo.treeChanges + 1 end)
    tree:SetSelectedNode("bow")
    tree:UpdateNow()
    demo.tree = tree
end

-- Three tabs over three coloured pages.
local PAGE_COLOURS = { Engine.Color(0.85, 0.2, 0.2, 1), Engine.Color(0.2, 0.75, 0.3, 1), Engine.Color(0.25, 0.4, 0.9, 1) }
local function BuildTabs(root)
    local view = Child(root, "Tabs", 170, 480)
    local bar, pages = Child(view, "Bar", 0, 80), Child(view, "Pages")
    for i = 1, 3 do
        local tab, sprite = Box(bar, "Tab" .. i, 100, 44, Engine.Color(0.35, 0.35, 0.4, 1), 2, (i - 2) * 110, 0)
        Clickable(tab, 100, 44)
        local toggle = tab:AddComponent(TypeOf(UIToggle))
        local _, lit = Box(tab, "Lit", 100, 8, Engine.Color(1, 0.6, 0.1, 1), 3, 0, -18)
        toggle.activeSprite = lit
        Box(pages, "Page" .. i, 320, 200, PAGE_COLOURS[i], 1, 0, -60)
    end
    local panel = view:AddComponent(TypeOf(UITabPanel))
    panel.rootToggle = bar.transform
    panel.rootContent = pages.transform
    demo.tabSwitches = 0
    panel.onChange:Add(function() demo.tabSwitches = demo.tabSwitches + 1 end)
    panel.selectedIndex = 0
    demo.tabs = panel
end

-- A pager of five pages under the tabs.
local function BuildPager(root)
    local view = Child(root, "Pager", 170, 250)
    local function button(name, x)
        local o = Box(view, name, 60, 40, Engine.Color(0.5, 0.5, 0.55, 1), 2, x, 0)
        Clickable(o, 60, 40)
        local b = o:AddComponent(TypeOf(UIButton))
        return b
    end
    local pager = view:AddComponent(TypeOf(UIPagePart))
    pager.btnFirst, pager.btnPrev = button("First", -150), button("Prev", -80)
    pager.btnNext, pager.btnLast = button("Next", 80), button("Last", 150)
    local _, text = Label(view, "Page", "", 0, 0, 80)
    text.alignment = UIText.Alignment.Center
    pager.textLabel = text
    pager:Init()
    pager:InitPage(0, 5)
    demo.pager = pager
end

-- Five cards on a ring; the first card's slot is the front one.
local CARD_COLOURS = { Engine.Color(0.95, 0.3, 0.3, 1), Engine.Color(0.95, 0.75, 0.2, 1), Engine.Color(0.3, 0.8, 0.4, 1),
                       Engine.Color(0.3, 0.55, 0.95, 1), Engine.Color(0.7, 0.4, 0.9, 1) }
local SLOTS = { { 0, 0 }, { 180, 20 }, { 300, 50 }, { -300, 50 }, { -180, 20 } }
local function BuildCarousel(root)
    local view = Child(root, "Carousel", 0, -150)
    local area = Box(view, "DragArea", 700, 260, Engine.Color(0.12, 0.12, 0.16, 1), 0, 0, 10)
    Clickable(area, 700, 260)
    local cards, scales = {}, {}
    for i = 1, 5 do
        local card = Child(view, "Card" .. i, SLOTS[i][1], SLOTS[i][2])
        local panel = Box(card, "panel", 140, 190, CARD_COLOURS[i], i == 1 and 10 or 5)
        Child(panel, "effect")
        Child(panel, "bgBlack")
        cards[i] = card
        scales[i] = i == 1 and 1 or 0.75
    end
    local ring = view:AddComponent(TypeOf(CircleDragManager))
    ring.GoDrag = area
    ring:InitCircleDragManagerData({ scales, 0 })
    ring:InitCircleDragManager(cards, 0)
    demo.carousel = ring
    demo.dragArea = area
    demo.cards = cards
end

-- A chat line whose face keys become animated faces.
local function BuildChat(root)
    local view = Child(root, "Chat", -340, -420)
    local _, line = Label(view, "Line", "", 0, 0, 660)
    line.pivot = UIWidget.Pivot.Left
    line.transform.localPosition = V3(0, 0, 0)  -- the line starts at the view's origin
    line.supportEncoding = true
    local pool = Child(view, "FacePool")
    pool:SetActive(true)
    local rich = view:AddComponent(TypeOf(RichLabel))
    rich.label = line
    rich.facePrefab = demo.prefab("ChatFace")
    rich.objectPool = pool.transform
    rich:SetContent("Hello [smile] brave [cry] friend")
    demo.chat = rich
end

function demo.prefab(name)
    local prefab = AssetsManager.LoadPrefab(BUNDLE, name)
    local holder = demo.templates
    return prefab:Instantiate(holder.transform)
end

-- Where a widget's object is on the screen, for injected clicks and drags.
function demo.ScreenPoint(object)
    local p = demo.eventCamera:WorldToScreenPoint(object.transform.position)
    return p.x, p.y
end

-- The game's UI root and the input camera that sends its events.
local function FindRoot()
    local root = GameVars.uiRoot.sceneObject
    return root, GameVars.uiCamera.sceneObject:GetComponent(TypeOf(UICamera))
end

function demo.Start(done)
    local root, events = FindRoot()
    demo.eventCamera = events
    demo.root = Child(root, "ControlsDemo")
    -- A panel of its own, above the game's windows.
    demo.root:AddComponent(TypeOf(UIPanel)).depth = 900
    demo.templates = Child(demo.root, "Templates")
    demo.templates:SetActive(false)
    local loader = GameVars.loader or LoadUtil.LoaderTools.CreateLoader(TypeOf(LoadUtil.GameLoader))
    loader:Load(BUNDLE, function()
        demo.atlas = AssetsManager.LoadPrefabFromBundle(BUNDLE, "controls.atlas")
        demo.font = Engine.Resources.Load("Fonts/Main")
        BuildTree(demo.root)
        BuildTabs(demo.root)
        BuildPager(demo.root)
        BuildCarousel(demo.root)
        BuildChat(demo.root)
        demo.ready = true
        if done then done() end
    end)
    return demo
end

return demo
