-- Avatars: skinned figures on a small stage. The hero wears a sword on its hand bone and
-- swings it between stands, the mage runs on the spot, the guard stands in a red tint;
-- every few seconds the hero's sword is put away and drawn again.

local M = {title = "Avatars and equipment"}

local SWORD = "AvatarRes/Weapon/Weapon_sword.mavo3d"
local WEAPON = 3

-- The equipment display the hero wears: the sword hangs on the "Weapon" bone.
local function AddEquipment()
    Base.db.equipDisplay = Base.db.equipDisplay or {}
    Base.db.equipDisplay[301] = {
        resUrl = SWORD, type = 0, attachType = 0,
        -- Tilted up from the hand, so the blade shows from the front.
        thingList = {{name = "", bindInfo = {boneName = "Weapon", eulerAngle = {x = -70, y = 0, z = 0}}}},
    }
end

local function Stage()
    local eye = Engine.SceneObject("avatar camera")
    -- Far enough that the three figures, 3.6 apart, fit the width of an upright screen.
    eye.transform.position = Engine.Vector3(0, 1.8, -9.5)
    eye.transform:LookAt(Engine.Vector3(0, 1.1, 0))
    local camera = eye:AddComponent(TypeOf(Engine.Camera))
    camera.clearFlags = Engine.CameraClearFlags.SolidColor
    camera.backgroundColor = Engine.Color(0.16, 0.2, 0.26, 1)
    -- Everything but the interface, which the UI camera draws over it.
    camera.cullingMask = bit.bnot(bit.lshift(1, GameVars.uiRoot.sceneObject.layer))
    local sun = Engine.SceneObject("avatar sun")
    sun.transform.eulerAngles = Engine.Vector3(35, 25, 0)
    sun:AddComponent(TypeOf(Engine.Light))
end

-- A figure on its own object: the complex control when it wears equipment, else the lite one.
local function Figure(key, x, complex)
    local owner = Engine.SceneObject("avatar " .. key)
    owner.transform.position = Engine.Vector3(x, 0, 0)
    owner.transform.eulerAngles = Engine.Vector3(0, 180 + x * 8, 0)
    local control = AvatarControl.Create(complex)
    control.objRoot = owner
    control:CreateMain("AvatarRes/Model/Model_" .. key .. ".mavo3d", complex and "" or nil, 0)
    return control
end

-- Swings for as long as the demo plays.
local function SwingForever(hero)
    local function swing()
        hero:CrossFade("Attack", function() hero:CrossFade("Stand", nil, 0.2, 0) end, 0.2, 0)
    end
    StartRoutine(function()
        local armed = true
        while not M.stopped do
            coroutine.yield(2)
            swing()
            coroutine.yield(2)
            armed = not armed
            hero:SetAvatarCellVisible(WEAPON, armed)
        end
    end)
end

function M.Start()
    M.stopped = false
    AddEquipment()
    Stage()
    local hero = Figure("hero", 0, true)
    local mage = Figure("mage", -1.8, false)
    local guard = Figure("guard", 1.8, false)
    hero:Play("Stand", nil, 0)
    mage:Play("Run", nil, 0)
    guard:Play("Stand", nil, 0)
    guard.avatarMaterial:SetColor(Engine.Color(1, 0.55, 0.55, 1))
    local loader = LoadUtil.LoaderTools.CreateLoader(TypeOf(LoadUtil.GameLoader))
    -- The sword loads on the wall clock: the demo may have ended by the time it is there.
    loader:Load(SWORD, function()
        if M.stopped then return end
        hero:SetAvatarCell(WEAPON, 301)
        SwingForever(hero)
    end)
    M.hero, M.mage, M.guard = hero, mage, guard
end

-- The figures go as a character's do at its end: each control lets go of its bodies, cells
-- and callbacks (the hero's swing holds the hero).
function M.Stop()
    M.stopped = true
    for _, control in ipairs({M.hero, M.mage, M.guard}) do control:Dispose() end
    M.hero, M.mage, M.guard = nil, nil, nil
end

return M
