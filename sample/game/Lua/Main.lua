-- The sample game. Base defines what the host calls; this file adds the game's own start.
require "Base"
require "startup.home"

--- Runs the demo of that name: the module "demos.<name>", which returns { title, Start }.
local function StartDemo(name)
    local found, demo = pcall(require, "demos." .. name)
    if not found or type(demo) ~= "table" or type(demo.Start) ~= "function" then
        Debugger.LogError("no demo \"" .. name .. "\": " .. tostring(demo))
        return
    end
    Debugger.Log("demo: " .. tostring(demo.title or name))
    demo.Start()
end

-- From "START_UP" on the scripts drive the game: the loading screen and its background go, and
-- the demo named by the setting "demo" starts, or the home screen when none is named.
Base.OnNotice("START_UP", function()
    -- The boot scene's camera draws every map: a map's scene brings none of its own.
    local camera = GameVars.mainCamera
    if camera ~= nil and not IsNull(camera) then Engine.DontDestroyOnLoad(camera.sceneObject) end
    SendNotice("updateFinish")
    SendNotice("OPEN_LOADING_BG_PANEL", false)
    local demo = Settings.GetString("demo", "")
    if Settings.GetString("tour", "") ~= "" then
        require("tour.start").Run()
    elseif demo ~= "" then
        StartDemo(demo)
    else
        OpenModule("HomeUI")
    end
end)
