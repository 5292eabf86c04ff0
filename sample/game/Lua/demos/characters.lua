-- Characters in a map: a tiled floor with a wall across it, baked into the navigation mesh,
-- three fighters placed from their descriptions, and one of them walking round the wall.
local M = { title = "Characters" }

local Vector3 = Engine.Vector3

-- The arena: a 20 by 20 floor on the layer "Ground" and a wall from z = -4 to 4 at x = 0.
local FLOOR = 10
local WALL = { lo = Vector3(-0.5, 0, -4), hi = Vector3(0.5, 2, 4) }

M.walkerId = 101
M.from = Vector3(-5, 0, 0)
M.to = Vector3(5, 0, 0)

local function Box(name, centre, size, layer)
    local o = Engine.SceneObject(name)
    o.layer = Engine.LayerMask.NameToLayer(layer)
    o.transform.position = centre
    o:AddComponent(Engine.BoxCollider).size = size
    return o
end

local function Lit(r, g, b)
    local material = Engine.Material(Engine.Shader.Find("Mavo/Lit"))
    material.color = Engine.Color(r, g, b, 1)
    return material
end

-- What a box looks like: a lit block of its size under it, on the default layer so that
-- rays against the ground meet only the collider.
local function Show(box, centre, size, material)
    local look = Engine.SceneObject(box.name .. " look")
    look.transform:SetParent(box.transform, false)
    look.transform.position = centre
    look.transform.localScale = size
    look:AddComponent(Engine.MeshFilter).sharedMesh = Engine.Mesh.cube
    look:AddComponent(Engine.MeshRenderer).sharedMaterial = material
end

-- The floor in tiles of two tones, so that its distance reads, and a stone-grey wall.
local TILE = 2.5
local function Dress(floor, wall)
    local tones = { Lit(0.36, 0.52, 0.3), Lit(0.3, 0.44, 0.25) }
    local top = floor.transform.position.y + 0.5
    for i = 0, 2 * FLOOR / TILE - 1 do
        for j = 0, 2 * FLOOR / TILE - 1 do
            local at = Vector3(-FLOOR + (i + 0.5) * TILE, top - 0.05, -FLOOR + (j + 0.5) * TILE)
            Show(floor, at, Vector3(TILE, 0.1, TILE), tones[(i + j) % 2 + 1])
        end
    end
    Show(wall, (WALL.lo + WALL.hi) * 0.5, WALL.hi - WALL.lo, Lit(0.62, 0.6, 0.58))
end

-- The floor and the wall's five faces as triangles for the mesh baker.
local function ArenaTriangles()
    local points, triangles = {}, {}
    local function quad(a, b, c, d)
        local n = #points
        for _, p in ipairs({ a, b, c, d }) do points[#points + 1] = p end
        for _, i in ipairs({ 0, 1, 2, 0, 2, 3 }) do triangles[#triangles + 1] = n + i end
    end
    quad(Vector3(-FLOOR, 0, -FLOOR), Vector3(FLOOR, 0, -FLOOR), Vector3(FLOOR, 0, FLOOR), Vector3(-FLOOR, 0, FLOOR))
    local l, h = WALL.lo, WALL.hi
    local c = {
        Vector3(l.x, l.y, l.z), Vector3(h.x, l.y, l.z), Vector3(h.x, l.y, h.z), Vector3(l.x, l.y, h.z),
        Vector3(l.x, h.y, l.z), Vector3(h.x, h.y, l.z), Vector3(h.x, h.y, h.z), Vector3(l.x, h.y, h.z),
    }
    quad(c[5], c[6], c[7], c[8])
    quad(c[1], c[2], c[6], c[5])
    quad(c[2], c[3], c[7], c[6])
    quad(c[3], c[4], c[8], c[7])
    quad(c[4], c[1], c[5], c[8])
    return points, triangles
end

function M.BuildArena()
    M.floor = Box("Floor", Vector3(0, -0.5, 0), Vector3(2 * FLOOR, 1, 2 * FLOOR), "Ground")
    M.wall = Box("Wall", (WALL.lo + WALL.hi) * 0.5, WALL.hi - WALL.lo, "Default")
    Dress(M.floor, M.wall)
    return Engine.NavMesh.Bake(ArenaTriangles())
end

-- A fighter's description, as the scripts hand it to the scene host.
function M.Describe(id, pos, angle)
    local info = CCharacterInfo_Fight()
    info.id = id
    info.type = 1
    info.slot = id
    info.name = "fighter " .. id
    info.modelID = "hero"
    info.pos = pos
    info.angle = angle or 0
    info.moveSpeed = 4
    return info
end

function M.AddCharacters()
    local facade = AppFacade.instance
    facade:SendNotification("SC_ADD_PLAYER_TO_SCENE_FROM_LUA", M.Describe(M.walkerId, M.from, 90))
    facade:SendNotification("SC_ADD_PLAYER_TO_SCENE_FROM_LUA", M.Describe(102, Vector3(-5, 0, 5), 180))
    facade:SendNotification("SC_ADD_PLAYER_TO_SCENE_FROM_LUA", M.Describe(103, Vector3(5, 0, 5), 270))
end

-- The walker finds its way round the wall on the mesh and follows the path's corners.
function M.WalkRoundTheWall()
    local walker = SceneCharacterInfoToLua.GetFightCharacter(M.walkerId)
    if IsNull(walker) then return false end
    if not NavPathUtils.FindPath(walker.transform.position, M.to) then return false end
    walker.moveControl:StartMoveByPath(NavPathUtils.helpsNavMeshPath)
    return walker.isMoving
end

function M.Start()
    M.BuildArena()
    M.AddCharacters()
    M.WalkRoundTheWall()
    -- The models' weapon, the effect carried on a bone, the hit flash and the death that
    -- clears a fighter join the tour here, on the characters added above.
end

return M
