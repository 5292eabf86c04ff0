-- The story: the cut-scene "Dawn meeting" (plot 9001) played once to its end and once
-- skipped by the player. The story module of the map's scene plays it; the demo only asks
-- for it, after loading the bundle of camera clips that the plot samples.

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

function Demo.Start(done)
    LoadClips(function()
        StartRoutine(function()
            Ask("STORY_START_STIRY_PLOT_GM", Demo.plotId)
            while Playing() do coroutine.yield() end
            Demo.runs[#Demo.runs + 1] = "to its end"
            coroutine.yield(WaitForSeconds(0.5))

            Ask("STORY_START_STIRY_PLOT_GM", Demo.plotId)
            coroutine.yield(WaitForSeconds(2))
            Ask("STORY_SKIP_CURR_STORY_TO_CS")
            while Playing() do coroutine.yield() end
            Demo.runs[#Demo.runs + 1] = "skipped"
            if done then done() end
        end)
    end)
end

return Demo
