-- Cameras, graphics quality and image effects: a small yard with a runner the camera
-- follows, a shake every few seconds, the three quality presets (kept across restarts) and
-- the screen effects switched on and off in turn.
local Engine = Engine
local V3 = Engine.Vector3

local demo = { title = "Cameras, quality and image effects" }

local PRESETS = { GameQualityType.QUALITY_TYPE_MAX, GameQualityType.QUALITY_TYPE_THIRD, GameQualityType.QUALITY_TYPE_MIN }
local EFFECTS = { "ImageEffect_Gray", "ImageEffect_Mul_HDR", "MobileBloom", "ImageEffect_WaveMask",
    "ImageEffect_SceneDepth", "RadialBlur", "ScreenRipple" }
local FOLLOW_OFFSET = V3(0, 6, -9)

local state = { frame = 0, shakeEvery = 90, tour = true, slot = 60 }

local function Lit(color)
    local material = Engine.Material(Engine.Shader.Find("Mavo/Lit") or Engine.Shader.Find("Mavo/Unlit"))
    material.color = color
    return material
end

local function Block(name, position, scale, color)
    local o = Engine.SceneObject(name)
    o.transform.position = position
    o.transform.localScale = scale
    o:AddComponent("Engine.MeshFilter").sharedMesh = Engine.Mesh.cube
    o:AddComponent("Engine.MeshRenderer").sharedMaterial = Lit(color)
    return o
end

