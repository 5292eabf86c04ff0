/*
 * Static helpers for layers, transforms and ground probes, which keep no state apart from the
 * shared pose object and the sweep's hit buffer. The height functions build on one another:
 * GetHeightRole and GetFixYPosintion call GetGroundHeight, which calls GetGroundHeightCheck, so a
 * change to the ground layer, the ray or the offset reaches all of them. Helpers that take a
 * pointer mostly accept null and then do nothing or return a neutral value.
 */
#include "battle/battle_tools.h"

#include "effects/bind_info.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/material.h"
#include "platform/graphics/renderer.h"
#include "platform/graphics/shader.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/nav_mesh.h"
#include "platform/physics/physics.h"

namespace mavo {

Handle<SceneObject> BattleTools::pointHelp;
std::array<RaycastHit, 30> BattleTools::helpHits;

namespace {

// With the default ray length of 2000 the probe covers heights from 1000 down to -1000; ground
// above its start is not found.
constexpr float kGroundProbeTop = 1000;
constexpr float kNavSearchDistance = 200;

void SetLayerDepthFirst(Transform& transform, int layer) {
    transform.sceneObject().SetLayer(layer);
    for (const Ref<SceneObject>& child : transform.Children()) SetLayerDepthFirst(child->transform(), layer);
}

}  // namespace

// ---- Layers

int BattleTools::GetLayerMask(std::string_view layerName) { return GetLayerMask(LayerMask::NameToLayer(layerName)); }

// Layer 8 gives 256. The shift is done unsigned because -1 is masked to 31, and a signed 1 should
// not be shifted into the sign bit.
int BattleTools::GetLayerMask(int layerId) {
    // The shift count wraps at 32, so "no layer" (-1) gives the top bit.
    return static_cast<int>(1u << (static_cast<unsigned>(layerId) & 31u));
}

int BattleTools::GetCharacterLayer() { return LayerMask::NameToLayer(layer_Character) << 1; }

void BattleTools::ChangeAllLayer(Transform* obj, int layer) {
    if (obj) SetLayerDepthFirst(*obj, layer);
}

// ---- Transforms and objects

void BattleTools::ResetTrans(Transform* trans) {
    if (!trans) return;
    trans->SetLocalPosition(Vector3::zero());
    trans->SetLocalRotation(Quaternion::identity());
    trans->SetLocalScale(Vector3::one());
}

void BattleTools::ResetTransLocal(Transform* trans) { ResetTrans(trans); }

void BattleTools::SetTransformParent(Transform* child, Transform* parent, bool isReset) {
    if (!child) return;
    child->SetParent(parent, true);
    if (isReset) ResetTrans(child);
}

void BattleTools::SetTransformBind(Transform* trans, Transform* boneTrans, const BindInfo& bindInfo) {
    SetTransformBind(trans, boneTrans, bindInfo, Vector3::zero());
}

void BattleTools::SetTransformBind(Transform* trans, Transform* boneTrans, const BindInfo& bindInfo, Vector3 offPos) {
    if (!trans) return;
    trans->SetParent(boneTrans, true);
    // Set after parenting, so it replaces the local pose that keeping the world pose produced. The
    // offset is added in the bone's local space and turns and scales with the bone.
    trans->SetLocalPosition(bindInfo.position + offPos);
    trans->SetLocalEulerAngles(bindInfo.eulerAngle);
    trans->SetLocalScale(bindInfo.scale);
}

Transform* BattleTools::FindChildRecursive(Transform* parentTrans, std::string_view childName) {
    if (!parentTrans) return nullptr;
    // Tried before going deeper, so a direct child wins over a match further down inside an
    // earlier sibling.
    if (Transform* found = parentTrans->Find(childName)) return found;
    for (int i = 0; i < parentTrans->childCount(); ++i) {
        if (Transform* found = FindChildRecursive(&parentTrans->GetChild(i), childName)) return found;
    }
    return nullptr;
}

void BattleTools::DestroyObject(Object* obj) {
    if (!obj || obj->IsDestroyed()) return;
    if (auto* component = dynamic_cast<Component*>(obj)) {
        if (SceneObject* owner = component->SceneObjectOrNull()) Destroy(owner);
    } else if (auto* sceneObject = dynamic_cast<SceneObject*>(obj)) {
        Destroy(sceneObject);
    }
}

void BattleTools::ResetTrueShader(SceneObject* obj) {
    if (!obj) return;
    for (Renderer* renderer : obj->GetComponentsInChildren<Renderer>(true)) {
        for (const Ref<Material>& material : renderer->sharedMaterials()) {
            if (!material || !material->shader()) continue;
            // Shared materials are changed in place, so other renderers using the same material
            // are affected too. When no shader is found under the name, the present one stays.
            if (Shader* same = Shader::Find(material->shader()->name())) material->SetShader(same);
        }
    }
}

SceneObject& BattleTools::GetPointHelpObject(Transform* sourceTrans) {
    if (!pointHelp) {
        Ref<SceneObject> help = SceneObject::Create("PointHelp");
        Ref<SceneObject> child = SceneObject::Create("PointHelpChild");
        child->transform().SetParent(&help->transform(), false);
        // Keeps the object through scene changes, as later calls reuse it through the static
        // handle.
        SceneManager::DontDestroyOnLoad(*help);
        help->SetActive(false);
        pointHelp = help.Get();
    }
    SceneObject& help = *pointHelp;
    // All callers share this one object, so a pose is good only until the next call with a source.
    // Without a source the previous pose stays.
    if (sourceTrans) {
        help.transform().SetPositionAndRotation(sourceTrans->position(), sourceTrans->rotation());
        help.transform().SetLocalScale(sourceTrans->localScale());
    }
    return help;
}

// ---- Ground, distance and angle probes

bool BattleTools::GetGroundHeightCheck(float x, float z, float& height) {
    RaycastHit hit;
    if (Physics::Raycast(Vector3(x, kGroundProbeTop, z), Vector3::down(), hit, checkGroundMaxDistance,
                         GetLayerMask(layer_Ground))) {
        height = hit.point.y + offsetGroundHeight;
        return true;
    }
    // A miss also writes 0, so only the return value tells it from real ground at height 0.
    // GetGroundHeight drops that value, and an object at y = 5 over no ground counts as 5 high.
    height = 0;
    return false;
}

float BattleTools::GetGroundHeight(float x, float z) {
    float height = 0;
    GetGroundHeightCheck(x, z, height);
    return height;
}

float BattleTools::GetHeightRole(SceneObject* obj) {
    if (!obj) return 0;
    Vector3 p = obj->transform().position();
    return std::max(0.0f, p.y - GetGroundHeight(p.x, p.z));
}

void BattleTools::GetFixYPosintion(Vector3 pos2d, Vector3& result) {
    // The y of pos2d is ignored; the probe supplies the height.
    Vector3 onGround(pos2d.x, GetGroundHeight(pos2d.x, pos2d.z), pos2d.z);
    NavMeshHit hit;
    result = NavMesh::SamplePosition(onGround, hit, kNavSearchDistance, NavMesh::AllAreas) ? hit.position
                                                                                            : Vector3::zero();
}

float BattleTools::GetDistanceFor2D(Vector3 startPos, Vector3 endPos) {
    return Vector2::Distance(Vector2(startPos.x, startPos.z), Vector2(endPos.x, endPos.z));
}

float BattleTools::CapsuleCast(CharacterController* c, Vector3 direction, float maxDistance, int layMask) {
    if (!c) return maxDistance;
    float h = c->height();
    Vector3 bottom = c->transform().position() + c->center() - Vector3::up() * h * 0.5f;
    Vector3 top = bottom + Vector3::up() * h;
    // The buffer limits a sweep to 30 hits. The loop takes the minimum, so their order does not
    // matter, and no hit leaves maxDistance.
    int count = Physics::CapsuleCastNonAlloc(bottom, top, c->radius(), direction, helpHits, maxDistance, layMask);
    float nearest = maxDistance;
    for (int i = 0; i < count; ++i) nearest = std::min(nearest, helpHits[static_cast<size_t>(i)].distance);
    return nearest;
}

float BattleTools::GetServerAngleToClient(float sAngle) {
    // The constants are the single-precision ones the server's angles were made with.
    constexpr float kTwoPi = 6.2831855f;
    constexpr float kFiveHalvesPi = 7.853982f;
    constexpr float kRadToDeg = 57.29578f;
    // Only one turn is added, so the input should not lie below -2π. An angle of 0 gives 450
    // degrees, π/2 gives 360, and -π/2 becomes 3π/2 and gives 180.
    float a = sAngle < 0 ? sAngle + kTwoPi : sAngle;
    return (kFiveHalvesPi - a) * kRadToDeg;
}

float BattleTools::RoundAngle(float angle) {
    // One remainder in place of adding whole turns: a huge negative angle would never grow.
    float turned = std::fmod(angle + 7.5f, 360.0f);
    // An angle of -20 becomes -12.5, then 347.5, and ends as 345. The second remainder matters for
    // a tiny negative value: adding 360 can round to exactly 360, which must become 0.
    if (turned < 0) turned = std::fmod(turned + 360.0f, 360.0f);
    return std::floor(turned / 15.0f) * 15.0f;
}

}  // namespace mavo
