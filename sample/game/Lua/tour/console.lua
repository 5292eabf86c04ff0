-- The debug console: a scene object carrying it shows its window over the game, listing the
-- log lines that arrive while it lives, one of each kind.
local M = { title = "The debug console" }

-- The error line it shows; the tour's driver knows it for the one it is.
M.errorLine = "the console lists this error"

function M.Start()
    -- Information and warnings reach the log's listeners only while they are let through.
    CsInfoToLuaUtil.ChangeFilterLogType(3)
    M.root = Engine.SceneObject("DebugConsole")
    M.console = M.root:AddComponent(TypeOf(ConsoleDebuger))
    -- Open as its frame-rate button opens it: as wide as the screen and 450 high, here a
    -- little below the top so that nothing of the screen's edge covers it.
    M.console._expansion = true
    M.console._windowRect = Engine.Rect(0, 160, Engine.Screen.width, 450)
    -- The console starts hidden; two frames on it is shown as its key would show it, and
    -- lists the lines logged from then on.
    StartRoutine(function()
        coroutine.yield()
        coroutine.yield()
        if IsNull(M.console) then return end
        M.console.AllowDebugging = true
        Debugger.Log("the console lists this line")
        Debugger.LogWarning("and this warning")
        Debugger.LogError(M.errorLine)
    end)
end

function M.Stop()
    CsInfoToLuaUtil.ChangeFilterLogType(0)
end

function M.Check()
    -- The console removes itself at its start in a debug build; here it must stay and show.
    if IsNull(M.console) then return false, "the console removed itself" end
    if not M.console.AllowDebugging then return false, "the console is hidden" end
    return true
end

return M
