-- The offline stages of the sample: each starts one demo, plays it for a while and says
-- whether it did what it shows. The home screen's menu offers them, the tour plays them in
-- this order, and anything that wants to play them again and again (a soak) uses the same
-- four calls from a routine:
--
--   local run = Stages.Begin(stage)          -- hides the home screen, starts the demo
--   while not Stages.Finished(run) do coroutine.yield() end
--   local ok, why = Stages.Check(run)        -- true, or false and the reason
--   Stages.End(run)                          -- removes what the demo made
--
-- A stage is { name, title, demo | module, seconds, done?, limit?, network?, map?, view?,
-- start?, check, stop? }. It plays for `seconds` and, when it has `done(demo, run)`, on until
-- that holds, but never past `limit` seconds (90 unless given) of the game's unscaled time, or
-- of the wall clock for a stage that waits on the `network`. `check(demo, run)` judges it. A
-- stage with `map` enters the sample's town first when no map is entered, since its
-- characters live in the scene host; `view` puts the main camera where they can be seen. A
-- stage with neither plays with the scenery of the map entered last hidden.
local Engine = Engine
local V3 = Engine.Vector3

local Stages = {}

local function Shown(module)
    return MainView.ins:CheckUIIsShow(module)
end

local function Fighter(id) return SceneCharacterInfoToLua.GetFightCharacter(id) end

local function Count(list) return list and #list or 0 end

-- Lines of text over the screen, for stages whose work has no picture of its own.
function Stages.Caption(run, lines)
    local panel = Engine.SceneObject("StageCaption")
    panel.layer = GameVars.uiRoot.sceneObject.layer
    panel.transform:SetParent(GameVars.uiRoot.sceneObject.transform, false)
    panel:AddComponent(TypeOf(UIPanel)).depth = 940
    local font = Engine.Resources.Load("Fonts/Main")
    for i, text in ipairs(lines) do
        local row = Engine.SceneObject("line" .. i)
        row.layer = panel.layer
        row.transform:SetParent(panel.transform, false)
        row.transform.localPosition = V3(0, 420 - i * 56, 0)
        local label = row:AddComponent(TypeOf(UILabel))
        label.font = font
        label.fontSize = 26
        label.width, label.height = 680, 48
        label.depth = 2
        -- Outlined, so that the text reads over whatever the scene shows behind it.
        label.effectStyle = UILabel.Effect.Outline
        label.effectColor = Engine.Color(0, 0, 0, 1)
        label.text = text
    end
    run.caption = panel
end

-- Views of the characters' arena (fighters within ten units of its centre), close enough that
-- the figures fill the upright picture: the walk from the south, with the wall running away
-- from the eye and the walker crossing in front of its end; a fight from behind the first side,
-- high enough that the far side shows over the near one's heads; the aura's bearer up close.
local ARENA = { position = V3(0, 12, -16.5), euler = V3(36, 0, 0) }
local FIGHT = { position = V3(-13, 6, 0), euler = V3(22, 90, 0) }
local BEARER = { position = V3(-5, 4, -1.5), euler = V3(20, 0, 0) }

