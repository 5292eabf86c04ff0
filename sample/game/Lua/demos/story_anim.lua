-- An animation plot on its own stage: plot 1001 of the animation blob ("the gate", see
-- Conf/AnimationPlot.textproto) drawn by "AniCamera" from the layer "Animation". The guard
-- strikes, Aria paces three times (a jump back taken twice), the camera shakes and the UI
-- hides; the plot then waits at a node until this script jumps on, and ends by itself.
local Engine = Engine

local demo = { title = "Animation plot: a wait, a jump and a loop" }

demo.plot = 1001
demo.nextNode = 12
-- The plot reaches its waiting node about 6.5 s in; the script lets it wait a little.
demo.jumpAfter = 8

local state = {}

local function Ask(name, body) AppFacade.instance:SendNotification(name, body) end

-- The host tells the scripts when the plot ends and when a plot character is tapped.
local function OnNotice(name, body)
    if name == "ANIMATION_MODULE_STOP_ANIMATION_WITH_ID" then state.ended = tonumber(body) end
    if name == "ANIMATION_CHARACTER_CLICKED" then state.clicked = body end
end

local function Listen()
    if Base and Base.OnNotice then
        Base.OnNotice("ANIMATION_MODULE_STOP_ANIMATION_WITH_ID", function(body)
            OnNotice("ANIMATION_MODULE_STOP_ANIMATION_WITH_ID", body)
        end)
        Base.OnNotice("ANIMATION_CHARACTER_CLICKED", function(body) OnNotice("ANIMATION_CHARACTER_CLICKED", body) end)
        return
    end
    local previous = LuaFacade.fnNotification
    LuaFacade.fnNotification = function(name, body)
        OnNotice(name, body)
        if previous then previous(name, body) end
    end
end

-- The stage is a module of the module table; the framework loads its clip bundle, makes it
-- and shows it under "SceneView".
local function StageOpen()
    local view = Engine.SceneObject.Find("AnimationModule")
    return view ~= nil and not IsNull(view)
end

function demo.Start(done)
    state = {}
    Listen()
    OpenModule("AnimationModule")
    StartRoutine(function()
        while not StageOpen() do coroutine.yield() end
        state.opened = true
        Ask("ANIMATION_MODULE_START_ANIMATION_WITH_ID", demo.plot)
        coroutine.yield(WaitForSeconds(demo.jumpAfter))
        state.jumped = true
        Ask("ANIMATION_MODULE_NODE_JUMP_BY_NODE_ID", { demo.nextNode })
        while not state.ended do coroutine.yield() end
        if done then done() end
    end)
end

function demo.Jumped() return state.jumped == true end
function demo.Ended() return state.ended end

return demo
