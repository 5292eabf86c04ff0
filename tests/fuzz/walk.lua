-- Calls every bound member of one type with junk: nil, wrong kinds, extreme numbers, objects
-- of another class, destroyed and swept objects. Each call must return or raise a Lua error;
-- what it returns or raises is not judged here, only that the host survives it.
--
-- The host test hands over `FuzzWalk.types` (the type tables as plain data), a seed, and the
-- list of members kept out of the walk; it then calls `FuzzWalk.Prepare(i)`, sweeps the
-- object pool, and calls `FuzzWalk.Run(i)` for each type of its slice.

local W = FuzzWalk
local unpack = unpack or table.unpack

math.randomseed(W.seed)

W.calls, W.raised = 0, 0

local function attempt(f, n, args)
    W.calls = W.calls + 1
    local ok, err = pcall(f, unpack(args, 1, n))
    if not ok then W.raised = W.raised + 1 end
    return ok, err
end

-- Looks a dotted path up the way a script would; lazily bound classes come in through require.
local function lookup(path)
    local ok, value = pcall(function()
        local t = _G
        for part in path:gmatch("[^.]+") do
            t = t[part]
            if t == nil then return nil end
        end
        return t
    end)
    if ok and value ~= nil then return value end
    local found, module = pcall(require, path)
    if found and type(module) == "table" then return module end
    return nil
end
W.lookup = lookup

-- Objects of some other class, made fresh for each type so that a call that destroys or
-- reparents them does not spoil the next type's walk.
local function otherObject()
    local ok, o = pcall(Engine.SceneObject, "fuzz other")
    return ok and o or nil
end

-- The junk every parameter gets in turn. `n` keeps the nil slots countable.
local function junkValues(other, dead, swept)
    local values = {
        nil, "fuzz", "", string.rep("\255\0/..", 700), {}, { 1, "two", {}, x = false },
        function() return nil end, function() error("fuzz callback") end, true, false,
        0, -1, 1e308, -1e308, 0 / 0, 1 / 0, -1 / 0, 2 ^ 53, -2 ^ 53, 2 ^ 31, -2 ^ 31 - 1, 2 ^ 63, -2 ^ 63, 0.5,
        other, dead, swept, Engine.Vector3(1e308, -1e308, 0 / 0), Engine.SceneObject,
        coroutine.create(function() end),
    }
    values.n = 30
    return values
end

