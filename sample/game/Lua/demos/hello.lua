-- The smallest demo: a greeting and a square that turns, built under the UI root with the
-- base's font and the controls bundle's atlas. Copy it to start a demo of your own.
local Engine = Engine
local V3 = Engine.Vector3

local BUNDLE = "UI/Controls/ControlViews.mavo3d"
local demo = { title = "Hello" }

local function Child(parent, name, x, y)
    local o = Engine.SceneObject(name)
    o.layer = parent.layer
    o.transform:SetParent(parent.transform, false)
    o.transform.localPosition = V3(x, y, 0)
    return o
end

function demo.Start()
    local root = Child(GameVars.uiRoot.sceneObject, "HelloDemo", 0, 0)
    root:AddComponent(TypeOf(UIPanel)).depth = 900
    GameVars.loader:Load(BUNDLE, function()
        local label = Child(root, "Greeting", 0, 200):AddComponent(TypeOf(UILabel))
        label.font = Engine.Resources.Load("Fonts/Main")
        label.fontSize = 48
        label.alignment = UIText.Alignment.Center
        label:SetDimensions(600, 60)
        label.text = "Hello, mavo · 你好"

        local square = Child(root, "Square", 0, -50)
        local sprite = square:AddComponent(TypeOf(UISprite))
        sprite.atlas = AssetsManager.LoadPrefabFromBundle(BUNDLE, "controls.atlas")
        sprite.spriteName = "white"
        sprite:SetDimensions(160, 160)
        sprite.color = Engine.Color(0.9, 0.55, 0.2, 1)

        -- Every frame: the heartbeat hands over the frame's time.
        table.insert(GameHeartbeat.updates, function(delta)
            if IsNull(square) then return end
            square.transform:Rotate(V3(0, 0, 90 * delta))
        end)
    end)
    return demo
end

return demo
