/*
 * Keeps a turning drum covered with segments and hands over from theme to theme. SetScene is the
 * entry: it clears the old ring, records each theme's target lights, builds the new ring and
 * applies the start look at once. From then on Update turns the drum, CheckNext passes a front
 * segment that has gone by to CreateNextNode, and CheckAnimatorAni starts the opening and the
 * light blend. These steps share nodeGOList (key 0 is the front), nodeIndex, nodeCount,
 * rotationType and aniNode, the opening still waiting to play.
 */
#include "render/game_scene_always_rotation.h"

#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/graphics/light.h"
#include "render/environment_color_control.h"

namespace mavo {

namespace {

LightInfo Record(const Light& light) {
    LightInfo info;
    info.position = light.transform().position();
    info.eulerAngles = light.transform().eulerAngles();
    info.lightColor = light.color;
    info.intensity = light.intensity;
    info.innerSpotAngle = light.innerSpotAngle;
    info.range = light.range;
    return info;
}

// A missing control gives a record with `active` false, which makes LerpLightValue leave the
// environment alone.
EccInfo Record(const EnvironmentColorControl* control) {
    EccInfo info;
    if (!control) return info;
    info.active = true;
    info.ambientColor = control->ambientColor;
    info.equatorColor = control->equatorColor;
    info.groundColor = control->groundColor;
    info.fog = control->fog;
    info.fogColort = control->fogColort;
    info.startDis = control->startDis;
    info.endDis = control->endDis;
    return info;
}

/// Lights by object name; of two with one name the first found counts.
void RecordLights(const SceneObject& root, bool includeInactive, std::map<std::string, LightInfo>& into) {
    for (Light* light : root.GetComponentsInChildren<Light>(includeInactive)) {
        into.emplace(light->sceneObject().name(), Record(*light));
    }
}

float Blend(float from, float to, float t) { return from + (to - from) * t; }
Vector3 Blend(Vector3 from, Vector3 to, float t) { return from + (to - from) * t; }
Color Blend(Color from, Color to, float t) {
    return {Blend(from.r, to.r, t), Blend(from.g, to.g, t), Blend(from.b, to.b, t), Blend(from.a, to.a, t)};
}

}  // namespace

const std::vector<Ref<RotationNode>>& GameSceneAlwaysRotation::Themes() const {
    // The list is returned by reference, so a null rotationNodes needs an empty list that outlives
    // the call.
    static const std::vector<Ref<RotationNode>> none;
    return rotationNodes ? rotationNodes->items : none;
}

RotationNode* GameSceneAlwaysRotation::Theme() const {
    if (nodeIndex < 0 || nodeIndex >= static_cast<int>(Themes().size())) return nullptr;
    return Themes()[static_cast<size_t>(nodeIndex)].Get();
}

SceneObject* GameSceneAlwaysRotation::Front() const {
    // `find` rather than `[]`, which would add an empty entry at 0 and make an empty ring look
    // filled.
    auto it = nodeGOList.find(0);
    return it == nodeGOList.end() ? nullptr : it->second.Get();
}

// Angles past half a turn become negative, so that a segment short of the front compares as
// smaller: 350 gives -10, 725 gives 5, -190 gives 170.
float GameSceneAlwaysRotation::NormaliseZ(float z) {
    if (z > 360) z = std::fmod(z, 360.0f);
    if (z > 180) z -= 360;
    if (z < -180) z += 360;
    return z;
}

float GameSceneAlwaysRotation::GetCheckEulerZ(const Transform& node) { return NormaliseZ(node.eulerAngles().z); }

void GameSceneAlwaysRotation::OnStart() {
    lastAniName.clear();
    // Must be read before SetScene, which turns the drum back to lastAngle on every call.
    lastAngle = transform().localEulerAngles().z;
    mulSpeed = 1;
    SetScene(startIndex);
}

SceneObject* GameSceneAlwaysRotation::MakeSegment(SceneObject* templ) {
    if (!templ) return nullptr;
    Ref<SceneObject> made = Instantiate(*templ, templ->transform().parent(), false);
    // The template may have been switched off by HideAllNodes, so the copy is switched on
    // explicitly.
    made->SetActive(true);
    return made.Get();
}

// The ring holds handles, so clearing the map alone would leave the instances in the scene.
void GameSceneAlwaysRotation::DestroyRing() {
    for (auto& [key, node] : nodeGOList) {
        if (SceneObject* o = node.Get()) DestroyImmediate(o);
    }
    nodeGOList.clear();
}

void GameSceneAlwaysRotation::SetScene(int index) {
    if (Themes().empty()) {
        SetEnabled(false);
        return;
    }
    startIndex = index;
    transform().SetLocalEulerAngles({0, 0, lastAngle});
    DestroyRing();
    // Has to run before PrepareRotation, whose LerpLightValue(1) reads the targets recorded here.
    PrepareToLight();
    HideAllNodes();
    PrepareRotation();
    CheckNext();
    CheckAnimatorAni();
    // CheckAnimatorAni may just have set this to 0; the start look is already applied, so no blend
    // should follow.
    lerpValue = 1;
}

void GameSceneAlwaysRotation::HideAllNodes() {
    for (const auto& theme : Themes()) {
        if (!theme) continue;
        if (SceneObject* o = theme->aniNode.Get()) o->SetActive(false);
        if (SceneObject* o = theme->loopNode.Get()) o->SetActive(false);
    }
}

void GameSceneAlwaysRotation::PrepareToLight() {
    for (const auto& theme : Themes()) {
        SceneObject* opening = theme ? theme->aniNode.Get() : nullptr;
        if (!opening) continue;
        // RecordLights keeps entries that exist, so without the clear a second SetScene would hold
        // on to old values.
        theme->toLightDic.clear();
        // Inactive lights count too, because HideAllNodes leaves the openings switched off after
        // the first SetScene.
        RecordLights(*opening, true, theme->toLightDic);
        theme->toEccInfo = Record(opening->GetComponentInChildren<EnvironmentColorControl>(true));
    }
}

// Takes the live look as the start of a blend, from active lights only. Without a light root both
// records end up empty, so nothing old can be blended from.
void GameSceneAlwaysRotation::PrepareFromLight() {
    fromLightDic.clear();
    SceneObject* root = lightRoot.Get();
    if (!root) {
        fromEccInfo = EccInfo();
        return;
    }
    RecordLights(*root, false, fromLightDic);
    fromEccInfo = Record(root->GetComponentInChildren<EnvironmentColorControl>(false));
}

void GameSceneAlwaysRotation::PrepareRotation() {
    // Needs at least one theme, which SetScene checks: with none the upper bound would be -1,
    // below the lower one, and std::clamp does not allow that. With 4 themes, index 9 becomes 3.
    startIndex = std::clamp(startIndex, 0, static_cast<int>(Themes().size()) - 1);
    nodeIndex = startIndex;
    // The ring's segments count as places already shown. With both loop counts at 3, the first
    // recycling moves on to the next theme.
    nodeCount = loopCount;
    RotationNode* theme = Theme();
    // A ring of no segments (a count of 0 or less, or a theme without its segment) stays empty.
    for (int k = 0; k < loopCount && theme; ++k) {
        if (SceneObject* segment = MakeSegment(theme->loopNode.Get())) nodeGOList[k] = segment;
    }
    disRotationZ = kSpacing;
    if (SceneObject* front = Front()) {
        initFrontEuler = front->transform().eulerAngles();
        for (auto& [k, node] : nodeGOList) {
            // With a front at 0 the segments stand at 0, -22.5 and -45.
            node->transform().SetEulerAngles({initFrontEuler.x, initFrontEuler.y, initFrontEuler.z - kSpacing * static_cast<float>(k)});
        }
    }
    rotationType = RotationType::Looping;
    // The speed is worked out here, so a new rotationSpeedRate counts from the next SetScene.
    speed = (theme ? theme->rotationSpeed : 0) * rotationSpeedRate;
    aniNode = theme ? theme->aniNode : Handle<SceneObject>();
    PrepareFromLight();
    LerpLightValue(1);
}

void GameSceneAlwaysRotation::Update() {
    // A multiplier of 0 or less pauses the light blend and the ring checks along with the turning.
    if (mulSpeed <= 0) return;
    if (lerpValue < 1) {
        // The last step may pass 1; LerpLightValue clamps it, so the blend ends exactly on the
        // target.
        lerpValue += Time::deltaTime() / lerpTime;
        LerpLightValue(lerpValue);
    }
    Vector3 e = transform().localEulerAngles();
    transform().SetLocalEulerAngles({e.x, e.y, e.z + speed * Time::deltaTime() * mulSpeed});
    CheckNext();
    CheckAnimatorAni();
}

// Handles at most one segment per call. With a front that started at 0 the limit is 22.5, one
// spacing further on. nodeCount is compared with the current theme's loopCount before
// CreateNextNode, so the segment made next already belongs to the new theme.
void GameSceneAlwaysRotation::CheckNext() {
    SceneObject* front = Front();
    RotationNode* theme = Theme();
    if (!front || !theme) return;
    float z = GetCheckEulerZ(front->transform());
    if (z > 90 || z > initFrontEuler.z + disRotationZ) {
        if (nodeCount >= theme->loopCount) ChangeToNextNode();
        CreateNextNode();
    }
}

void GameSceneAlwaysRotation::ChangeToNextNode() {
    // While a change of theme is still running the request is dropped, so no theme is skipped
    // halfway. After the last theme the first follows; a single theme follows itself.
    if (rotationType != RotationType::Looping || Themes().empty()) return;
    nodeIndex = (nodeIndex + 1) % static_cast<int>(Themes().size());
    rotationType = RotationType::PrepareAnimation;
}

// Recycles the front place. In Looping the same object moves to the back; the other states replace
// it with a segment of the new theme. For a ring of three old segments A: A A A, then A A opening,
// A opening loop, opening loop loop, and PrepareThird replaces the opening itself, leaving three
// loop segments and Looping.
void GameSceneAlwaysRotation::CreateNextNode() {
    SceneObject* front = Front();
    RotationNode* theme = Theme();
    if (!front || !theme) return;
    // Read now, because replaceFront destroys the front before the new place is worked out.
    Vector3 e = front->transform().localEulerAngles();
    SceneObject* next = nullptr;
    auto replaceFront = [&](SceneObject* templ) {
        DestroyImmediate(front);
        next = MakeSegment(templ);
    };
    switch (rotationType) {
        case RotationType::Looping:
            next = front;
            break;
        case RotationType::PrepareAnimation:
            if (theme->aniNode) {
                replaceFront(theme->aniNode.Get());
                nodeCount = 0;
                aniNode = next;
                rotationType = RotationType::PrepareFirst;
            } else {
                // Without an opening this step already supplies the first loop segment, so
                // PrepareFirst is skipped and two more replacements fill a ring of three.
                replaceFront(theme->loopNode.Get());
                nodeCount = 1;
                aniNode = nullptr;
                rotationType = RotationType::PrepareSecond;
            }
            break;
        case RotationType::PrepareFirst:
            replaceFront(theme->loopNode.Get());
            rotationType = RotationType::PrepareSecond;
            break;
        case RotationType::PrepareSecond:
            replaceFront(theme->loopNode.Get());
            rotationType = RotationType::PrepareThird;
            break;
        case RotationType::PrepareThird:
            replaceFront(theme->loopNode.Get());
            aniNode = nullptr;
            rotationType = RotationType::Looping;
            break;
    }
    ++nodeCount;
    // A whole ring further back: with three segments, a front at local angle 22.5 puts the new one
    // at -45, one spacing behind the last at -22.5.
    if (next) next->transform().SetLocalEulerAngles({e.x, e.y, e.z - disRotationZ * static_cast<float>(loopCount)});
    // Every segment moves one place forward; the new one joins at the back.
    int last = static_cast<int>(nodeGOList.size()) - 1;
    for (int k = 0; k < last; ++k) nodeGOList[k] = nodeGOList[k + 1];
    if (next) {
        nodeGOList[last] = next;
    } else {
        // Nothing could be made, so the ring shrinks by one and its keys stay without gaps from 0.
        nodeGOList.erase(last);
    }
}

// Fires once per opening, since aniNode is cleared at the end. An opening that joins at -45 turns
// 35.5 degrees before it passes kOpeningAngle.
void GameSceneAlwaysRotation::CheckAnimatorAni() {
    SceneObject* opening = aniNode.Get();
    if (!opening || GetCheckEulerZ(opening->transform()) <= kOpeningAngle) return;
    for (Animator* a : opening->GetComponentsInChildren<Animator>(false)) {
        if (!a->IsActiveAndEnabled()) continue;
        a->Play(kOpeningState, 0, 0);
        a->SetSpeed(std::max(speed * mulSpeed, 0.0f));
        break;
    }
    RotationNode* theme = Theme();
    Animator* backdrop = animator.Get();
    // A backdrop animation that is already the current one is not restarted.
    if (theme && !theme->aniName.empty() && backdrop && theme->aniName != lastAniName) {
        backdrop->Play(theme->aniName, 0, 0);
        lastAniName = theme->aniName;
    }
    lerpValue = 0;
    // The blend starts from the lights as they are now, so it has no jump even if they were
    // changed meanwhile.
    PrepareFromLight();
    aniNode = nullptr;
}

// Lights pair up by object name; one missing from either record keeps its state. At t 0.25 an
// intensity going from 2 to 6 becomes 3.
void GameSceneAlwaysRotation::LerpLightValue(float value) {
    float t = Mathf::Clamp01(value);
    RotationNode* theme = Theme();
    SceneObject* root = lightRoot.Get();
    if (!theme || !root) return;
    for (Light* light : root->GetComponentsInChildren<Light>(false)) {
        const std::string& key = light->sceneObject().name();
        auto from = fromLightDic.find(key);
        auto to = theme->toLightDic.find(key);
        if (from == fromLightDic.end() || to == theme->toLightDic.end()) continue;
        const LightInfo& a = from->second;
        const LightInfo& b = to->second;
        light->transform().SetPosition(Blend(a.position, b.position, t));
        light->transform().SetEulerAngles(Blend(a.eulerAngles, b.eulerAngles, t));
        light->color = Blend(a.lightColor, b.lightColor, t);
        light->intensity = Blend(a.intensity, b.intensity, t);
        light->range = Blend(a.range, b.range, t);
        light->innerSpotAngle = Blend(a.innerSpotAngle, b.innerSpotAngle, t);
    }
    EnvironmentColorControl* control = root->GetComponentInChildren<EnvironmentColorControl>(false);
    const EccInfo& a = fromEccInfo;
    const EccInfo& b = theme->toEccInfo;
    if (!control || !a.active || !b.active) return;
    control->ambientColor = Blend(a.ambientColor, b.ambientColor, t);
    control->equatorColor = Blend(a.equatorColor, b.equatorColor, t);
    control->groundColor = Blend(a.groundColor, b.groundColor, t);
    if (control->isEditorFog) {
        // On and off have no halfway state, so when the two looks differ in fog the target's
        // settings apply from the first step.
        if (a.fog != b.fog) {
            control->fog = b.fog;
            control->fogColort = b.fogColort;
            control->startDis = b.startDis;
            control->endDis = b.endDis;
        } else if (control->fog) {
            control->fogColort = Blend(a.fogColort, b.fogColort, t);
            control->startDis = Blend(a.startDis, b.startDis, t);
            control->endDis = Blend(a.endDis, b.endDis, t);
        }
    }
    control->UpdateControl();
}

void GameSceneAlwaysRotation::SetLastAngle(float angle) {
    lastAngle = angle;
    transform().SetLocalEulerAngles({0, 0, angle});
}

// One number sets both how many places a theme lasts and the ring size; PrepareRotation builds the
// ring, so the number of segments follows at the next SetScene.
void GameSceneAlwaysRotation::SetRotationNodesLoopCount(int value) {
    for (const auto& theme : Themes()) {
        if (theme) theme->loopCount = value;
    }
    loopCount = value;
}

void GameSceneAlwaysRotation::SetStartAngle(Vector3 startPos, Vector3 targetPos) {
    // A temporary object under the drum's parent turns both local positions into world positions.
    Ref<SceneObject> help = SceneObject::Create("helpGO");
    help->transform().SetParent(transform().parent(), false);
    help->transform().SetLocalPosition(startPos);
    Vector3 start = help->transform().position();
    help->transform().SetLocalPosition(targetPos);
    Vector3 target = help->transform().position();
    DestroyImmediate(help.Get());
    Vector3 centre = transform().position();
    Vector3 a = start - centre, b = target - centre;
    // A point on the drum's centre has no direction, so the drum then stays as it is.
    float angle = a.Magnitude() > 0 && b.Magnitude() > 0 ? Vector3::Angle(a, b) : 0;
    Vector3 e = transform().localEulerAngles();
    transform().SetLocalEulerAngles({e.x, e.y, e.z + angle});
}

}  // namespace mavo