Stages.list = {
    {
        name = "windows", title = "Windows", seconds = 1.5,
        -- The home screen's own pop-up, opened as its button does.
        done = function() return Shown("NoticeWin") end,
        start = function(run)
            OpenModule("HomeUI")
            OpenModule("NoticeWin", "opened by the tour", true)
        end,
        check = function()
            local notice = require("startup.home").Notice
            if not Shown("NoticeWin") then return false, "the notice window is not shown" end
            if notice.data ~= "opened by the tour" then return false, "the window got " .. tostring(notice.data) end
            return true
        end,
        stop = function()
            CloseModule("NoticeWin")
            CloseModule("HomeUI")
        end,
    },
    {
        name = "controls", title = "Tree, tabs and pages", demo = "ui_controls", seconds = 1.5,
        done = function(demo) return demo.ready end,
        check = function(demo)
            if not demo.ready then return false, "the controls' bundle never loaded" end
            return true
        end,
    },
    {
        name = "lists", title = "Lists of a thousand rows", demo = "ui_lists", seconds = 2,
        check = function(demo)
            local state = demo.state
            if state.shown ~= "lists" or IsNull(state.column) then return false, "the list screen is not up" end
            if IsNull(state.grid) then return false, "the grid is not up" end
            return true
        end,
    },
    {
        name = "map", title = "Maps and the scene host", demo = "scenes", seconds = 1,
        view = { position = V3(6, 7, -8), euler = V3(28, -12, 0) },
        start = function(run, demo)
            Stages.Caption(run, { "[b]Maps[/b]", "town, town at dusk (a soft change), then the field" })
        end,
        -- The last map is entered before its loading screen has gone: the picture is taken
        -- a second after that, once the camera has come to the map's point.
        done = function(demo, run)
            if Count(demo.entered) < #demo.order or Engine.SceneObject.Find("LoadingUI") ~= nil then return false end
            run.mapShown = run.mapShown or Engine.Time.time
            return Engine.Time.time - run.mapShown >= 1
        end,
        check = function(demo)
            if Count(demo.entered) < #demo.order then
                return false, "entered " .. Count(demo.entered) .. " of " .. #demo.order .. " maps"
            end
            return true
        end,
    },
    {
        -- The picture is taken as the walker rounds the end of the wall.
        name = "walk", title = "A walk round a wall", demo = "characters", seconds = 1.6, map = true, view = ARENA,
        check = function(demo, run)
            local walker = Fighter(demo.walkerId)
            if IsNull(walker) then return false, "the walker is not in the scene" end
            local moved = (walker.transform.position - demo.from).magnitude
            if moved < 2 then return false, string.format("the walker moved only %.2f", moved) end
            return true
        end,
    },
    {
        name = "avatar", title = "Avatars and equipment", demo = "avatar", seconds = 3,
        check = function(demo)
            if demo.hero == nil or IsNull(demo.hero.objRoot) then return false, "no hero" end
            return true
        end,
    },
    {
        name = "effects", title = "Effects on characters", demo = "effects", seconds = 3, map = true, view = BEARER,
        check = function(demo)
            if demo.aura == nil then return false, "the aura did not start" end
            return true
        end,
    },
    {
        name = "battle", title = "Battle", demo = "battle", seconds = 1, map = true, view = FIGHT,
        done = function(demo) return demo.done end,
        check = function(demo)
            if not demo.done then return false, "the fight did not end: " .. table.concat(demo.log, " ", math.max(1, #demo.log - 3)) end
            local hits = 0
            for _, line in ipairs(demo.log) do if line:find("^hit:") then hits = hits + 1 end end
            if hits == 0 then return false, "no hit was reported" end
            return true
        end,
    },
    {
        name = "battle_moves", title = "Battle moves and bullets", demo = "battle_moves", seconds = 1, map = true, view = FIGHT,
        done = function(demo) return demo.rounds == 2 end,
        check = function(demo)
            if demo.rounds ~= 2 then return false, "played " .. tostring(demo.rounds) .. " of 2 rounds" end
            return true
        end,
    },
    {
        name = "battle_show", title = "Battle presentation", demo = "battle_show", seconds = 4, map = true, view = FIGHT,
        -- A last strike, pictured while its first numbers rise (its hits land from 0.2 s on).
        done = function(demo, run)
            if run.lastStrike == nil then
                run.lastStrike = Engine.Time.time
                demo.Strike(1)
            end
            return Engine.Time.time - run.lastStrike >= 0.45
        end,
        check = function(demo)
            if IsNull(Fighter(demo.heroes[1])) then return false, "the heroes are not in the scene" end
            local panel = Engine.SceneObject.Find("UIHurtPanel")
            if IsNull(panel) or panel.transform.childCount == 0 then return false, "no damage number was shown" end
            return true
        end,
    },
    {
        name = "cutscene", title = "A cut-scene, skipped", demo = "story", seconds = 1, map = true,
        -- After a play to its end and a skipped one, a third play is shown at its spoken line.
        start = function(run, demo) demo.playOn = true end,
        -- A plot still playing is skipped, so that its characters leave with it.
        stop = function()
            if CsInfoToLuaUtil.IsStoryRunning then AppFacade.instance:SendNotification("STORY_SKIP_CURR_STORY_TO_CS") end
        end,
        done = function(demo) return Count(demo.runs) >= 2 and demo.AtLine() end,
        check = function(demo)
            if Count(demo.runs) < 2 then return false, "the plot ran " .. Count(demo.runs) .. " of 2 times" end
            if not demo.AtLine() then return false, "the third play is not at its spoken line" end
            return true
        end,
    },
    {
        name = "animation", title = "Animation plot", demo = "story_anim", seconds = 1, map = true,
        -- After a play through its wait to its end, a second play is shown while Aria paces.
        start = function(run, demo) demo.playOn = true end,
        stop = function() AppFacade.instance:SendNotification("ANIMATION_MODULE_QUIT_ANIMATION") end,
        done = function(demo) return demo.Ended() ~= nil and demo.Moving() end,
        check = function(demo)
            if not demo.Jumped() then return false, "the plot never reached its wait" end
            if demo.Ended() == nil then return false, "the plot did not end" end
            if not demo.Moving() then return false, "the second play's figures do not move" end
            return true
        end,
    },
    {
        name = "chat", title = "Chat text and filter", demo = "tools", seconds = 2,
        start = function(run, demo)
            local r = demo.results
            Stages.Caption(run, { "[b]Chat line, filtered and with faces[/b]", tostring(r.masked), tostring(r.placeholders),
                "faces found: " .. tostring(r.faces), "signature: " .. tostring(r.signature) })
        end,
        check = function(demo)
            local r = demo.results
            if not r.contains then return false, "the filter missed the word" end
            if (r.faces or 0) < 1 then return false, "no face was found" end
            return true
        end,
    },
    {
        name = "ui_media", title = "Media in the UI", demo = "ui_media", seconds = 5,
        check = function(demo)
            if demo.blur == nil then return false, "the blurred view did not open" end
            return true
        end,
    },
    {
        name = "tips", title = "Tips and settings", demo = "tips", seconds = 3,
        -- Shown once every kind of tip is on the screen with its text, the strip's coin too.
        done = function(demo)
            local shown = demo.Shown()
            return #shown.SystemTip > 0 and shown.coinInView and #shown.SystemGotTip >= 2 and shown.popsApart
                and #shown.SystemAttrTip >= 2
        end,
        check = function(demo)
            if demo.SystemTipType() == nil then return false, "no system tip was shown" end
            local shown = demo.Shown()
            if not (shown.SystemTip[1] or ""):find("fair!", 1, true) then return false, "the strip shows no text" end
            if #shown.SystemGotTip < 2 then return false, "fewer than two pop tips show" end
            if #shown.SystemAttrTip < 2 then return false, "the attribute changes do not show" end
            return true
        end,
    },
    {
        name = "render", title = "Quality and effects", demo = "render", seconds = 4,
        check = function(demo)
            if IsNull(GameVars.mainCamera) then return false, "there is no main camera" end
            -- A second sun doubles the light and the effects wash the yard out.
            local lights = demo.ShiningLights()
            if #lights ~= 1 then return false, "the yard is lit by " .. table.concat(lights, ", ") end
            return true
        end,
    },
    {
        name = "sound", title = "Sound", module = "tour.sound", seconds = 1.5,
        start = function(run, demo)
            Stages.Caption(run, { "[b]Sound[/b]", "music: " .. demo.music, "effect: " .. demo.hit })
        end,
        -- The music and the hit load on worker threads: on a busy machine they may need
        -- more than the stage's seconds, so the stage plays on until both have been heard.
        done = function(demo) return (demo.Check()) end,
        check = function(demo) return demo.Check() end,
    },
    {
        name = "puzzle", title = "Pin puzzle", demo = "puzzle", seconds = 1,
        start = function(run, demo)
            -- The winning order: the water first, then the key.
            StartRoutine(function()
                -- The level loads on the wall clock: its pins are pulled once they are there.
                while Engine.SceneObject.Find("WaterPin") == nil do coroutine.yield() end
                coroutine.yield(WaitForSeconds(1))
                demo.Pull("WaterPin")
                coroutine.yield(WaitForSeconds(2))
                demo.Pull("KeyPin")
            end)
        end,
        done = function(demo) return Count(demo.results) >= 1 end,
        check = function(demo)
            if Count(demo.results) < 1 then return false, "the level never finished" end
            if demo.results[1] ~= true then return false, "the hero did not reach the chest" end
            return true
        end,
    },
    {
        name = "console", title = "The debug console", module = "tour.console", seconds = 1.5,
        check = function(demo) return demo.Check() end,
    },
}

--- The stage that plays the demo `name`; a demo the menu does not list plays as a stage of its
--- own, shown once it has started and had a second.
function Stages.ForDemo(name)
    for _, stage in ipairs(Stages.list) do
        if stage.demo == name then return stage end
    end
    return { name = name, title = name, demo = name, seconds = 1, check = function() return true end }
end

function Stages.Find(name)
    for _, stage in ipairs(Stages.list) do
        if stage.name == name then return stage end
    end
    return nil
end

local function RootsOf(scene)
    local set, roots = {}, scene:GetRootObjects()
    for i = 0, roots.Count - 1 do set[roots:get_Item(i)] = true end
    return set
end

-- The rig's smooth move, when a demo started one, would carry it on from wherever the tour
-- puts it: a stage takes the camera at rest and leaves it at rest.
local function HoldCamera()
    local rig = CameraController.ins
    if rig ~= nil and not IsNull(rig) then rig:UpdateNeedMove(false) end
end

local function PlaceCamera(view)
    HoldCamera()
    local camera = GameVars.mainCamera
    if camera == nil or IsNull(camera) then return nil end
    local eye = camera.transform.parent or camera.transform
    local before = { eye = eye, position = eye.position, euler = eye.eulerAngles }
    if view then
        eye.position = view.position
        eye.eulerAngles = view.euler
    end
    return before
end

-- A stage that neither needs a map nor looks at one plays over an empty world: the scenery of
-- a map entered earlier is hidden while it plays, and the map's lights are out, so that a demo
-- that builds a world of its own is lit by its own sun alone.
local function HideScenery(stage)
    if stage.map or stage.view then return nil end
    local hidden = { lights = {} }
    local scenery = Engine.SceneObject.Find("Scenery")
    if scenery ~= nil and not IsNull(scenery) then
        scenery:SetActive(false)
        hidden.scenery = scenery
    end
    local root = Engine.SceneObject.Find("SceneRoot")
    local lights = root ~= nil and root:GetComponentsInChildren(TypeOf(Engine.Light), false)
    for i = 0, (lights and lights.Count or 0) - 1 do
        local light = lights:get_Item(i)
        if light.enabled then
            light.enabled = false
            hidden.lights[#hidden.lights + 1] = light
        end
    end
    return hidden
end

local function ShowScenery(hidden)
    if hidden == nil then return end
    if hidden.scenery and not IsNull(hidden.scenery) then hidden.scenery:SetActive(true) end
    for _, light in ipairs(hidden.lights) do
        if not IsNull(light) then light.enabled = true end
    end
end

-- Loads the stage's module afresh, so a stage played again starts from its first state.
local function Fresh(stage)
    local name = stage.module or ("demos." .. stage.demo)
    package.loaded[name] = nil
    return require(name)
end

-- The sample's town, entered through the scene host as the game's scripts change map.
Stages.town = { id = 9201, row = { name = "Town", map_res = "scenes_town", scene_id = 10 } }

local function InMap()
    local host = MainCityModule.instance
    return host ~= nil and not IsNull(host) and host.mapId ~= 0 and not GameScene.instance.isBusy
end

local function EnterTown()
    if InMap() then return end
    Base.db.map = Base.db.map or {}
    Base.db.map[Stages.town.id] = Stages.town.row
    AppFacade.instance:SendNotification("CHANHE_MAP_TO_MAP_ID", Stages.town.id)
    while not InMap() do coroutine.yield() end
end

-- What a demo leaves behind besides its objects: the routines it started, the notice handlers
-- it added and the host-called functions it replaced. A stage keeps a record of each while it
-- plays, so that its end can take them back.
local function Watch(run)
    local startRoutine, onNotice = StartRoutine, Base.OnNotice
    run.routines, run.handlers, run.ports = {}, {}, {}
    for name, value in pairs(_G) do
        if type(name) == "string" and name:find("^LuaPort_") then run.ports[name] = value end
    end
    StartRoutine = function(...)
        local routine = startRoutine(...)
        run.routines[#run.routines + 1] = routine
        return routine
    end
    Base.OnNotice = function(name, handler)
        run.handlers[#run.handlers + 1] = { name = name, handler = handler }
        return onNotice(name, handler)
    end
    run.unwatch = function()
        StartRoutine, Base.OnNotice = startRoutine, onNotice
    end
end

local function TakeBack(run)
    run.unwatch()
    for _, routine in ipairs(run.routines) do StopRoutine(routine) end
    for _, added in ipairs(run.handlers) do
        local list = Base.noticeHandlers[added.name] or {}
        for i = #list, 1, -1 do
            if list[i] == added.handler then table.remove(list, i) end
        end
    end
    for name, value in pairs(_G) do
        if type(name) == "string" and name:find("^LuaPort_") and run.ports[name] ~= value then _G[name] = nil end
    end
    for name, value in pairs(run.ports) do _G[name] = value end
end

-- Runs from a routine of its own, so that a map can load first; `run.started` is set once the
-- demo has started.
function Stages.Begin(stage)
    local run = { stage = stage, asked = Engine.Time.time, askedUnscaled = Engine.Time.unscaledTime, askedClock = os.time() }
    CloseModule("HomeUI")
    run.scene = Engine.SceneManager.GetActiveScene()
    run.roots = RootsOf(run.scene)
    run.cameras = { main = GameVars.mainCamera, fight = GameVars.fightCamera }
    Watch(run)
    run.routine = StartRoutine(function()
        local ok, failure = pcall(function()
            if stage.map then EnterTown() end
            run.camera = PlaceCamera(stage.view)
            run.scenery = HideScenery(stage)
            if stage.demo or stage.module then
                run.demo = Fresh(stage)
                run.demo.Start()
            end
            if stage.start then stage.start(run, run.demo) end
        end)
        if ok then run.started = Engine.Time.time else run.failure = tostring(failure) end
    end)
    return run
end

function Stages.Elapsed(run) return Engine.Time.time - (run.started or run.asked) end

function Stages.Finished(run)
    local stage = run.stage
    -- Under a fixed step files load by the next frame, so the limit counts game time, which
    -- holds whatever the machine's load; only the network keeps to the wall clock.
    local waited = stage.network and os.time() - run.askedClock or Engine.Time.unscaledTime - run.askedUnscaled
    if run.failure or waited >= (stage.limit or 90) then return true end
    if not run.started or Stages.Elapsed(run) < stage.seconds then return false end
    return stage.done == nil or stage.done(run.demo, run) == true
end

function Stages.Check(run)
    if run.failure then return false, "it did not start: " .. run.failure end
    if not run.started then return false, "it did not start in time" end
    local ok, passed, why = pcall(run.stage.check, run.demo, run)
    if not ok then return false, tostring(passed) end
    return passed == true, why
end

-- Everything the demo put at the scene's root goes, with the characters it placed; the camera
-- returns to where it was.
function Stages.End(run)
    local stage = run.stage
    if stage.stop then pcall(stage.stop, run) end
    if run.caption and not IsNull(run.caption) then Engine.Destroy(run.caption) end
    -- Demos that build under the UI root keep their own root.
    local own = run.demo and run.demo.root
    if own ~= nil and type(own) == "userdata" and not IsNull(own) then Engine.Destroy(own) end
    if run.demo and run.demo.Stop then pcall(run.demo.Stop) end
    TakeBack(run)
    SceneCharacterInfoToLua.ClearAllCharacter()
    local roots = run.scene:GetRootObjects()
    for i = 0, roots.Count - 1 do
        local object = roots:get_Item(i)
        if not run.roots[object] then Engine.Destroy(object) end
    end
    -- A demo that made cameras of its own has taken them with it: the game's come back.
    if not IsNull(run.cameras.main) then GameVars.mainCamera = run.cameras.main end
    if not IsNull(run.cameras.fight) then GameVars.fightCamera = run.cameras.fight end
    ShowScenery(run.scenery)
    HoldCamera()
    if run.camera then
        run.camera.eye.position = run.camera.position
        run.camera.eye.eulerAngles = run.camera.euler
    end
end

return Stages
