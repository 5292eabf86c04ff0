-- The sample game. Base defines what the host calls; this file adds the game's own start.
require "Base"
require "startup.home"

local Stages = require "tour.stages"

--- Runs the demo of that name, the module "demos.<name>" (which returns { title, Start }), as
--- the home screen's menu plays it: the town entered first for a demo whose figures live in
--- it, the camera placed where they show. Once the demo has reached its picture it prints
--- "demo: <name> shown", or logs why not as an error; with the setting "demoShot" that picture
--- is saved to the file named and the game quits (0 when shown).
local function StartDemo(name)
    local found, demo = pcall(require, "demos." .. name)
    if not found or type(demo) ~= "table" or type(demo.Start) ~= "function" then
        Debugger.LogError("no demo \"" .. name .. "\": " .. tostring(demo))
        return
    end
    Debugger.Log("demo: " .. tostring(demo.title or name))
    local run = Stages.Begin(Stages.ForDemo(name))
    StartRoutine(function()
        while not Stages.Finished(run) do coroutine.yield() end
        -- Two frames more, so whatever the demo's last change brought is drawn.
        coroutine.yield()
        coroutine.yield()
        local shown, why = Stages.Check(run)
        if shown then
            io.stdout:write("demo: ", name, " shown\n")
            io.stdout:flush()
        else
            Debugger.LogError("demo " .. name .. " did not reach its picture: " .. tostring(why or "no reason given"))
        end
        local shot = Settings.GetString("demoShot", "")
        if shot ~= "" then
            Screenshot.Save(shot)
            coroutine.yield()
            Engine.Application.Quit(shown and 0 or 1)
        end
    end)
end

-- From "START_UP" on the scripts drive the game: the loading screen and its background go, and
-- the demo named by the setting "demo" starts, or the home screen when none is named. The
-- developer scenes chosen by "bootScene" show themselves: the skill preview's panel drives
-- its editor scene, and no home screen covers the widget showcase; the setting "tour" plays
-- the tour's stages one after another.
Base.OnNotice("START_UP", function()
    SendNotice("updateFinish")
    SendNotice("OPEN_LOADING_BG_PANEL", false)
    local demo = Settings.GetString("demo", "")
    if Settings.GetString("tour", "") ~= "" then
        require("tour.start").Run()
    elseif MainCityModule.isEditorMode then
        StartDemo("skill_preview")
    elseif Settings.GetString("bootScene", "Boot") ~= "Boot" then
        Debugger.Log("boot scene: " .. Settings.GetString("bootScene", ""))
    elseif demo ~= "" then
        StartDemo(demo)
    else
        OpenModule("HomeUI")
    end
end)