-- The boot scene brings the rig (the main camera's parent); a bare package gets one made the
-- same way.
local function EnsureRig()
    local main = GameVars.mainCamera
    if not IsNull(main) and main.transform.parent ~= nil then
        state.rig = main.transform.parent.sceneObject
        return
    end
    local rig = Engine.SceneObject("CameraRig")
    rig:AddComponent("CameraController")
    local main = Engine.SceneObject("Main Camera")
    main.tag = "MainCamera"
    main.transform:SetParent(rig.transform, false)
    local camera = main:AddComponent("Engine.Camera")
    camera.clearFlags = Engine.CameraClearFlags.SolidColor
    camera.backgroundColor = Engine.Color(0.45, 0.62, 0.8, 1)
    local fight = Engine.SceneObject("FightCamera")
    fight.transform:SetParent(main.transform, false)
    local fightCamera = fight:AddComponent("Engine.Camera")
    fightCamera.renderType = Engine.CameraRenderType.Overlay
    fightCamera.cullingMask = 0
    GameVars.mainCamera = camera
    GameVars.fightCamera = fightCamera
    state.rig = rig
end

local function BuildYard()
    local sun = Engine.SceneObject("Sun")
    sun.transform.eulerAngles = V3(50, 30, 0)
    local light = sun:AddComponent("Engine.Light")
    light.type = Engine.LightType.Directional
    sun:AddComponent("MainLightSetting")
    local environment = sun:AddComponent("EnvironmentColorControl")
    environment.ambientColor = Engine.Color(0.35, 0.35, 0.4, 1)
    environment:UpdateControl()

    Block("Ground", V3(0, -0.1, 0), V3(24, 0.2, 24), Engine.Color(0.55, 0.55, 0.5, 1))
    Block("Pillar red", V3(-4, 1, 3), V3(1, 2, 1), Engine.Color(0.85, 0.2, 0.2, 1))
    Block("Pillar green", V3(0, 1.5, 5), V3(1, 3, 1), Engine.Color(0.2, 0.75, 0.3, 1))
    Block("Pillar blue", V3(4, 1, 3), V3(1, 2, 1), Engine.Color(0.2, 0.35, 0.9, 1))
    Block("Lamp", V3(0, 3.5, 8), V3(1.5, 1.5, 1.5), Engine.Color(1, 1, 1, 1))
    state.runner = Block("Runner", V3(0, 0.5, 0), V3(1, 1, 1), Engine.Color(0.95, 0.75, 0.15, 1))
end

--- The preset the game runs with, as the settings screen finds it (2 highest, 0 lowest).
function demo.PresetLevel()
    return GameQualityManager.ins:GetQualityItemParam(GameQualityItem.QUALITY_ITEM_QUALITY)
end

function demo.SetPreset(preset)
    GameQualityManager.ins:SetQuality(preset, QualitySetType.HANDLE_TYPE)
    Engine.Preferences.Save()
end

--- Switches one screen effect of the main camera by its class name; "RadialBlur" is the
--- pipeline's volume.
function demo.SetEffect(name, on)
    local cameraObject = GameVars.mainCamera.sceneObject
    if name == "RadialBlur" then
        state.blur = state.blur or cameraObject:GetComponent("RadialBlur") or cameraObject:AddComponent("RadialBlur")
        state.blur.isActive = on
        state.blur.blurStrength = 2.5
        state.blur.blurWidth = 8
    elseif name == "ScreenRipple" then
        local ripple = cameraObject:GetComponent("ScreenRipple") or cameraObject:AddComponent("ScreenRipple")
        if on then ripple:Go(2) else ripple.enabled = false end
    else
        local effect = cameraObject:GetComponent(name) or cameraObject:AddComponent(name)
        if name == "ImageEffect_Mul_HDR" then effect.power = 1.3 end
        if on then effect:SetActive(true) else effect.enabled = false end
    end
end

--- The lights that shine on the yard (its own sun, and whatever else the scene has left on),
--- by the names of their objects.
function demo.ShiningLights()
    local names = {}
    local roots = Engine.SceneManager.GetActiveScene():GetRootObjects()
    for i = 0, roots.Count - 1 do
        local lights = roots:get_Item(i):GetComponentsInChildren(TypeOf(Engine.Light), false)
        for j = 0, lights.Count - 1 do
            local light = lights:get_Item(j)
            if light.isActiveAndEnabled then names[#names + 1] = light.sceneObject.name end
        end
    end
    return names
end

function demo.Shake()
    local shake = CameraController.ins.cameraShake
    shake:StartShaking(10, 1, 5, 0.5, V3(1, 1, 1))
end

-- The tour: each effect in turn for a slot (two seconds), then the next preset.
local function Tour(frame)
    local slot = math.floor(frame / state.slot)
    local index = slot % (#EFFECTS + 1)
    if frame % state.slot == 0 then
        for _, name in ipairs(EFFECTS) do demo.SetEffect(name, false) end
        if index > 0 then demo.SetEffect(EFFECTS[index], true) end
        if index == 0 and slot > 0 then
            local preset = PRESETS[(math.floor(slot / (#EFFECTS + 1)) % #PRESETS) + 1]
            demo.SetPreset(preset)
        end
    end
end

-- Called by the camera controller every frame while no scene change runs.
local function SteerCamera()
    state.frame = state.frame + 1
    local t = state.frame / 30
    -- The battle timeline steps shakes; here the demo does.
    local shake = CameraController.ins.cameraShake
    if state.tour and state.frame % state.shakeEvery == 0 then demo.Shake() end
    shake:ShakeUpdate(1 / 30)
    if state.tour then Tour(state.frame) end
    -- A resting runner leaves the camera where it is.
    local runner = state.runner
    if IsNull(runner) or not runner.activeSelf then return end
    runner.transform.position = V3(math.sin(t * 0.8) * 5, 0.5, math.cos(t * 0.8) * 2)
    CameraController.ins:SteMovePos(runner.transform.position + FOLLOW_OFFSET)
end

function demo.Start(options)
    options = options or {}
    state.tour = options.tour ~= false
    state.slot = options.slot or 60
    state.frame = 0
    EnsureRig()
    Base.cameraSteering = SteerCamera
    local main = GameVars.mainCamera
    main.renderPostProcessing = true
    local rig = state.rig.transform
    rig.position = FOLLOW_OFFSET
    rig.eulerAngles = V3(30, 0, 0)
    BuildYard()
    -- The stored preset comes back here: the first access applies it.
    local _ = GameQualityManager.ins
    return demo
end

-- The steering goes with the demo; the game's camera keeps the effects, which a later start
-- finds again.
function demo.Stop()
    if Base.cameraSteering == SteerCamera then Base.cameraSteering = nil end
    state.blur = nil
end

return demo
