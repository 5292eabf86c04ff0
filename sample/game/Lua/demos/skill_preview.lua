-- The skill preview: the editor scene "SkillPreview" (boot scene setting `bootScene`) places
-- a line-up of fighters in the town and its panel plays the sample's skills on them. The
-- panel decides the casts; the scripts only hold the tables it reads.
local M = { title = "Skill preview" }

M.map = { id = 9201, row = { name = "Town", map_res = "scenes_town", scene_id = 10 } }

-- The script-held rows the panel reads: play id and camera pause of each skill (the second
-- entries are the easy variant), and the buffs a hit shows.
M.skill = {
    [1001] = { play_id_own = { 7201, 1001 }, pause_time = { 0.5, 0 }, to_foe_buff = { 0, 501 } },
    [1002] = { play_id_own = { 1002 }, pause_time = { 0 }, to_owner_buff = { 502 } },
    [1003] = { play_id_own = { 1003 }, pause_time = { 0.3 } },
}
M.buff = {
    [501] = { add_effect_ids = { 0, -1, 9201, 9001 } },
    [502] = { add_effect_ids = { 9201 } },
}

-- The line-ups of the line-up buttons, shaped like the panel's records: the own fighter
-- 10000 and its foes, by hero template.
local function Role(id, card, x, z) return { roleId = id, cardId = card, position = Engine.Vector3(x, 0, z) } end
M.lineUps = {
    { selfInfo = Role(10000, 9201, -2.2, 0), targetInfoList = { Role(10001, 9202, 2.2, -2.5), Role(10002, 9202, 2.2, 0), Role(10003, 9202, 2.2, 2.5) } },
    { selfInfo = Role(10000, 9202, -3, 0), targetInfoList = { Role(10001, 9201, 3, 0) } },
}

-- The panel shows its first line-up 3 s after its scene starts. The scripts hand it the
-- line-ups at the start-up and the map is entered after that, both of which can come later
-- (a slow machine, or frames stepped faster than the clock): then the first line-up is shown
-- once the panel's own turn has passed and the map is there.
M.panelDelay = 3

local function MapEntered()
    local host = MainCityModule.instance
    return host ~= nil and not IsNull(host) and host.sceneLogic ~= nil and not IsNull(host.sceneLogic)
end

local function ShowFirstLineUpWhenReady(control)
    local done = false
    table.insert(GameHeartbeat.updates, function()
        if done or IsNull(control) then return end
        if control.CurArmyIndex ~= 0 then done = true return end
        if Engine.Time.time < M.panelDelay or not MapEntered() then return end
        done = true
        control:OnBtnArmyClick(Engine.SceneObject.Find("btnArmy1"))
    end)
end

function M.Start()
    Base.db.skill = M.skill
    Base.db.buff = M.buff
    Base.db.map = Base.db.map or {}
    Base.db.map[M.map.id] = M.map.row
    local panel = Engine.SceneObject.Find("SkillPreview")
    if not panel then
        -- The panel and its line-ups live in the editor scene, which is a boot scene of its own.
        require("tour.stages").Caption(M, { "[b]Skill preview[/b]", "the preview is a boot scene of its own:",
            "./dev run --set bootScene=SkillPreview" })
        M.root = M.caption
        Debugger.LogWarning("the skill preview runs in its own boot scene: --set bootScene=SkillPreview")
    else
        -- Lists are the inspector's part: the scene file holds the panel's plain values.
        local control = panel:GetComponent(TypeOf(SkillControlUI))
        control.armyInfoList = M.lineUps
        control.skillIds = { 1001, 1002, 1003 }
        ShowFirstLineUpWhenReady(control)
    end
end

return M