-- Plausible values to find, position by position, what a parameter accepts.
-- The game's own objects, so that a parameter of some class meets a live one of that kind.
local liveSample
local function liveObjects()
    if liveSample then return liveSample end
    -- Not the boot object and the Lua host on it: junk that destroys them ends every script.
    local host = { ["Engine.SceneObject"] = true, ["Engine.Transform"] = true, LuaMain = true, LMainApp = true }
    local names = {}
    for name in pairs(W.live) do
        if not host[name] then names[#names + 1] = name end
    end
    table.sort(names)
    liveSample = {}
    for _ = 1, math.min(8, #names) do
        liveSample[#liveSample + 1] = W.live[names[math.random(#names)]]
    end
    return liveSample
end

local function candidates(other)
    local transform = other and other.transform
    local pool = { 1, "fuzz", true, function() end, {}, other, transform, Engine.Vector3(1, 2, 3), Engine.Color(1, 0, 0, 1) }
    for _, o in ipairs(liveObjects()) do pool[#pool + 1] = o end
    return pool
end

local function isArgumentError(err, position)
    local text = tostring(err)
    return text:find("bad argument #" .. position .. " ", 1, true) ~= nil or text:find("no overload", 1, true) ~= nil
end

-- A callable for one member: `call(receiver, ...)`.
local function caller(holder, name, useSelf)
    if useSelf then
        return function(self, ...) return self[name](self, ...) end
    end
    return function(_, ...) return holder[name](...) end
end

-- Finds, one position at a time, a value each parameter takes.
local function probe(call, receiver, arity, pool)
    local base = { n = arity }
    for position = 1, arity do
        for _, candidate in ipairs(pool) do
            base[position] = candidate
            local args = { receiver, unpack(base, 1, arity) }
            local ok, err = attempt(call, arity + 1, args)
            if ok or not isArgumentError(err, position) then break end
        end
    end
    return base
end

local function withReceiver(receiver, values, n)
    local args = { receiver }
    for i = 1, n do args[i + 1] = values[i] end
    return args
end

-- The full round for one member on one receiver.
local function sweep(call, receiver, member, junk, pool, deep)
    local arity, required = member.arity, member.required
    attempt(call, 1, { receiver })
    if arity == 0 then return end
    -- Every parameter the same junk.
    for i = 1, junk.n do
        local same = {}
        for p = 1, arity do same[p] = junk[i] end
        attempt(call, arity + 1, withReceiver(receiver, same, arity))
    end
    if not deep then return end
    -- Parameters that pass the argument checks, then each one replaced by junk in turn.
    local base = probe(call, receiver, arity, pool)
    for position = 1, arity do
        for i = 1, junk.n do
            local args = withReceiver(receiver, base, arity)
            args[position + 1] = junk[i]
            attempt(call, arity + 1, args)
        end
    end
    -- Seeded random mixes of junk and plausible values, with any count the member allows.
    local mixed = {}
    for i = 1, junk.n do mixed[#mixed + 1] = junk[i] or false end
    for _, v in ipairs(pool) do mixed[#mixed + 1] = v end
    for _ = 1, 12 do
        local count = math.random(required, arity)
        local values = {}
        for p = 1, count do values[p] = mixed[math.random(#mixed)] end
        attempt(call, count + 1, withReceiver(receiver, values, count))
    end
    -- Too many arguments.
    attempt(call, arity + 3, withReceiver(receiver, base, arity + 2))
end

local function isExcluded(info, member)
    return W.excluded[info.name .. "." .. member.name] ~= nil or W.excluded[info.name .. ".*"] ~= nil
end

-- Receivers of a class: the game's own instance, a fresh one, a destroyed one and a swept
-- one (destroyed, then dropped from the object pool, so that Lua holds a null box).
local function makeInstance(info, class)
    if info.component then
        local ok, holder = pcall(Engine.SceneObject, "fuzz " .. info.name)
        if not ok then return nil end
        local added, component = pcall(holder.AddComponent, holder, TypeOf(class))
        if added and component then return component end
        return nil
    end
    if info.sceneObject then
        local ok, o = pcall(Engine.SceneObject, "fuzz " .. info.name)
        return ok and o or nil
    end
    local ok, o = pcall(class)
    if ok and o ~= nil and type(o) == "userdata" then return o end
    return nil
end

local function destroy(o)
    if o == nil then return end
    local target = o
    if W.types[W.current].component then
        local ok, owner = pcall(function() return o.sceneObject end)
        if ok and owner then target = owner end
    end
    pcall(Engine.DestroyImmediate, target)
    pcall(Engine.DestroyImmediate, o)
end

W.prepared = {}

--- Builds the receivers of type `index` that must be destroyed before the pool is swept.
function W.Prepare(index)
    W.current = index
    local info = W.types[index]
    local class = lookup(info.name)
    local prepared = { class = class }
    W.prepared[index] = prepared
    if class == nil or info.kind ~= "Class" then return end
    prepared.swept = makeInstance(info, class)
    destroy(prepared.swept)
end

local function walkAccessors(info, holder, receivers, junk, static)
    for _, member in ipairs(info.members) do
        if (member.get or member.set) and not isExcluded(info, member) then
            W.Trace(info.name .. "." .. member.name)
            for _, r in ipairs(receivers) do
                -- Statics live on the class table, instance members on the receiver.
                local target = static and holder or r.value
                local ok, old = attempt(function() return target[member.name] end, 0, {})
                local function assign(v) attempt(function() target[member.name] = v end, 0, {}) end
                if member.set and r.deep then
                    for i = 1, junk.n do assign(junk[i]) end
                    -- Put the game back as it was, so that later members run on a sane host.
                    if ok then assign(old) end
                end
            end
        end
    end
end

local function walkFunctions(info, holder, receivers, junk, pool, kinds, useSelf)
    -- Overloads share a name: one round per name, with the widest arity of the set.
    local byName, order = {}, {}
    for _, member in ipairs(info.members) do
        if kinds[member.kind] and not isExcluded(info, member) then
            local seen = byName[member.name]
            if not seen then
                seen = { name = member.name, arity = member.arity, required = member.required, own = member.own }
                byName[member.name] = seen
                order[#order + 1] = seen
            else
                seen.arity = math.max(seen.arity, member.arity)
                seen.required = math.min(seen.required, member.required)
                seen.own = seen.own or member.own
            end
        end
    end
    for _, member in ipairs(order) do
        W.Trace(info.name .. "." .. member.name)
        local call = caller(holder, member.name, useSelf)
        for _, r in ipairs(receivers) do
            sweep(call, r.value, member, junk, pool, r.deep and member.own)
        end
    end
end

--- Walks every member of type `index`.
function W.Run(index)
    W.current = index
    local info = W.types[index]
    local prepared = W.prepared[index] or {}
    local class = prepared.class or lookup(info.name)
    if class == nil then
        W.missing[#W.missing + 1] = info.name
        return
    end
    local other = otherObject()
    local dead = other and otherObject()
    if dead then pcall(Engine.DestroyImmediate, dead) end
    local junk = junkValues(other, dead, prepared.swept)
    local pool = candidates(other)

    if info.kind == "Enum" then
        for key in pairs(class) do attempt(function() return class[key] end, 0, {}) end
        attempt(class, 0, {})
        return
    end

    -- Statics, static fields and the constructors, through the class table.
    walkAccessors(info, class, { { value = class, deep = true } }, junk, true)
    walkFunctions(info, class, { { value = class, deep = true } }, junk, pool, { StaticMethod = true }, false)
    local ctorSet = {}
    for _, member in ipairs(info.members) do
        if member.kind == "Constructor" and not isExcluded(info, member) then ctorSet[#ctorSet + 1] = member end
    end
    if #ctorSet > 0 then
        W.Trace(info.name .. "()")
        local arity, required = 0, math.huge
        for _, m in ipairs(ctorSet) do
            arity = math.max(arity, m.arity)
            required = math.min(required, m.required)
        end
        local call = function(_, ...) return class(...) end
        sweep(call, nil, { arity = arity, required = required }, junk, pool, true)
    end

    if info.kind ~= "Class" and info.kind ~= "ValueRecord" then return end

    -- Instance members on every kind of receiver.
    local receivers = {}
    if info.kind == "Class" then
        local live = W.live[info.name]
        if live ~= nil then receivers[#receivers + 1] = { value = live, deep = true } end
        local fresh = makeInstance(info, class)
        if fresh ~= nil then receivers[#receivers + 1] = { value = fresh, deep = true } end
        local destroyed = makeInstance(info, class)
        if destroyed ~= nil then
            destroy(destroyed)
            receivers[#receivers + 1] = { value = destroyed }
        end
        if prepared.swept ~= nil then receivers[#receivers + 1] = { value = prepared.swept } end
    else
        local ok, record = pcall(class)
        if ok and record ~= nil then receivers[#receivers + 1] = { value = record, deep = true } end
    end
    -- The mistakes of calling with '.' instead of ':' or on the wrong thing.
    for _, wrong in ipairs({ false, 7, "fuzz", {}, other, Engine.Vector3(0, 0, 0) }) do
        receivers[#receivers + 1] = { value = wrong }
    end
    receivers[#receivers + 1] = { value = nil }

    walkAccessors(info, nil, receivers, junk, false)
    walkFunctions(info, nil, receivers, junk, pool, { Method = true }, true)
    if other then pcall(Engine.DestroyImmediate, other) end
end

W.missing = {}
