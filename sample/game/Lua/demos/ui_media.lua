-- Media in the UI: a glowing effect drawn between two widgets and cut by its panel, a hero
-- turning on a texture and a mage drawn among the widgets, a short film, and the blurred
-- screen behind a view.
local Engine = Engine
local V3 = Engine.Vector3

local demo = { title = "Effects, models, video and blur in the UI" }

local GLOW = 9101
local HERO, MAGE = 9201, 9202
local FILM = "Video/Story/story_intro.mp4"
local PREFABS = "UI/Media/MediaDemo.mavo3d"

local function Child(parent, name, x, y)
    local o = Engine.SceneObject(name)
    o.transform:SetParent(parent.transform, false)
    o.transform.localPosition = V3(x or 0, y or 0, 0)
    return o
end

-- A plain coloured rectangle: a white picture, loaded by name, in the widget's colour.
local WHITE = "UI/Media/white.png"
local function Block(parent, name, depth, w, h, colour, x, y)
    local image = AutoLoadImage.Create(parent.transform)
    local o = image.sceneObject
    o.name = name
    o.transform.localPosition = V3(x or 0, y or 0, 0)
    image.pixelPerfect = false
    local block = o:GetComponent(TypeOf(UITexture))
    block.depth = depth
    block.width, block.height = w, h
    block.color = colour
    image:Load(WHITE)
    return block
end

local function Panel(parent, name, depth, clip)
    local o = Child(parent, name)
    local panel = o:AddComponent(TypeOf(UIPanel))
    panel.depth = depth
    if clip then
        panel.clipping = 3  -- soft clip
        panel.baseClipRegion = Engine.Vector4(clip[1], clip[2], clip[3], clip[4])
    end
    return o
end

-- The glow sits between a dark card below it and a light badge above it; the card's panel
-- clips both at its edge. The effect's quad gets its mesh once its view is made.
local function BuildGlow(root)
    local card = Panel(root, "GlowCard", 1, { -170, 380, 300, 300 })
    Block(card, "card", 0, 420, 420, Engine.Color(0.15, 0.2, 0.35, 1), -170, 380)
    local node = UIEffectUtil.CreateEffectByUIEffectWidget(card.transform, GLOW, false, true, 0, 1, 300, 300, 5)
    node.transform.localPosition = V3(-110, 440, 0)
    local widget = node:GetComponent(TypeOf(UIEffectWidget))
    widget.callBackLoaded = function()
        local filter = node:GetComponentInChildren(TypeOf(Engine.MeshFilter), true)
        if filter then filter.sharedMesh = Engine.Mesh.quad end
        widget:ResetCache()
    end
    Block(card, "badge", 2, 90, 90, Engine.Color(0.95, 0.95, 0.8, 1), -170, 380)
    demo.glow = widget
end

local function BuildModels(root)
    local shelf = Panel(root, "ModelShelf", 2)
    demo.shelf = shelf
    -- The effect widget's loader call fetches the bundle of the two model templates.
    demo.glow:LoadAsset(PREFABS, function()
        Block(shelf, "portrait frame", 1, 280, 360, Engine.Color(0.3, 0.3, 0.35, 1), 170, 380)
        local portrait = AssetsManager.LoadPrefab(PREFABS, "ModelPortrait"):Instantiate(shelf.transform)
        portrait.transform.localPosition = V3(170, 380, 0)
        demo.portrait = portrait:GetComponent(TypeOf(UIModelTexture))
        demo.portrait:RenderNpc(HERO, 0, "Stand")
        Block(shelf, "stage", 1, 300, 300, Engine.Color(0.25, 0.35, 0.25, 1), -170, -40)
        local inPanel = AssetsManager.LoadPrefab(PREFABS, "ModelInPanel"):Instantiate(shelf.transform)
        inPanel.transform.localPosition = V3(-170, -160, 0)
        demo.inPanel = inPanel:GetComponent(TypeOf(UIModelRender))
        demo.inPanel:RenderNpc(MAGE, 0, "Stand")
    end)
end

-- The film plays as high as the root; its holder shows it small, beside the mage.
local function BuildFilm(root)
    local screen = Panel(root, "FilmScreen", 0)
    local holder = Child(screen, "film holder", 170, -60)
    holder.transform.localScale = V3(0.14, 0.14, 1)
    local o = Child(holder, "film")
    local texture = o:AddComponent(TypeOf(UITexture))
    texture.depth = 1
    local player = o:AddComponent(TypeOf(UIVideoPlayer))
    player.targetRenderTexture = texture
    player:SetFinishHide(false)
    player.endCallBack = function() demo.filmEnded = true end
    player:Play(FILM)
    demo.film = texture
end

-- Four seconds in, a view opens over everything with the blurred screen behind it.
local function OpenBlurredView(root)
    local view = Panel(root, "BlurredView", 20)
    local back = view:AddComponent(TypeOf(UITexture))
    back.enabled = false
    local blur = view:AddComponent(TypeOf(UIGrabPassGaussianBlur))
    blur.onlyScene = false
    blur.m_color = Engine.Color(0.8, 0.85, 1, 1)
    demo.blur = blur
    Block(view, "dialog", 5, 360, 200, Engine.Color(0.9, 0.9, 0.95, 1), 0, -420)
end

function demo.Start()
    demo.frame = 0
    local uiRoot = GameVars.uiRoot
    local root = Child(uiRoot and uiRoot.sceneObject or Engine.SceneObject("UIMediaDemoRoot"), "UIMediaDemo")
    BuildGlow(root)
    BuildModels(root)
    BuildFilm(root)
    demo.root = root
    StartRoutine(function()
        coroutine.yield(4)
        OpenBlurredView(root)
    end)
end

return demo
