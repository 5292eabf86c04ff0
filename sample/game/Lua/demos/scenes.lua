-- Maps and the scene host: the script changes map through the loading screen three times
-- (a first load, a soft change to another map of the same resource, a full change), and
-- the camera rig follows to each map's camera point once the map is entered.

local Demo = {title = "Maps and the scene host"}

-- Rows of the script-held map table for the demo's maps.
Demo.maps = {
    [9101] = {name = "Town", map_res = "scenes_town", scene_id = 10,
              camera_pos = {x = 0, y = 9, z = -12}, camera_rot = {x = 35, y = 0, z = 0}},
    [9102] = {name = "Field", map_res = "scenes_field", scene_id = 10,
              camera_pos = {x = 6, y = 7, z = -8}, camera_rot = {x = 30, y = 20, z = 0}},
    [9103] = {name = "Town at dusk", map_res = "scenes_town", scene_id = 10,
              camera_pos = {x = -3, y = 6, z = -9}, camera_rot = {x = 25, y = -15, z = 0}},
}
Demo.order = {9101, 9103, 9102}
Demo.entered = {}

local function installRows()
    if Demo.rowsInstalled then return end
    Demo.rowsInstalled = true
    local base = LuaPort_Get_DBSingleCfg
    LuaPort_Get_DBSingleCfg = function(db, id)
        if db == "map" and Demo.maps[id] then return Demo.maps[id] end
        if base then return base(db, id) end
    end
end

local function host()
    local module = MainCityModule.instance
    if module == nil or IsNull(module) then return nil end
    return module
end

local function entered(id)
    local module = host()
    return module ~= nil and module.mapId == id and not GameScene.instance.isBusy
end

-- The rig moves smoothly to the map's camera point; the controller eases it every frame.
local function follow(id)
    local controller = CameraController and CameraController.ins
    local pos = Demo.maps[id].camera_pos
    if controller ~= nil and not IsNull(controller) then
        controller:SteMovePos(Engine.Vector3(pos.x, pos.y, pos.z))
    end
end

function Demo.ChangeMap(id)
    AppFacade.instance:SendNotification("CHANHE_MAP_TO_MAP_ID", id)
end

function Demo.Start(done)
    installRows()
    StartRoutine(function()
        for _, id in ipairs(Demo.order) do
            Demo.ChangeMap(id)
            while not entered(id) do coroutine.yield() end
            Demo.entered[#Demo.entered + 1] = id
            follow(id)
            coroutine.yield(WaitForSeconds(1.5))
        end
        if done then done() end
    end)
end

return Demo
