-- Two teams fight: every skill of the sample's skill table is cast in turn (the records
-- under Battle/, whichever folder added them), the sides taking turns, each cast aimed at
-- the whole other side with hit-point changes the script decides. The first round plays at
-- the normal fight speed; the second at double speed, with its second cast held for half a
-- second by a pause of the caster.
local M = { title = "Battle" }

local Vector3 = Engine.Vector3

M.teams = { { 11, 12, 13 }, { 21, 22, 23 } }
M.rounds = { 1, 2 }   -- the fight speed of each round
-- What happened, in order: "cast:<fighter>:<skill>", "hit:<target>:<change>",
-- "end:<fighter>", "stop:<fighter>", "round:<n>", "done".
M.log = {}

local END = "FIGHT_SKILL_PLAY_END_NOTIFY"
local STOP = "FIGHT_SKILL_PLAY_STOP_NOTIFY"
local HIT = "FIGHT_HIT_EFFECT_DELAY_DO_TO_LUA"

local function Log(line) M.log[#M.log + 1] = line end

local function Fighter(id) return SceneCharacterInfoToLua.GetFightCharacter(id) end

-- The ground both teams stand on.
function M.BuildArena()
    if M.floor then return end
    M.floor = Engine.SceneObject("BattleFloor")
    M.floor.layer = Engine.LayerMask.NameToLayer("Ground")
    M.floor.transform.position = Vector3(0, -0.5, 0)
    M.floor:AddComponent(Engine.BoxCollider).size = Vector3(30, 1, 30)
end

-- Side 1 (camp 1, the player's) on the left facing right, side 2 on the right facing left.
function M.AddTeams()
    for side, ids in ipairs(M.teams) do
        for i, id in ipairs(ids) do
            local info = CCharacterInfo_Fight()
            info.id = id
            info.type = 1
            info.slot = id
            info.camp = side
            info.name = "fighter " .. id
            -- Each side wears its own figure, so the teams tell apart.
            info.modelID = side == 1 and "hero" or "guard"
            info.pos = Vector3(side == 1 and -4 or 4, 0, (i - 2) * 2.5)
            info.angle = side == 1 and 90 or 270
            info.moveSpeed = 4
            AppFacade.instance:SendNotification("SC_ADD_PLAYER_TO_SCENE_FROM_LUA", info)
        end
    end
end

-- Every skill the table lists, in id order.
function M.Skills()
    local ids, list = SkillActTable.Ids(), {}
    for i = 0, ids.Count - 1 do list[#list + 1] = ids:get_Item(i) end
    return list
end

-- One cast: the next skill, by the next fighter of the side whose turn it is, at every
-- fighter of the other side.
function M.CastNext()
    M.index = M.index + 1
    local skill = M.skills[M.index]
    if not skill then return M.NextRound() end
    local side = (M.index - 1) % 2 + 1
    local casterId = M.teams[side][(M.index - 1) % #M.teams[side] + 1]
    local caster, enemies = Fighter(casterId), M.teams[3 - side]
    local aim = Fighter(enemies[1]).transform.position
    local data = FightData()
    data.launchId = casterId
    data.skillUId = M.index
    data.skillId = skill
    data.playID = skill
    data.sPosition = caster.transform.position
    data.tPosition = aim
    data.mPosition = aim
    data.targetId = enemies[1]
    data.showHitEffect = true
    for i, id in ipairs(enemies) do
        data:AddTarget(id, false)
        data:AddHitInfoList(id, -(100 * i + M.index), 1, 0, false)
    end
    M.caster = casterId
    Log("cast:" .. casterId .. ":" .. skill)
    caster:UseSkill(data)
    -- The second cast of a fast round waits half a second where it is, then plays on.
    if M.rounds[M.round] > 1 and M.index == 2 and M.caster == casterId then caster:SetPauseTime(0.5) end
end

function M.NextRound()
    M.round = M.round + 1
    local speed = M.rounds[M.round]
    if not speed then
        GameSceneMgr.FightSpeed = 1
        M.done = true
        Log("done")
        return
    end
    GameSceneMgr.FightSpeed = speed
    Log("round:" .. M.round)
    M.index = 0
    M.CastNext()
end

function M.OnNotice(name, body)
    if name == HIT then
        Log("hit:" .. body.targetId .. ":" .. body.changeHp)
    elseif name == STOP then
        Log("stop:" .. tostring(body))
    elseif name == END then
        Log("end:" .. tostring(body))
        -- The next cast starts at once: the ended cast's timeline is already clear.
        if body == M.caster and not M.done then M.CastNext() end
    end
end

function M.Start()
    M.BuildArena()
    M.AddTeams()
    -- The camera returns of the casts come back to the pose the fight began from.
    GameSceneMgr.RecordCameraPosAngle(true)
    if not M.listening then
        M.listening = true
        if Base and Base.OnNotice then
            for _, name in ipairs({ END, STOP, HIT }) do
                Base.OnNotice(name, function(body) M.OnNotice(name, body) end)
            end
        else
            -- Without the base scripts: the one notice callback, the demo first.
            local previous = LuaFacade.fnNotification
            LuaFacade.fnNotification = function(name, body)
                M.OnNotice(name, body)
                if previous then previous(name, body) end
            end
        end
    end
    M.log = {}
    M.skills = M.Skills()
    M.round = 0
    M.done = false
    M.NextRound()
end

return M
