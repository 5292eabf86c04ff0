-- An animation plot on its own stage: plot 1001 of the animation blob ("the gate", see
-- Conf/AnimationPlot.textproto) drawn by "AniCamera" from the layer "Animation". The guard
-- strikes, Aria paces three times (a jump back taken twice), the camera shakes and the
-- UI hides; the plot then waits at a node until this script jumps on, and ends by itself.
local Engine = Engine

local demo = { title = "Animation plot" }

demo.plot = 1001
demo.waitingNode = 11
demo.nextNode = 12
-- The plot reaches its waiting node about 6.5 s in; the script lets it wait a little.
demo.jumpAfter = 8

local state = {}

local function Facade() return AppFacade.instance end

-- The host tells the scripts when the plot ends and when a plot character is tapped.
local function Listen()
    local previous = LuaFacade.fnNotification
    LuaFacade.fnNotification = function(name, body)
        if name == "ANIMATION_MODULE_STOP_ANIMATION_WITH_ID" then state.ended = tonumber(body) end
        if name == "ANIMATION_CHARACTER_CLICKED" then state.clicked = body end
        if previous then previous(name, body) end
    end
end

function demo.Start()
    state = { start = Engine.Time.realtimeSinceStartup }
    -- The stage as the module framework leaves it when the scripts open "AnimationModule".
    local view = Engine.SceneObject("AnimationModule")
    state.module = view:AddComponent(TypeOf(AnimationModule))
    state.module.moduleName = "AnimationModule"
    state.module:TriggerModuleAwake()
    Listen()
    Facade():SendNotification("ANIMATION_MODULE_START_ANIMATION_WITH_ID", demo.plot)
end

function demo.Update()
    if state.jumped or not state.start then return end
    if Engine.Time.realtimeSinceStartup - state.start >= demo.jumpAfter then
        state.jumped = true
        Facade():SendNotification("ANIMATION_MODULE_NODE_JUMP_BY_NODE_ID", { demo.nextNode })
    end
end

function demo.Jumped() return state.jumped == true end
function demo.Ended() return state.ended end
function demo.Module() return state.module end

return demo
