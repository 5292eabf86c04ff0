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
-- the demo named by the setting "demo" starts, or the home screen when none is named. The
-- developer scenes chosen by "bootScene" show themselves: the skill preview's panel drives
-- its editor scene, and no home screen covers the widget showcase.
Base.OnNotice("START_UP", function()
    SendNotice("updateFinish")
    SendNotice("OPEN_LOADING_BG_PANEL", false)
    local demo = Settings.GetString("demo", "")
    if MainCityModule.isEditorMode then
        StartDemo("skill_preview")
    elseif Settings.GetString("bootScene", "Boot") ~= "Boot" then
        Debugger.Log("boot scene: " .. Settings.GetString("bootScene", ""))
    elseif demo ~= "" then
        StartDemo(demo)
    else
        OpenModule("HomeUI")
    end
end)
