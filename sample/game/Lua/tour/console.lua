-- The debug console: a scene object carrying it shows its window over the game, listing the
-- log lines that arrive while it lives.
local M = { title = "The debug console" }

function M.Start()
    M.root = Engine.SceneObject("DebugConsole")
    M.console = M.root:AddComponent(TypeOf(ConsoleDebuger))
    -- The console starts hidden; two frames on it is shown as its key would show it, and
    -- lists the lines logged from then on.
    StartRoutine(function()
        coroutine.yield()
        coroutine.yield()
        if IsNull(M.console) then return end
        M.console.AllowDebugging = true
        Debugger.Log("the console lists this line")
        Debugger.LogWarning("and this warning")
    end)
end

function M.Check()
    -- The console removes itself at its start in a debug build; here it must stay and show.
    if IsNull(M.console) then return false, "the console removed itself" end
    if not M.console.AllowDebugging then return false, "the console is hidden" end
    return true
end

return M
