-- The story: the cut-scene "Dawn meeting" (plot 9001) played once to its end and once
-- skipped by the player (and, when asked, a third time left playing). The story module of the map's scene plays it; the demo only asks
-- for it (entering a map first when none is entered), after loading the bundle of camera
-- clips that the plot samples.

require "story.screens"

local Demo = {title = "Story: a cut-scene to its end, then skipped"}

Demo.plotId = 9001
Demo.clipBundle = "StoryAni/StoryAni.mavo3d"
Demo.runs = {}

local function Ask(name, body)
    AppFacade.instance:SendNotification(name, body)
end

local function Playing()
    return CsInfoToLuaUtil.IsStoryRunning
end

local function LoadClips(done)
    local loader = LoadUtil.LoaderTools.CreateLoader(TypeOf(LoadUtil.GameLoader))
    loader:Load(Demo.clipBundle, done)
end

-- The story module opens with the map's scene. Outside a map the demo enters the town first
-- (its row joins the scripts' map table), and goes on once the module is there.
Demo.map = {id = 9201, row = {name = "Town", map_res = "scenes_town", scene_id = 10}}

local function StageOpen()
    return Engine.SceneObject.Find("StoryCityModule") ~= nil
end

local function EnterMap()
    if StageOpen() or Base == nil then return end
    Base.db.map = Base.db.map or {}
    Base.db.map[Demo.map.id] = Demo.map.row
    Ask("CHANHE_MAP_TO_MAP_ID", Demo.map.id)
    while not StageOpen() do coroutine.yield() end
    coroutine.yield(WaitForSeconds(0.5))
end

-- The spoken line is on its strip and both actors stand on the stage (the plot characters
-- live under the story module's "Things").
local function AtLine()
    local stage = Engine.SceneObject.Find("StoryCityModule")
    local things = stage ~= nil and stage.transform:Find("Things")
    return Playing() and MainView.ins:CheckUIIsShow("StoryMuBuDialogUI") and things and things.childCount >= 2
end

-- Set before the second play ends, `Demo.playOn` asks for a third play that is left running
-- for whoever watches it (and skips it when done); `Demo.AtLine()` says when its line shows.
Demo.playOn = false

-- The plot places the main camera about the camera rig, in the stage's coordinates: the rig
-- stands at the stage's origin while the plot plays.
local function RigToStage()
    local rig = CameraController and CameraController.ins
    if rig == nil or IsNull(rig) then return end
    rig:UpdateNeedMove(false)
    rig.transform.position = Engine.Vector3(0, 0, 0)
    rig.transform.eulerAngles = Engine.Vector3(0, 0, 0)
end

function Demo.Start(done)
    StartRoutine(function()
        EnterMap()
        RigToStage()
        local loaded = false
        LoadClips(function() loaded = true end)
        while not loaded do coroutine.yield() end

        Ask("STORY_START_STIRY_PLOT_GM", Demo.plotId)
        while Playing() do coroutine.yield() end
        Demo.runs[#Demo.runs + 1] = "to its end"
        coroutine.yield(WaitForSeconds(0.5))

        Ask("STORY_START_STIRY_PLOT_GM", Demo.plotId)
        coroutine.yield(WaitForSeconds(2))
        Ask("STORY_SKIP_CURR_STORY_TO_CS")
        while Playing() do coroutine.yield() end
        Demo.runs[#Demo.runs + 1] = "skipped"

        if Demo.playOn then
            coroutine.yield(WaitForSeconds(0.5))
            Ask("STORY_START_STIRY_PLOT_GM", Demo.plotId)
        end
        if done then done() end
    end)
end

function Demo.AtLine() return AtLine() end

return Demo
