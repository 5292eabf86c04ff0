-- The fight's presentation: two teams face each other; a strike splits its damage into timed
-- hits with floating numbers and leaves afterimages, a stun holds a fighter, the curtain
-- falls, a skill video holds the cast, and a flier joins for a moment. Numbers are shown at
-- the normal speed and at double speed, and frozen and resumed across a pause.
local M = { title = "Battle presentation" }

local Vector3 = Engine.Vector3

M.heroes = { 201, 202 }
M.enemies = { 211, 212 }
M.stunBuff = 30000001  -- the kind (millions digits) 30 is a stun

local function Fighter(id) return SceneCharacterInfoToLua.GetFightCharacter(id) end

local function Describe(id, camp, pos, angle)
    local info = CCharacterInfo_Fight()
    info.id = id
    info.type = 1
    info.slot = id
    info.camp = camp
    info.name = (camp == 1 and "hero " or "enemy ") .. id
    info.modelID = camp == 1 and "hero" or "guard"
    info.pos = pos
    info.angle = angle
    info.moveSpeed = 4
    info.hp, info.maxHp = 1000, 1000
    return info
end

function M.BuildTeams()
    if IsNull(Engine.SceneObject.Find("ShowFloor")) then
        local floor = Engine.SceneObject("ShowFloor")
        floor.layer = Engine.LayerMask.NameToLayer("Ground")
        floor.transform.position = Vector3(0, -0.5, 0)
        floor:AddComponent(Engine.BoxCollider).size = Vector3(30, 1, 30)
    end
    local facade = AppFacade.instance
    for i, id in ipairs(M.heroes) do
        facade:SendNotification("SC_ADD_PLAYER_TO_SCENE_FROM_LUA", Describe(id, 1, Vector3(-3, 0, (i - 1.5) * 3), 90))
    end
    for i, id in ipairs(M.enemies) do
        facade:SendNotification("SC_ADD_PLAYER_TO_SCENE_FROM_LUA", Describe(id, 2, Vector3(3, 0, (i - 1.5) * 3), 270))
    end
end

-- One cast of `playID` by `launcher` on `target`, with the server's change split by the record.
function M.Cast(launcher, target, playID, change, hurtType)
    local caster, victim = Fighter(launcher), Fighter(target)
    if IsNull(caster) or IsNull(victim) then return nil end
    local data = FightData()
    data.launchId = launcher
    data.skillId = playID
    data.playID = playID
    data.sPosition = caster.transform.position
    data.lookEuler = caster.transform.eulerAngles
    data.targetId = target
    data.tPosition = victim.transform.position
    data.mPosition = caster.transform.position
    data:AddTarget(target, false)
    if change then data:AddHitInfoList(target, change, hurtType or HURT_TYPE.HURT_TYPE_NORMAL, 0, false) end
    caster.skillControl:NetUseSkill(data)
    return data
end

-- Split hits with numbers at the fight speed given (1 normal, 2 double).
function M.Strike(speed)
    GameSceneMgr.FightSpeed = speed or 1
    M.Cast(M.heroes[1], M.enemies[1], 7201, -900)
    M.Cast(M.enemies[2], M.heroes[2], 7201, -450, HURT_TYPE.HURT_TYPE_BAO_JI)
end

-- Numbers freeze with the fight and resume with it.
function M.Pause() GameSceneMgr.SetDamageTipPause(true, nil) end
function M.Resume() GameSceneMgr.SetDamageTipPause(false, nil) end

function M.Stun(id)
    local fighter = Fighter(id or M.enemies[1])
    if IsNull(fighter) then return nil end
    local control = fighter.sceneObject:GetComponent(TypeOf(BuffImpactControl))
    control:Impact(M.stunBuff, true)
    return control
end

function M.Curtain() return M.Cast(M.heroes[1], M.enemies[1], 7202) end
function M.Video() return M.Cast(M.heroes[2], M.enemies[2], 7203, -300) end
function M.Flier() return M.Cast(M.heroes[1], M.enemies[2], 7204) end

function M.Start()
    M.BuildTeams()
    M.Strike(1)
    M.Stun()
end

return M
