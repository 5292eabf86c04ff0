/*
 * Carries out the steps of an animation plot. `CreateAniNodeAction` picks an action by node type,
 * and its `SetNodeAndStart` starts the work on a character, effect, camera, screen or sound.
 * Actions that start clips or moves keep their ids in `playId` and `moveId`, which `Dispose` uses
 * to close them. Those that call `ListenForStop` also reach `Dispose` through the plot's stop
 * event. Targets are looked up when a step starts, and a step whose target is missing is passed
 * over.
 */
#include "story/ani_node_actions.h"

#include "character/base_character.h"
#include "character/fight_character.h"
#include "core/main_view.h"
#include "core/u_event_dispatcher.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/media/audio_source.h"
#include "platform/runtime/log.h"
#include "render/camera_field_view.h"
#include "services/sound_manager.h"
#include "story/animation_module.h"
#include "story/animation_module_event.h"
#include "story/animation_module_logic.h"
#include "story/animation_shake_camera.h"
#include "story/plot_records.h"
#include "story/story_camera_move_ani_event.h"
#include "story/story_move_liner_ani_event.h"
#include "story/story_screen_requests.h"

namespace mavo {

namespace {

constexpr const char* kVideoScreen = "StoryVideoPlayerUI";

AnimationModule* Stage() { return AnimationModule::ins.Get(); }

/// A straight move of `target`'s local position at `speed` units a second; 0 when there is
/// nothing to move (no speed, or already there).
int32_t MoveBySpeed(Transform& target, Vector3 to, float speed) {
    // This test also guards the division below. A distance of 10 at speed 5 gives a move of 2
    // seconds.
    if (speed <= 0) return 0;
    Vector3 from = target.localPosition();
    float seconds = Vector3::Distance(from, to) / speed;
    if (seconds <= 0) return 0;
    return StoryMoveLinerAniEvent::Play(from, to, seconds, &target, {});
}

// Adding and removing both build their callback here, so the two calls name the same node and
// handler.
UEventDispatcher::EventCallBack StopListener(AniStoppableNode* node, void (AniStoppableNode::*handler)(const UEventData&)) {
    UEventDispatcher::EventCallBack callback;
    callback.Add(node, handler);
    return callback;
}

}  // namespace

// A type with no action here gives null, so the caller has to test the result.
Ref<INodeAction> CreateAniNodeAction(int32_t nodeType) {
    switch (static_cast<PlotNodeType>(nodeType)) {
        case PlotNodeType::ExecuteAct: return Make<AniActionNode>();
        case PlotNodeType::OperateObject: return Make<AniOperateObjectNode>();
        case PlotNodeType::Dialog: return Make<AniDialogNode>();
        case PlotNodeType::CamareOperate: return Make<AniOperateCameraNode>();
        case PlotNodeType::PlayVideo: return Make<AniPlayVideoNode>();
        case PlotNodeType::ShakeCamare: return Make<AniShakeCameraNode>();
        case PlotNodeType::OperateUI: return Make<AniOperateUINode>();
        case PlotNodeType::OperateSound: return Make<AniOperateSoundNode>();
        default: return nullptr;
    }
}

// ---- clips and moves that stop with the plot ----

void AniStoppableNode::ListenForStop() {
    AnimationModuleLogic::aniEventDispatcher().AddEventListener(AnimationModuleEvent::ANIMATION_PLOT_STOP_WITH_ID,
                                                                StopListener(this, &AniStoppableNode::OnPlotStop));
}

void AniStoppableNode::OnPlotStop(const UEventData&) { Dispose(); }

// Ids above 0 stand for something started; 0 means there is nothing to close, as when
// `MoveBySpeed` had no way to go.
void AniStoppableNode::Dispose() {
    if (playId > 0) StoryCameraMoveAniEvent::Close(playId);
    if (moveId > 0) StoryMoveLinerAniEvent::Close(moveId);
    AnimationModuleLogic::aniEventDispatcher().RemoveEventListener(AnimationModuleEvent::ANIMATION_PLOT_STOP_WITH_ID,
                                                                   StopListener(this, &AniStoppableNode::OnPlotStop));
}

// ---- kind 1 ----

void AniActionNode::SetNodeAndStart(NodeProto& node) {
    // The node must carry the record of its own kind, since it is dereferenced without a test; the
    // other actions that read their record rely on the same.
    const ExecuteActProto& act = *node.executeAct;
    AnimationModule* stage = Stage();
    // The character lookup comes first, so an id that names a character is handled as one whatever
    // its `executorType`. An effect is considered only when no character is found, and only for a
    // move.
    if (BaseCharacter* character = stage ? stage->GetObject(act.executorID) : nullptr)
        ActCharacter(act, *character);
    else if (act.executorType == kPlotEffectType && act.move)
        ActEffect(act);
}

// Takes one of three paths: without `move` it plays a clip and may turn the character, with
// `moveAni` it follows a recorded path, and otherwise it goes straight to `movePos`. Clips need a
// `FightCharacter`; turning and moving work for any character.
void AniActionNode::ActCharacter(const ExecuteActProto& act, BaseCharacter& character) {
    auto* fighter = dynamic_cast<FightCharacter*>(&character);
    if (!act.move) {
        if (fighter && !act.actionName.empty()) {
            FightCharacter::PlayEndFn then;
            if (!act.nextAction.empty()) {
                // The clip may end after the fighter is gone, so the callback holds a handle and
                // tests it before playing the next clip.
                Handle<FightCharacter> keep(fighter);
                then = [keep, next = act.nextAction] {
                    if (keep) keep->Play(next);
                };
            }
            fighter->Play(act.actionName, then);
        }
        // Only positive angles turn the character.
        if (act.faceDirX > 0 || act.faceDirY > 0 || act.faceDirZ > 0) character.LookAtEuler(act.Facing());
        return;
    }
    // A recorded path wins over `movePos`, which is then not read. The fighter's clip starts
    // alongside it, so the character can walk while it is carried.
    if (!act.moveAni.empty()) {
        if (fighter && !act.actionName.empty()) fighter->Play(act.actionName);
        playId = StoryCameraMoveAniEvent::Play(act.moveAni, &character.transform());
        ListenForStop();
        return;
    }
    // Fewer than three numbers name no target: the move is skipped.
    if (std::optional<Vector3> to = PlotXYZ(act.movePos))
        moveId = MoveBySpeed(character.transform(), *to, act.moveSpeed);
}

// Moves an effect that an object step has made available under the same id. As with characters, a
// recorded path is preferred to a straight move.
void AniActionNode::ActEffect(const ExecuteActProto& act) {
    EffectThing* effect = AniOperateObjectNode::GetEffect(act.executorID);
    // An effect that is missing or inactive is left alone, and no id is kept.
    if (!effect || !effect->IsActiveAndEnabled()) return;
    if (!act.moveAni.empty()) {
        playId = StoryCameraMoveAniEvent::Play(act.moveAni, &effect->transform());
        return;
    }
    // A speed of 0 or less leaves the effect where it is.
    if (std::optional<Vector3> to = PlotXYZ(act.movePos)) moveId = MoveBySpeed(effect->transform(), *to, act.moveSpeed);
}

// ---- kind 4 ----

void AniDialogNode::SetNodeAndStart(NodeProto&) { Log::Info("动画暂时不支持对话，如需支持请联系程序"); }

// ---- kind 5 ----

void AniOperateCameraNode::SetNodeAndStart(NodeProto& node) {
    const CamareOperateproto& op = *node.camareOperate;
    AnimationModule* stage = Stage();
    Camera* camera = stage ? stage->camera() : nullptr;
    if (!camera) return;
    // A named camera clip replaces the whole placement: the position, angles and field of view of
    // the record are ignored.
    if (!op.opName.empty()) {
        playId = StoryCameraMoveAniEvent::Play(op.opName, &camera->transform());
        ListenForStop();
        return;
    }
    Place(op, *camera);
    ListenForStop();
}

// Applies position, angles and field of view independently, so a record may set just one of them.
// A position or angle text that does not give three numbers leaves that part unchanged.
void AniOperateCameraNode::Place(const CamareOperateproto& op, Camera& camera) {
    Transform& lens = camera.transform();
    if (std::optional<Vector3> to = PlotXYZ(op.cameraPos)) {
        // A time of 0 or less jumps at once. Otherwise the time is in milliseconds, so 1500
        // becomes a move of 1.5 seconds.
        if (op.moveTime <= 0) {
            camera.SetEnabled(false);
            lens.SetLocalPosition(*to);
            // After a jump the camera is enabled, even if it was disabled before.
            camera.SetEnabled(true);
        } else {
            moveId = StoryMoveLinerAniEvent::Play(lens.localPosition(), *to, static_cast<float>(op.moveTime) / 1000.0f,
                                                  &lens, {});
        }
    }
    // The angles are set at once, even while a timed move of the position is still running.
    if (std::optional<Vector3> euler = PlotXYZ(op.cameraEula)) lens.SetLocalEulerAngles(*euler);
    if (op.filedView > 0) {
        // When the camera has a `CameraFieldView`, the value goes through that component instead
        // of straight to the camera.
        if (auto* fieldView = camera.GetComponent<CameraFieldView>())
            fieldView->SetFieldOfView(op.filedView);
        else
            camera.SetFieldOfView(op.filedView);
    }
}

// ---- kind 6 ----

void AniPlayVideoNode::SetNodeAndStart(NodeProto& node) {
    // The same screen and request as the story's video node.
    const std::string& url = node.playVideo->videoUrl;
    // Without an address there is nothing to play, so the screen is not opened.
    if (url.empty()) return;
    StoryScreenRequests::Open(kVideoScreen, Value(StoryScreenRequests::Data(node.executeTime, url)));
}

// ---- kind 7 ----

// The stop is the same for every shake node, so one standing listener serves them all: one per
// node would keep every node played and grow the stop event's listeners with each shake.
constexpr char kStopShakeAtPlotStop = 0;

void AniShakeCameraNode::SetNodeAndStart(NodeProto& node) {
    UEventDispatcher::EventCallBack onStop;
    // The address of the constant serves as the listener's identity, so every shake node registers
    // under the same one. The callback captures nothing and looks the stage up when the stop
    // arrives, so it does not depend on the node that added it.
    onStop.Add(CallbackIdentity{&kStopShakeAtPlotStop}, [](const UEventData&) {
        AnimationModule* stage = Stage();
        if (stage && stage->enabled() && stage->shakeCamera) stage->shakeCamera->StopShake();
    });
    AnimationModuleLogic::aniEventDispatcher().AddEventListener(AnimationModuleEvent::ANIMATION_PLOT_STOP_WITH_ID,
                                                                onStop);
    AnimationModule* stage = Stage();
    if (stage && stage->enabled() && stage->shakeCamera)
        stage->shakeCamera->StartShaking(node.shakeCamare->shakeLevel,
                                         static_cast<float>(node.shakeCamare->shakeTime) / 1000.0f);
}

// ---- kind 8 ----

void AniOperateUINode::SetNodeAndStart(NodeProto& node) {
    // `openUI` decides whether the interface mounts selected by `kLayerMask` are shown or hidden;
    // without a main view nothing changes.
    if (MainView* view = MainView::ins.Get()) view->SetUIMountNodesStatus(kLayerMask, node.operateUI->openUI);
}

// ---- kind 9 ----

void AniOperateSoundNode::SetNodeAndStart(NodeProto& node) {
    const OperateSoundProto& sound = *node.operateSound;
    SoundManager* manager = SoundManager::ins();
    if (!manager) return;
    // Only types 1 and 3 act here. Type 1 switches the shared 2D channel on or off by `openSound`,
    // and type 3 plays a sound without looking at that flag.
    switch (sound.operateType) {
        case 1:
            if (AudioSource* channel = manager->AudioSource2D()) channel->SetEnabled(sound.openSound);
            break;
        case 3:
            // The animation plots name the sound's item itself.
            manager->PlaySound(sound.soundUrl);
            break;
        default:
            break;
    }
}

}  // namespace mavo
