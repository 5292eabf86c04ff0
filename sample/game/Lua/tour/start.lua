-- Starts the tour from the settings the tour's driver passes:
--   tour        the folder the screenshots go to
--   tourStages  a comma-separated list of the stages to play (all when empty)
--   tourServer  the game server's address; with it the online stages play first
local Runner = require "tour.runner"

local M = {}

function M.Run()
    local online = nil
    local server = Settings.GetString("tourServer", "")
    if server ~= "" then online = require("tour.online").Stages(server) end
    Runner.Run({
        shots = Settings.GetString("tour", ""),
        only = Settings.GetString("tourStages", ""),
        online = online,
    })
end

return M
