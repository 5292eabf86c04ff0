-- The tour: plays stages one after another, reports each on standard output, saves a
-- screenshot of each as it ends, and quits with 0 when every stage passed, 1 otherwise.
-- Its lines, which the tour's driver reads:
--   tour: begin <name>
--   tour: shot <name> <file>
--   tour: pass <name> <game seconds> <wall seconds>   or   tour: FAIL <name>: <why>
--   tour: end <passed> of <count>
local Stages = require "tour.stages"

local Runner = {}

local function Say(line)
    io.stdout:write("tour: ", line, "\n")
    io.stdout:flush()
end

local function Frames(count)
    for _ = 1, count do coroutine.yield() end
end

-- The stages to play: `names` is a comma-separated list, or empty for every stage given.
local function Choose(stages, names)
    if names == nil or names == "" then return stages end
    local wanted, chosen = {}, {}
    for name in names:gmatch("[^,%s]+") do wanted[name] = true end
    for _, stage in ipairs(stages) do
        if wanted[stage.name] then chosen[#chosen + 1] = stage end
    end
    return chosen
end

local function Play(index, stage, shots)
    Say("begin " .. stage.name)
    local ok, run = pcall(Stages.Begin, stage)
    if not ok then return false, "it did not start: " .. tostring(run) end
    while not Stages.Finished(run) do coroutine.yield() end
    -- Two frames more, so whatever the stage's last change brought is drawn.
    Frames(2)
    local passed, why = Stages.Check(run)
    local file = string.format("%s/%02d-%s.png", shots, index, stage.name)
    Screenshot.Save(file)
    Frames(1)
    Say("shot " .. stage.name .. " " .. file)
    local elapsed = Stages.Elapsed(run)
    local ended, failure = pcall(Stages.End, run)
    Frames(2)
    if passed and not ended then return false, "it did not end cleanly: " .. tostring(failure) end
    return passed, why, elapsed
end

--- Plays `stages` (default: the online ones given, then every offline stage) and quits.
--- options: shots (folder of the screenshots), only (names to play), online (stages first).
function Runner.Run(options)
    local stages = {}
    for _, stage in ipairs(options.online or {}) do stages[#stages + 1] = stage end
    for _, stage in ipairs(Stages.list) do stages[#stages + 1] = stage end
    stages = Choose(stages, options.only)
    StartRoutine(function()
        local passed = 0
        for index, stage in ipairs(stages) do
            local clock = os.time()
            local ran, ok, why, elapsed = pcall(Play, index, stage, options.shots)
            if not ran then ok, why = false, ok end
            if ok then
                passed = passed + 1
                Say(string.format("pass %s %.1f %d", stage.name, elapsed or 0, os.time() - clock))
            else
                Say("FAIL " .. stage.name .. ": " .. tostring(why or "no reason given"))
            end
        end
        Say("end " .. passed .. " of " .. #stages)
        Engine.Application.Quit(passed == #stages and #stages > 0 and 0 or 1)
    end)
end

return Runner
