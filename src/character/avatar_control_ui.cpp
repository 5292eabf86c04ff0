/*
 * Builds a node under a UI parent and fills it with either a whole model or one equipment piece,
 * then routes actions to whichever exists. A model is held as an avatar control, a piece as a cell
 * display, and the action methods try the control first. A requested action carries an end
 * callback that fades back to the default action, which itself has no callback, so the chain stops
 * there. Position, scale and delta rotation act on the inner node. One of the create methods has
 * to run before the transform methods are used.
 */
#include "character/avatar_control_ui.h"

#include <cmath>

#include "assets/url_manager.h"
#include "battle/battle_tools.h"
#include "character/avatar_cell.h"
#include "platform/engine/engine.h"

namespace mavo {

namespace {

// Parenting with false keeps local values instead of preserving the world pose; position and scale
// are then reset, and rotation is left for the caller to set.
SceneObject& NewNode(const std::string& name, Transform& parent) {
    auto node = SceneObject::Create(name);
    node->transform().SetParent(&parent, false);
    node->transform().SetLocalPosition(Vector3::zero());
    node->transform().SetLocalScale(Vector3::one());
    return *node;
}

// Maps an angle into the range 0 to 360. fmod keeps the sign of its input, so -30 stays -30 and
// becomes 330, while 725 becomes 5.
float Wrap360(float angle) {
    float wrapped = std::fmod(angle, 360.0f);
    return wrapped < 0 ? wrapped + 360.0f : wrapped;
}

}  // namespace

AvatarControlUI::AvatarControlUI() = default;
AvatarControlUI::~AvatarControlUI() = default;

void AvatarControlUI::CreateModel(const std::string& modelId, int hairId, Transform& tfParent, const std::string& aniId,
                                  Vector3 angle, const std::string& action) {
    SceneObject& root = NewNode("avatar_root", tfParent);
    m_atRoot = Handle<SceneObject>(&root);
    SceneObject& node = NewNode(modelId, root.transform());
    m_goRoot = Handle<SceneObject>(&node);
    defaultAction = action;
    m_avatarControl = AvatarControl::Create(!aniId.empty());
    // The root must be set before CreateMain, because the body is placed under it there.
    m_avatarControl->objRoot = Handle<SceneObject>(&node);
    m_avatarControl->CreateMain(UrlManager::GetBodyPath(modelId), aniId, hairId);
    m_avatarControl->Play(action, {}, 0);
    for (SceneObject* o : {&root, &node}) {
        o->transform().SetLocalPosition(Vector3::zero());
        o->transform().SetLocalEulerAngles(angle);
        o->transform().SetLocalScale(Vector3::one());
    }
    BattleTools::ChangeAllLayer(&root.transform(), tfParent.layer());
}

void AvatarControlUI::CreateModelByUrl(const std::string& url, Transform& tfParent, const std::string& aniId,
                                       const std::string& action) {
    SceneObject& node = NewNode(url, tfParent);
    m_goRoot = Handle<SceneObject>(&node);
    defaultAction = action;
    m_avatarControl = AvatarControl::Create(!aniId.empty());
    m_avatarControl->objRoot = Handle<SceneObject>(&node);
    m_avatarControl->CreateMain(url, aniId, 0);
    m_avatarControl->Play(action, {}, 0);
    node.transform().SetLocalRotation(Quaternion::identity());
    BattleTools::ChangeAllLayer(&node.transform(), tfParent.layer());
}

void AvatarControlUI::CreateCell(Transform& tfParent, int cellType, int dispId, Vector3 angle, const std::string& action) {
    SceneObject& node = NewNode(std::to_string(cellType) + "_" + std::to_string(dispId), tfParent);
    m_goRoot = Handle<SceneObject>(&node);
    defaultAction = action;
    m_avatarCell = Make<AvatarCellDisplay>(cellType, dispId);
    Handle<SceneObject> nodeHandle(&node);
    Handle<Transform> parentHandle(&tfParent);
    // The callback holds handles rather than references: the load may finish after the node or
    // parent is gone. A lost node ends the callback, a lost parent skips only the layer change. It
    // is added before Load so that no completion is missed.
    m_avatarCell->fnLoaded.Add([nodeHandle, parentHandle, action, angle](AvatarCellDisplay* cell) {
        SceneObject* holder = nodeHandle.Get();
        if (!holder) return;
        if (SceneObject* main = cell->mainObj.Get()) {
            main->transform().SetParent(&holder->transform(), false);
            main->transform().SetLocalPosition(Vector3::zero());
        }
        cell->Ani_Play(action);
        holder->transform().SetLocalEulerAngles(angle);
        if (Transform* parent = parentHandle.Get()) BattleTools::ChangeAllLayer(&holder->transform(), parent->layer());
    });
    m_avatarCell->Load();
}

void AvatarControlUI::PlayerAction(const std::string& action) {
    // The cast picks the overload without arguments, since PlayDefaultAction has two.
    SkeletonMovie::PlayEndFn back =
        WeakCall(this, static_cast<void (AvatarControlUI::*)()>(&AvatarControlUI::PlayDefaultAction));
    if (m_avatarControl) {
        // An action that is already current is not restarted, and its existing end callback stays
        // in force.
        if (m_avatarControl->curAnimationName() != action) m_avatarControl->CrossFade(action, back, kModelFade, 0);
        return;
    }
    SkeletonMovie* part = m_avatarCell ? m_avatarCell->skeletonMovie.Get() : nullptr;
    if (part && part->curAnimationName() != action) part->CrossFade(action, back, kCellFade, 0);
}

void AvatarControlUI::PlayDefaultAction(const std::string& action) {
    defaultAction = action;
    // Goes through PlayerAction, so if the action is already playing only the stored default
    // changes.
    PlayerAction(action);
}

void AvatarControlUI::PlayDefaultAction() {
    if (m_avatarControl) {
        m_avatarControl->CrossFade(defaultAction, {}, kModelFade, 0);
        return;
    }
    if (SkeletonMovie* part = m_avatarCell ? m_avatarCell->skeletonMovie.Get() : nullptr) {
        part->CrossFade(defaultAction, {}, kCellFade, 0);
    }
}

void AvatarControlUI::SetScale(float scale) {
    if (SceneObject* node = m_goRoot.Get()) node->transform().SetLocalScale({scale, scale, scale});
}

void AvatarControlUI::SetPosition(Vector3 pos) { m_goRoot->transform().SetPosition(pos); }
void AvatarControlUI::SetLocalPosition(Vector3 pos) { m_goRoot->transform().SetLocalPosition(pos); }
Vector3 AvatarControlUI::Pos() const { return m_goRoot->transform().position(); }
// Turns the outer root, which only CreateModel makes. SetRotDelta turns the inner node instead, so
// the two rotations add up.
void AvatarControlUI::SetRotation(Vector3 angle) { m_atRoot->transform().SetLocalEulerAngles(angle); }

void AvatarControlUI::SetRotDelta(Vector3 delta) {
    Transform& t = m_goRoot->transform();
    Vector3 e = t.localEulerAngles();
    // Only the old angle is wrapped, not the sum: 350 plus a delta of 20 is set as 370, and the
    // next call wraps that to 10 before adding.
    t.SetLocalEulerAngles({Wrap360(e.x) + delta.x, Wrap360(e.y) + delta.y, Wrap360(e.z) + delta.z});
}

void AvatarControlUI::SetRenderQ(int startRenderQ) {
    // Only a model has avatar material; for a single piece this does nothing.
    if (m_avatarControl) m_avatarControl->avatarMaterial->SetStartRenderQ(startRenderQ);
}

void AvatarControlUI::SetKeyword(const std::string& keyword, bool state) {
    if (m_avatarControl) m_avatarControl->avatarMaterial->SetKeyword(keyword, state);
}

void AvatarControlUI::SetAvatarCell(int type, int equipId) { m_avatarControl->SetAvatarCell(type, equipId); }

void AvatarControlUI::Dispose() {
    if (m_avatarControl) m_avatarControl->Dispose();
    if (m_avatarCell) m_avatarCell->Dispose();
    // With both references cleared, later action, render-queue and keyword calls do nothing.
    m_avatarControl = {};
    m_avatarCell = {};
    if (SceneObject* root = m_atRoot.Get()) Destroy(root);
    m_atRoot = {};
}

}  // namespace mavo
