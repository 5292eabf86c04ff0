-- Battle moves: two teams on a small field trade the movement, bullet and camera skills. A
-- hero dashes to the front and leaps onto the enemy line, a foe answers with volleys of
-- straight bullets and an arced shot, a hero charges along an arc and steps back, another
-- strikes and hops, and the camera sweeps over the field and returns. The second round plays
-- at double speed and holds still for a moment while the bullets fly.
local M = { title = "Battle moves" }

local Vector3 = Engine.Vector3

M.heroes = { 201, 202 }
M.foes = { 301, 302 }
M.home = {
    [201] = Vector3(-4, 1, -2), [202] = Vector3(-4, 1, 2),
    [301] = Vector3(4, 1, -2), [302] = Vector3(4, 1, 2),
}
M.FIELD = 12

-- The casts of one round, in order: who, which record, at whom, where to, then a pause.
M.round = {
    { who = 201, play = 7101, at = 301, to = Vector3(-1, 1, -2), wait = 1.0 },
    { who = 201, play = 7102, at = 301, to = Vector3(2, 1, -2), wait = 1.8 },
    { who = 301, play = 7103, at = 201, targets = { 201, 202 }, wait = 2.2 },
    { who = 302, play = 7104, at = 202, wait = 1.2 },
    { who = 202, play = 7105, at = 302, wait = 1.4 },
    { who = 202, play = 7106, at = 302, to = Vector3(0, 1, 2), wait = 1.4 },
    { who = 201, play = 7107, at = 301, wait = 2.2 },
}

-- The field: a floor on the layer "Ground", baked into the navigation mesh.
function M.BuildField()
    local f = M.FIELD
    M.floor = Engine.SceneObject("Battle floor")
    M.floor.layer = Engine.LayerMask.NameToLayer("Ground")
    M.floor.transform.position = Vector3(0, -0.5, 0)
    M.floor:AddComponent(Engine.BoxCollider).size = Vector3(2 * f, 1, 2 * f)
    local points = { Vector3(-f, 0, -f), Vector3(f, 0, -f), Vector3(f, 0, f), Vector3(-f, 0, f) }
    return Engine.NavMesh.Bake(points, { 0, 1, 2, 0, 2, 3 })
end

function M.AddFighters()
    local facade = AppFacade.instance
    for _, id in ipairs(M.heroes) do facade:SendNotification("SC_ADD_PLAYER_TO_SCENE_FROM_LUA", M.Describe(id, 1)) end
    for _, id in ipairs(M.foes) do facade:SendNotification("SC_ADD_PLAYER_TO_SCENE_FROM_LUA", M.Describe(id, 2)) end
end

function M.Describe(id, camp)
    local info = CCharacterInfo_Fight()
    info.id = id
    info.type = 1
    info.slot = id
    info.camp = camp
    info.name = "fighter " .. id
    info.modelID = camp == 1 and "hero" or "guard"
    info.pos = M.home[id]
    info.angle = camp == 1 and 90 or 270
    return info
end

-- Hands one cast to its fighter as the game's scripts do.
function M.Cast(cast, speed)
    local fighter = SceneCharacterInfoToLua.GetCharacter(cast.who)
    if IsNull(fighter) then return nil end
    local target = SceneCharacterInfoToLua.GetCharacter(cast.at)
    local data = FightData()
    data.launchId = cast.who
    data.skillId = cast.play
    data.playID = cast.play
    data.sPosition = fighter.transform.position
    data.tPosition = IsNull(target) and data.sPosition or target.transform.position
    data.mPosition = cast.to or data.tPosition
    data.targetId = cast.at
    for _, id in ipairs(cast.targets or { cast.at }) do data:AddTarget(id, false) end
    data.actOutSpeed = speed
    fighter:UseSkill(data)
    return data
end

-- Holds every cast and bullet still for `seconds`, then lets them go on where they were.
function M.Hold(sequence, seconds)
    sequence:AppendCallback(function()
        GameSceneMgr.SetSkillPause(true, {})
        GameSceneMgr.SetBulletsPause(true, {})
    end)
    sequence:AppendInterval(seconds)
    sequence:AppendCallback(function()
        GameSceneMgr.SetSkillPause(false, {})
        GameSceneMgr.SetBulletsPause(false, {})
    end)
end

-- Plays the round's casts one after another at `speed`, holding still for `hold` seconds
-- just after the volley; `onEnd` runs after the last.
function M.PlayRound(speed, hold, onEnd)
    local sequence = Tweening.TweenManager.Sequence()
    for _, cast in ipairs(M.round) do
        sequence:AppendCallback(function() M.Cast(cast, speed) end)
        if hold and cast.play == 7103 then
            sequence:AppendInterval(0.3 / speed)
            M.Hold(sequence, hold)
        end
        sequence:AppendInterval(cast.wait / speed)
    end
    if onEnd then sequence:AppendCallback(onEnd) end
    return sequence
end

-- Everyone back home, facing the other side.
function M.Regroup()
    for id, home in pairs(M.home) do
        local fighter = SceneCharacterInfoToLua.GetCharacter(id)
        if not IsNull(fighter) then fighter:SetPosition(home) end
    end
end

function M.Start()
    M.BuildField()
    M.AddFighters()
    -- The sweep's return comes back to the pose the fight began from.
    GameSceneMgr.RecordCameraPosAngle(true)
    M.rounds = 0
    M.sequence = M.PlayRound(1, nil, function()
        M.rounds = 1
        M.Regroup()
        M.sequence = M.PlayRound(2, 0.8, function() M.rounds = 2 end)
    end)
end

return M
