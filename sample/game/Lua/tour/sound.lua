-- Sound: the town's music on the scene channel and a hit on the effect channel, both loaded
-- by name from their bundles; the hit's player tells when it has played out.
local M = { title = "Sound" }

M.music = "Sound/BGM/bgm_city.mavo3d"
M.hit = "Sound/Effect/skill_hit.mavo3d"

function M.Start()
    M.ended = false
    local sound = SoundManager.ins
    sound:PlaySceneBGM(M.music)
    M.player = sound:PlaySound(M.hit, function() M.ended = true end)
end

function M.Check()
    local sound = SoundManager.ins
    if not sound.SceneSource2D.isPlaying then return false, "the music is not playing" end
    if IsNull(M.player) then return false, "the hit got no player" end
    if not M.ended then return false, "the hit never played out" end
    return true
end

function M.Stop()
    SoundManager.ins:ClearBGM()
end

return M
