-- Base: every Lua function the host calls by name, with the least behaviour a game needs.
-- A game is this folder plus a Main.lua that begins `require "Base"` and then fills in what
-- it wants: notice handlers, modules, tables, texts and player values.
--
--   require "Base"
--   Base.OnNotice("START_UP", function() OpenModule("HomeUI") end)
--   local Home = DefineModule("HomeUI", ModuleKind.Plain)
--   function Home:OnShow(data) ... end

Base = Base or {}

-- The host shows only errors once the boot object has started (every line while
-- GameVars.isDebug is on then, which it is not). The setting "logAll" opens the log to
-- every line from here on: the scripts' own, warnings such as "Socket Connect Error" and the
-- loader's. `./dev run --set logAll=true`
if Settings.GetBool("logAll") then CsInfoToLuaUtil.ChangeFilterLogType(3) end

-------------------------------------------------------------------------------------------
-- Notices from the host ("START_UP", module and loading notices...). The host calls the one
-- function installed in LuaFacade.fnNotification; Base hands each notice to its handlers.

Base.noticeHandlers = Base.noticeHandlers or {}

--- Adds a handler of a notice name; it gets (body, type).
function Base.OnNotice(name, handler)
    local list = Base.noticeHandlers[name]
    if not list then
        list = {}
        Base.noticeHandlers[name] = list
    end
    list[#list + 1] = handler
end

function Base.Dispatch(name, body, kind)
    local list = Base.noticeHandlers[name]
    if not list then return end
    -- A handler may add or remove handlers: run from a copy.
    local snapshot = {}
    for i = 1, #list do snapshot[i] = list[i] end
    for i = 1, #snapshot do snapshot[i](body, kind) end
end

--- A facade notification from the scripts (host mediators and commands hear it).
function SendNotice(name, body)
    AppFacade.instance:SendNotification(name, body)
end

-------------------------------------------------------------------------------------------
-- Entry and heartbeat.

Main = Main or {}
Main.isDebug = false
Main.startHandlers = Main.startHandlers or {}

--- Adds a function that runs when the scripts start (after Main.lua has run).
function Main.OnStart(handler)
    Main.startHandlers[#Main.startHandlers + 1] = handler
end

-- The boot scene's fight camera draws the fighters, their effects and the ground (the layers
-- story mode hands between it and the main camera) over the main camera's picture, as the
-- first overlay of the main camera's stack.
local function StackFightCamera()
    local main, fight = GameVars.mainCamera, GameVars.fightCamera
    if IsNull(main) or IsNull(fight) or fight.renderType ~= Engine.CameraRenderType.Overlay then return end
    main:RemoveFromStack(fight)
    main:AddToStack(fight, 0)
end

--- The first call of the host into the scripts.
function Main.Start(isDebug)
    Main.isDebug = isDebug
    LuaFacade.fnNotification = Base.Dispatch
    StackFightCamera()
    for i = 1, #Main.startHandlers do Main.startHandlers[i]() end
end

GameHeartbeat = GameHeartbeat or {}
GameHeartbeat.updates = GameHeartbeat.updates or {}
GameHeartbeat.lateUpdates = GameHeartbeat.lateUpdates or {}
GameHeartbeat.fixedUpdates = GameHeartbeat.fixedUpdates or {}

local function RunAll(list, ...)
    for i = 1, #list do list[i](...) end
end

function GameHeartbeat.Update(delta, unscaledDelta) RunAll(GameHeartbeat.updates, delta, unscaledDelta) end
function GameHeartbeat.LateUpdate() RunAll(GameHeartbeat.lateUpdates) end
function GameHeartbeat.FixedUpdate(fixedDelta) RunAll(GameHeartbeat.fixedUpdates, fixedDelta) end

-------------------------------------------------------------------------------------------
-- Classes and modules. A module class is defined by name and kind; the host's module
-- manager asks its kind ("LuaPort_CheckModuleType") and has "AddLuaComponent" make the
-- instance on the module's view. The host then calls the module methods below.

--- A class with single inheritance: fields and methods are looked up in `base`.
function Class(base)
    local class = {}
    class.__index = class
    if base then setmetatable(class, base) end
    class.super = base
    return class
end

--- The kinds a Lua module reports: a pop-up window, a plain module, a top window.
ModuleKind = {Window = 1, Plain = 2, Top = 3}

--- The base of every Lua module. A module overrides what it needs: Awake, OnShow(data),
--- OnClose, OnDispose, OnEnterScene(id, time), OnOutScene(id, time).
LuaModule = Class()

function LuaModule:TriggerModuleAwake() if self.Awake then self:Awake() end end
function LuaModule:TriggerShow() end
function LuaModule:Show(data) if self.OnShow then self:OnShow(data) end end
function LuaModule:TriggerClose() end
function LuaModule:Close() if self.OnClose then self:OnClose() end end
function LuaModule:TriggerDispose() if self.OnDispose then self:OnDispose() end end
function LuaModule:EnterScene(id, time) if self.OnEnterScene then self:OnEnterScene(id, time) end end
function LuaModule:OutScene(id, time) if self.OnOutScene then self:OnOutScene(id, time) end end

--- The module's view (its scene object).
function LuaModule:View() return self.moduleIns:GetView() end

--- A child object of the view by path ("Panel/CloseBtn"); nil when there is none.
function LuaModule:Find(path)
    local child = self:View().transform:Find(path)
    return child and child.sceneObject or nil
end

--- Calls `handler(source)` when the object at `path` is clicked.
function LuaModule:OnClick(path, handler)
    local object = self:Find(path)
    if not object then error(self.__cname .. ": no " .. path .. " to click") end
    LuaUIEventListener.AddEvent_OnClick(object, handler)
end

--- Closes this module.
function LuaModule:CloseSelf() CloseModule(self.__cname) end

Base.moduleClasses = Base.moduleClasses or {}

--- Defines the Lua class of a module of the module table (its luaName) and its kind.
function DefineModule(name, kind, base)
    local class = Class(base or LuaModule)
    class.__cname = name
    class.__kind = kind or ModuleKind.Plain
    Base.moduleClasses[name] = class
    return class
end

--- Any script class that "AddLuaComponent" can make (modules, list items, behaviours).
function DefineClass(name, base)
    local class = Class(base)
    class.__cname = name
    Base.moduleClasses[name] = class
    return class
end

function LuaPort_CheckModuleType(luaName)
    local class = Base.moduleClasses[luaName]
    return class and class.__kind or 0
end

--- Makes the script instance of `className` on `object`: a class of DefineModule or
--- DefineClass, or a global class table (with its own __index).
function AddLuaComponent(object, className)
    local class = Base.moduleClasses[className] or rawget(_G, className)
    if type(class) ~= "table" then error("AddLuaComponent: no Lua class " .. tostring(className)) end
    local instance = setmetatable({__cname = className, gameObject = object}, class)
    LuaBehaviourProxy.AddLuaBehavior(object, instance)
    return instance
end

--- The base of list items and tree nodes: the host calls SetData(data) and UpdateUI().
LuaItemRender = Class()
function LuaItemRender:SetData(data) self.data = data end
function LuaItemRender:UpdateUI() end

function OpenModule(name, data, modal)
    SendNotice("HANDLE_MODULE", ModuleParams(name, ModuleParams.act_Open, data, modal or false))
end

function CloseModule(name)
    SendNotice("HANDLE_MODULE", ModuleParams(name, ModuleParams.act_Close))
end

-------------------------------------------------------------------------------------------
-- Script-held tables, texts and player values that the host reads. A game fills these.

Base.db = Base.db or {}          -- table name -> {id -> row}
Base.uiText = Base.uiText or {}  -- text key -> text
Base.playerValues = Base.playerValues or {}
Base.valueIds = Base.valueIds or {}

function LuaPort_Get_DBData(dbName) return Base.db[dbName] end

function LuaPort_Get_DBSingleCfg(dbName, configId)
    local db = Base.db[dbName]
    return db and db[configId] or nil
end

function LuaPort_Get_DBSingleCfgValue(dbName, configId, key)
    local row = LuaPort_Get_DBSingleCfg(dbName, configId)
    return row and row[key] or nil
end

function LuaPort_GetLuaDBDataByField(cfgName, cfgId, fieldName)
    local value = LuaPort_Get_DBSingleCfgValue(cfgName, cfgId, fieldName)
    return value ~= nil and tostring(value) or nil
end

function LuaPort_GetLuaDB_ItemConfig(itemId, subAttr)
    local row = LuaPort_Get_DBSingleCfg("item", itemId)
    if not row then return nil end
    if subAttr and subAttr ~= "" then return row[subAttr] end
    return row
end

function LuaPort_Get_UIText(key) return Base.uiText[key] or key end

function LuaPort_GetItemNameColor(color) return Base.uiText["color_" .. tostring(color)] or "[ffffff]" end

function LuaPort_GetPlayerValue(vKey, subKey)
    local value = Base.playerValues[vKey]
    if subKey ~= nil and type(value) == "table" then return value[subKey] end
    return value
end

function LuaPort_GetValueToId(valueName) return Base.valueIds[valueName] or 0 end

-- The player's record as the developer hooks read it.
GameData = GameData or {}
GameData.playerData = GameData.playerData or {}
function GameData.playerData.GetValue(self, key) return LuaPort_GetPlayerValue(key) end

function LuaPort_GetAccountId() return Base.playerValues.accountId or 0 end
function LuaPort_GetServerTime() return Base.serverTime or os.time() end

-------------------------------------------------------------------------------------------
-- Display ids of characters: the game's own rules; without them every id is 0.

function LuaPort_GetAspectDisplayId(a, b, c, d) return 0 end
function LuaPort_GetRoleAspectDisplayId(roleId, avatarType) return 0 end
function LuaPort_GetMountsTypeId() return 0 end
function LuaPort_GetPetModelId(petId, level) return 0 end

-------------------------------------------------------------------------------------------
-- Scenes, cameras and fights: positions the game decides.

--- Extra items to load with a scene; none.
function LuaPort_GetPreLoadResPathList(sceneId) return nil end
--- The main camera's own move each frame. The camera controller keeps this function from its
--- first frame on, so a screen steers the camera by setting `Base.cameraSteering`, not by
--- defining the port anew; without one the controller's smooth move is enough.
function LuaPort_MainCameraPosMove()
    if Base.cameraSteering then Base.cameraSteering() end
end
function LuaPort_GetWorldPosByCurMapPos(x, y, z) return {x = x, y = y, z = z} end
--- A node of the fight grid: rows and columns two units apart.
function LuaPort_GetFightNodePosition(row, y, column) return {x = column * 2, y = y, z = row * 2} end
function LuaPort_GetFightOffCameraPos() return {x = 0, y = 0, z = 0} end

-------------------------------------------------------------------------------------------
-- Loading screen, tips, settings buttons.

--- A map load: true when the scripts show their own loading screen.
function LuaPort_OpenLoadingUI(loadingType, oldMapId, newMapId) return false end
function LuaPort_GetLoadingUI() return nil end
--- A confirmation tip; shown as a pop tip until the game has its own dialog.
function LuaPort_ShowTipConfirmUI(kind, title, text, costTypeId, checkText)
    SendNotice("SHOW_NEW_POP_TIP", {text})
end
function LuaPort_ChangeAccount() Base.Dispatch("CHANGE_ACCOUNT") end
function LuaPort_ChangeRole() Base.Dispatch("CHANGE_ROLE") end

-------------------------------------------------------------------------------------------
-- Red dots and the native SDK's callbacks.

--- The checker class of the red dots: each badge's instance answers CheckRedDot(type) with
--- the seconds until that badge is due (0: now; negative: not due). A game adds a check per
--- type: MainRedDotHelp.checks[type] = function(type) return seconds end.
MainRedDotHelp = DefineClass("MainRedDotHelp")
MainRedDotHelp.checks = {}
function MainRedDotHelp:CheckRedDot(kind)
    local check = MainRedDotHelp.checks[kind]
    if check == nil then return -1 end
    return check(kind)
end

varnok_sdk = varnok_sdk or {}
--- Every SDK payload, unchanged; handed on as the notice "SDK_CALLBACK".
function varnok_sdk.on_sdk_callback(payload) Base.Dispatch("SDK_CALLBACK", payload) end

-- "START_UP" ends the host's start-up: from here the scripts drive the game.
Main.startedUp = false
Base.OnNotice("START_UP", function() Main.startedUp = true end)

return Base
