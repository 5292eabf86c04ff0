// The story node actions of every kind but the object operations and dialogs (those are in
// their own files), and the table that makes an action for a node kind.

#include "story/story_node_actions.h"

#include "assets/url_manager.h"
#include "character/fight_character.h"
#include "character/fighter_kinds.h"
#include "character/physic_character.h"
#include "core/app_facade.h"
#include "core/game_vars.h"
#include "core/host_hooks.h"
#include "core/main_view.h"
#include "core/notice_const.h"
#include "core/tick_utils.h"
#include "platform/animation/animator.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/media/audio_source.h"
#include "render/camera_field_view.h"
#include "services/sound_manager.h"
#include "story/plot_records.h"
#include "story/story_bus.h"
#include "story/story_camera_move_ani_event.h"
#include "story/story_city_module.h"
#include "story/story_event_const.h"
#include "story/story_move_liner_ani_event.h"
#include "story/story_screen_requests.h"
#include "story/story_shake_camera.h"

namespace mavo {

namespace {

/// "UIBaseView", "UIBaseView2", "UIPopupView" and "UITopView".
constexpr int kUiLayerMask = 15;

// Gives null when there is no story module, which the caller takes as nobody to act on.
BaseCharacter* PlotCharacter(int32_t id) {
    StoryCityModule* module = StoryCityModule::ins.Get();
    return module ? module->GetObject(id) : nullptr;
}

Transform* MainCameraTransform() {
    Camera* camera = GameVars::mainCamera.Get();
    return camera ? &camera->transform() : nullptr;
}

// Plot records keep times in milliseconds while the players and timers take seconds: 1500 becomes
// 1.5.
float Seconds(float milliseconds) { return milliseconds / 1000.0f; }

// Zeroes the caller's id through the reference, so a second call does nothing.
void CloseClip(int32_t& playId) {
    if (playId > 0) StoryCameraMoveAniEvent::Close(playId);
    playId = 0;
}

// Clip ids and move ids come from separate counters, so the same number can name one of each. An
// id must go back to the class that issued it.
void CloseMove(int32_t& moveId) {
    if (moveId > 0) StoryMoveLinerAniEvent::Close(moveId);
    moveId = 0;
}

}  // namespace

// A number outside the enum matches no case and reaches the null return. Wait is listed although
// it makes nothing: with no default label, a compiler can warn when a new kind is not handled
// here.
Ref<INodeAction> CreateStoryNodeAction(int32_t nodeType) {
    switch (static_cast<PlotNodeType>(nodeType)) {
        case PlotNodeType::ExecuteAct: return Make<ActionNode>();
        case PlotNodeType::OperateObject: return Make<OperateObjectNode>();
        case PlotNodeType::Dialog: return Make<DialogNode>();
        case PlotNodeType::CamareOperate: return Make<OperateCameraNode>();
        case PlotNodeType::PlayVideo: return Make<PlayVideoNode>();
        case PlotNodeType::ShakeCamare: return Make<ShakeCameraNode>();
        case PlotNodeType::OperateUI: return Make<OperateUINode>();
        case PlotNodeType::OperateSound: return Make<OperateSoundNode>();
        case PlotNodeType::OperateAnimator: return Make<OperateAnimatorNode>();
        case PlotNodeType::OperateNoticeConst: return Make<OperateNoticeConstNode>();
        case PlotNodeType::Wait: break;
    }
    return nullptr;
}

// ---- ActionNode ---------------------------------------------------------------------------

void ActionNode::SetNodeAndStart(NodeProto& node) {
    const ExecuteActProto& act = *node.executeAct;
    // The type decides where executorID is looked up; every type other than the effect type is
    // taken as a character.
    if (act.executorType == kPlotEffectType)
        ActOnEffect(act);
    else
        ActOnCharacter(act);
}

void ActionNode::ActOnEffect(const ExecuteActProto& act) {
    // The effect must already be in the pool that OperateObjectNode keeps; otherwise the node does
    // nothing.
    EffectThing* effect = OperateObjectNode::GetEffect(act.executorID);
    if (!effect) return;
    if (act.HasFacing()) effect->transform().SetLocalEulerAngles(act.Facing());
    // A turn is done at once and leaves nothing to stop, so the plot end is listened for just when
    // a clip was started.
    if (!act.moveAni.empty()) {
        playId = StoryCameraMoveAniEvent::Play(act.moveAni, &effect->transform());
        StoryBus::Listen(StoryEventConst::STORY_PLAY_END, this, &ActionNode::OnPlayEnd);
    }
}

void ActionNode::ActOnCharacter(const ExecuteActProto& act) {
    BaseCharacter* character = PlotCharacter(act.executorID);
    if (!character) return;
    if (act.move) {
        // A clip takes precedence: with moveAni set, movePos, moveTime and moveSpeed are not read.
        if (!act.moveAni.empty()) {
            playId = StoryCameraMoveAniEvent::Play(act.moveAni, &character->transform());
            StoryBus::Listen(StoryEventConst::STORY_PLAY_END, this, &ActionNode::OnPlayEnd);
        } else {
            auto* walker = dynamic_cast<DummyCharacter*>(character);
            // Leaving here also skips the facing and the action below.
            if (!walker) return;
            // A target of fewer than three numbers is no target: the move is left out.
            const std::optional<Vector3> target = PlotXYZ(act.movePos);
            const Vector3 from = walker->transform().localPosition();
            // A positive moveTime picks a timed slide and moveSpeed is ignored: 2000 takes 2
            // seconds however far the target is. Otherwise the character walks there at moveSpeed,
            // and the distance decides how long it takes.
            if (act.moveTime > 0) {
                walker->enableAutoGravity = false;
                if (target)
                    moveId = StoryMoveLinerAniEvent::Play(from, *target, Seconds(act.moveTime), &walker->transform(), {});
            } else {
                walker->physicMoveSpeed = act.moveSpeed;
                walker->UpdateMoveSpeed(act.moveSpeed);
                if (target) walker->NetGotoPosition(from, *target);
            }
        }
    }
    // Facing and action come after the move has been started, so they apply while it is still
    // under way.
    if (act.HasFacing()) character->LookAtEuler(act.Facing());
    // An action needs a FightCharacter; for other characters the name is passed over silently.
    if (auto* fighter = dynamic_cast<FightCharacter*>(character); fighter && !act.actionName.empty())
        fighter->Play(act.actionName);
}

void ActionNode::OnPlayEnd(const UEventData&) { Dispose(); }

// Reached from the plot end as well as from outside, possibly after the slide has ended by itself.
// Its old id then finds no entry in the map, because move ids are not reused.
void ActionNode::Dispose() {
    CloseClip(playId);
    CloseMove(moveId);
    StoryBus::Unlisten(StoryEventConst::STORY_PLAY_END, this, &ActionNode::OnPlayEnd);
}

// ---- OperateCameraNode --------------------------------------------------------------------

void OperateCameraNode::SetNodeAndStart(NodeProto& node) {
    const CamareOperateproto& op = *node.camareOperate;
    // Starting the same action again first drops the clip it still holds, whose id would otherwise
    // be overwritten and could no longer be closed.
    CloseClip(playId);
    Transform* camera = MainCameraTransform();
    // A named clip replaces the rest of the record: position, angles and field of view are read
    // just when opName is empty.
    if (!op.opName.empty()) {
        playId = StoryCameraMoveAniEvent::Play(op.opName, camera);
    } else if (camera) {
        if (const std::optional<Vector3> target = PlotXYZ(op.cameraPos)) {
            // No time means a jump; a moveTime of 500 slides for half a second from where the
            // camera is now.
            if (op.moveTime <= 0)
                camera->SetLocalPosition(*target);
            else
                moveId = StoryMoveLinerAniEvent::Play(camera->localPosition(), *target,
                                                      Seconds(static_cast<float>(op.moveTime)), camera, {});
        }
        // The angles are set at once even when the position is still sliding, since the slide
        // writes nothing but the local position.
        if (const std::optional<Vector3> angles = PlotXYZ(op.cameraEula)) camera->SetLocalEulerAngles(*angles);
        // Zero or less keeps the current field of view. A CameraFieldView on the camera gets the
        // value in preference to the camera itself. The main camera is present in the fallback, as
        // the transform tested above came from it.
        if (op.filedView > 0) {
            if (auto* fieldView = camera->sceneObject().GetComponent<CameraFieldView>())
                fieldView->SetFieldOfView(op.filedView);
            else
                GameVars::mainCamera->SetFieldOfView(op.filedView);
        }
        playId = 0;
    }
    // Registered whichever branch ran, so the plot end disposes of the action even after an
    // instant placement.
    StoryBus::Listen(StoryEventConst::STORY_PLAY_END, this, &OperateCameraNode::OnPlayEnd);
}

void OperateCameraNode::OnPlayEnd(const UEventData&) { Dispose(); }

// Closing a slide early leaves the camera at its last step; it does not jump to the target.
void OperateCameraNode::Dispose() {
    CloseClip(playId);
    CloseMove(moveId);
    StoryBus::Unlisten(StoryEventConst::STORY_PLAY_END, this, &OperateCameraNode::OnPlayEnd);
}

// ---- PlayVideoNode ------------------------------------------------------------------------

void PlayVideoNode::SetNodeAndStart(NodeProto& node) {
    const std::string& movie = node.playVideo->videoUrl;
    if (movie.empty()) return;
    // The screen reads these items by position: the time first, then the movie. The time stays in
    // milliseconds because StoryVideoPlayerUI::Show divides it by 1000 itself; converting it here
    // would turn 5000 into 0.005 seconds.
    StoryScreenRequests::Open("StoryVideoPlayerUI", Value(StoryScreenRequests::Data(node.executeTime, movie)));
}

// ---- ShakeCameraNode ----------------------------------------------------------------------

namespace {

// A disabled module counts as no stage, so neither starting nor stopping reaches its shake.
StoryShakeCamera* LiveStageShake() {
    StoryCityModule* module = StoryCityModule::ins.Get();
    if (!module || !module->enabled()) return nullptr;
    return module->shakeCamera.Get();
}

}  // namespace

// Every shake node stops the shake at every later plot end. The stop is the same for all of
// them, so one standing listener does it: one per node would keep every node played and grow
// the plot end's listeners with each shake.
constexpr char kStopShakeAtPlotEnd = 0;

void ShakeCameraNode::SetNodeAndStart(NodeProto& node) {
    UEventDispatcher::EventCallBack stop;
    // The constant's address, not its value, is the listener's identity, and it is the same for
    // each shake node. The lambda captures nothing and looks the stage up when it runs, because
    // the stage of that moment may not be the one that started the shake.
    stop.Add(CallbackIdentity{&kStopShakeAtPlotEnd}, [](const UEventData&) {
        if (StoryShakeCamera* shake = LiveStageShake()) shake->StopShake();
    });
    StoryBus::Dispatcher().AddEventListener(StoryEventConst::STORY_PLAY_END, stop);
    // The listener above is added even if there is no stage to shake now. A shakeTime of 300
    // shakes for 0.3 seconds.
    if (StoryShakeCamera* shake = LiveStageShake())
        shake->StartShaking(node.shakeCamare->shakeLevel, Seconds(static_cast<float>(node.shakeCamare->shakeTime)));
}

// ---- OperateUINode ------------------------------------------------------------------------

void OperateUINode::SetNodeAndStart(NodeProto& node) {
    // The mask 15 is 1 + 2 + 4 + 8, one bit for each of the four containers, so all of them get
    // the same openUI value.
    if (MainView* view = MainView::ins.Get()) view->SetUIMountNodesStatus(kUiLayerMask, node.operateUI->openUI);
}

// ---- OperateSoundNode ---------------------------------------------------------------------

void OperateSoundNode::SetNodeAndStart(NodeProto& node) {
    const OperateSoundProto& sound = *node.operateSound;
    SoundManager* manager = SoundManager::ins();
    if (!manager) return;
    // The type decides which field counts: 1 reads openSound and switches the 2D source itself, 2
    // and 3 read soundUrl, and other values do nothing.
    switch (sound.operateType) {
        case 1:
            if (AudioSource* channel = manager->AudioSource2D()) channel->SetEnabled(sound.openSound);
            break;
        case 2: manager->PlayOneShot2D(UrlManager::GetSoundUrl(sound.soundUrl), 1.0f); break;
        case 3: manager->PlaySound(UrlManager::GetSoundUrl(sound.soundUrl)); break;
        default: break;
    }
}

// ---- OperateAnimatorNode ------------------------------------------------------------------

void OperateAnimatorNode::SetNodeAndStart(NodeProto& node) {
    const OperateAnimatorProto& op = *node.operateAnimator;
    // The handle is shared by all nodes of this class and looked up afresh at each start. A
    // missing root or animator skips just the animation; the screen and the timer still follow.
    parentNode = SceneObject::Find("SceneRoot");
    if (SceneObject* root = parentNode.Get())
        if (auto* animator = root->GetComponent<Animator>()) animator->Play(op.actionName);

    // Unlike the video screen, this one is handed seconds, and the timer below uses the same
    // value.
    const float seconds = Seconds(static_cast<float>(node.executeTime));
    StoryScreenRequests::Open("StoryOperateAnimatorUI",
                              Value(StoryScreenRequests::Data(op.jumpNodeId, seconds, op.isCountdown, node.jumpAllPlot)));
    // A timer left from an earlier start would close the screen opened just now before its time.
    CancelTimer();
    // The callback holds a strong reference, so the node lives until the timer has run even if the
    // player lets go of it.
    if (GameVars::tickUtils)
        tickId = GameVars::tickUtils->SetTimeOut(seconds, [self = Ref<OperateAnimatorNode>(this)](const Value&) {
            // Cleared first, so that Dispose does not try to cancel the timer that is running this
            // callback.
            self->tickId = 0;
            self->Dispose();
        });
}

// An id of 0 means no timer. The id is forgotten even when the tick service is gone.
void OperateAnimatorNode::CancelTimer() {
    if (tickId != 0 && GameVars::tickUtils) GameVars::tickUtils->ClearForId(tickId);
    tickId = 0;
}

// Runs when the time is up or when the node is ended from outside; cancelling the timer keeps the
// second case from sending another close later.
void OperateAnimatorNode::Dispose() {
    CancelTimer();
    StoryScreenRequests::Close("StoryOperateAnimatorUI");
}

// ---- OperateNoticeConstNode ---------------------------------------------------------------

void OperateNoticeConstNode::SetNodeAndStart(NodeProto&) {
    // The facade's listeners and the scripts are told separately, in this order, and nothing from
    // the node is passed on.
    AppFacade::instance()->SendNotification(NoticeConst::STORY_OPERATE_NOTICECONST_LUA);
    HostHooks::SendToScripts(NoticeConst::STORY_OPERATE_NOTICECONST_LUA);
}

}  // namespace mavo
