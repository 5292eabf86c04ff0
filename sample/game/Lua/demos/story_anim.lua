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

-- The plot characters stand under the stage's "Things"; the places of the figures there.
local function Figures()
    local stage = Engine.SceneObject.Find("AnimationModule")
    local things = stage ~= nil and stage.transform:Find("Things")
    local places = {}
    if not things then return places end
    for i = 0, things.childCount - 1 do
        local child = things:GetChild(i)
        places[child] = child.localPosition
    end
    return places
end

-- Watches the figures once a frame: `state.moving` holds while two of them stand on the
-- stage and one of them moved since the frame before.
local function WatchFigures()
    local last = {}
    while true do
        local places, count, moved = Figures(), 0, false
        for figure, place in pairs(places) do
            count = count + 1
            if last[figure] ~= nil and (place - last[figure]).magnitude > 1e-4 then moved = true end
        end
        state.moving = count >= 2 and moved
        last = places
        coroutine.yield()
    end
end

-- Set before the plot ends, `demo.playOn` asks for a second play that is left running for
-- whoever watches it (and quits it when done); `demo.Moving()` says when its figures move.
demo.playOn = false

function demo.Start(done)
    state = {}
    Listen()
    OpenModule("AnimationModule")
    StartRoutine(WatchFigures)
    StartRoutine(function()
        while not StageOpen() do coroutine.yield() end
        state.opened = true
        Ask("ANIMATION_MODULE_START_ANIMATION_WITH_ID", demo.plot)
        coroutine.yield(WaitForSeconds(demo.jumpAfter))
        state.jumped = true
        Ask("ANIMATION_MODULE_NODE_JUMP_BY_NODE_ID", { demo.nextNode })
        while not state.ended do coroutine.yield() end
        if demo.playOn then Ask("ANIMATION_MODULE_START_ANIMATION_WITH_ID", demo.plot) end
        if done then done() end
    end)
end

function demo.Jumped() return state.jumped == true end
function demo.Ended() return state.ended end
function demo.Moving() return state.moving == true end

return demo
