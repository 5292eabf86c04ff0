-- The pin puzzle over the game: pull the water pin first so the water turns the lava in the
-- pool into stone, then the key pin lets the hero walk over the stone to the chest. The other
-- way round the hero walks into the lava. Either way the level starts again after a pause.
-- Pins are pulled with a click (or a touch) on them.
local demo = { title = "Pin puzzle", results = {} }

local REPLAY_AFTER = 2.5

local function Logic() return MiniGameLogic.ins.logic end

local function OnFinish(won)
    demo.results[#demo.results + 1] = won
    print(won and "puzzle: the hero reached the chest" or "puzzle: the hero fell into the lava")
    -- The level starts again after a pause, on a one-shot timer of the puzzle's own.
    local timer = Engine.SceneObject("PuzzleReplay"):AddComponent("PZ_Timer")
    timer:start(REPLAY_AFTER, function(t)
        Engine.Destroy(t.sceneObject)
        Logic():ResetStageMain()
    end)
end

-- Pulls a pin by name, as a click on it would.
function demo.Pull(name)
    local pin = Engine.SceneObject.Find(name)
    if pin then pin:GetComponent("PZ_Pin"):OnMouseDown() end
end

function demo.Start()
    demo.results = {}
    MiniGameLogic.ins:PreLoad()
    Logic():ShowStageMain(1, OnFinish)
    return demo
end

function demo.Stop()
    Logic():HideStage()
end

return demo
