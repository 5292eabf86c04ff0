-- Effects on characters: on the characters demo's arena, one fighter carries a looping
-- effect on its head bone, another is struck twice so that a hit flash runs between the two
-- hits, then dies: its body is cleared from the map and its effects go back to their pool.
local Characters = require "demos.characters"

local M = { title = "Effects" }

M.bearerId = 102
M.victimId = 103
M.attackerId = 101
M.auraKey = "effects/fx_aura"
M.flashEffectId = 9001
M.auraStatus = 1

local function Fighter(id) return SceneCharacterInfoToLua.GetFightCharacter(id) end

-- A looping effect held by a status id, attached to the head bone.
function M.CarryAura()
    local bearer = Fighter(M.bearerId)
    if IsNull(bearer) then return nil end
    local bind = BindInfo.Create()
    bind.boneName = "__HeadBone"
    M.aura = EffectManager.ins:AddEffectToRole(M.auraKey, bearer, bind, M.auraStatus, true, 0)
    return M.aura
end

-- Two hits of one attacker: the first records the point, the second draws the flash.
function M.StrikeTwice()
    local victim = Fighter(M.victimId)
    if IsNull(victim) then return false end
    local at = victim.transform.position
    local zero = Engine.Vector3(0, 0, 0)
    HitFlashEffectUtil.hitFlash(M.attackerId, at, 0, M.flashEffectId, zero, victim)
    HitFlashEffectUtil.hitFlash(M.attackerId, at + Engine.Vector3(0, 0, 3), 0, M.flashEffectId, zero, victim)
    return true
end

-- The victim dies; its dead-body clean-up removes it once the death animation is over.
function M.Kill()
    local victim = Fighter(M.victimId)
    if IsNull(victim) then return false end
    victim:Dead()
    return victim.isDead
end

function M.Start()
    Characters.Start()
    M.CarryAura()
    M.StrikeTwice()
    M.Kill()
end

return M
