// The mini-game as the scripts and the level templates see it. The scripts drive it through
// `MiniGameLogic`, `PZ_Logic`, `PZ_GameManager` and `PZ_FrameManager`; every component is
// also declared for the templates that carry it, and its message handlers ("OnMouseDown",
// "OnTriggerEnter2D", "LevelSuccess"...) are found by name.

#include "minigame/types.h"

#include "minigame/mini_game_logic.h"
#include "minigame/pz_area_parts.h"
#include "minigame/pz_contrl.h"
#include "minigame/pz_entity.h"
#include "minigame/pz_fire.h"
#include "minigame/pz_fluids.h"
#include "minigame/pz_frames.h"
#include "minigame/pz_game_manager.h"
#include "minigame/pz_helpers.h"
#include "minigame/pz_level.h"
#include "minigame/pz_logic.h"
#include "minigame/pz_pins.h"
#include "minigame/pz_platforms.h"
#include "minigame/pz_polygon.h"
#include "minigame/pz_springs.h"
#include "minigame/pz_switches.h"
#include "minigame/pz_timer.h"
#include "platform/engine/scene_object.h"
#include "platform/animation/animator.h"
#include "platform/animation/skeleton_player.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/media/audio_source.h"
#include "platform/physics/collider_2d.h"
#include "platform/script/types.h"
#include "platform/toolkit/ui_grid.h"

namespace mavo {

namespace {

// Each registration pairs a string, which scripts and templates look up, with a C++ member
// pointer. A renamed C++ member stops compiling here, while a mistyped or changed string still
// compiles and fails at lookup. Keep the strings exactly as spelled when the C++ side is renamed.
void RegisterHost(Types& types) {
    // "ins" has no setter and runs MiniGameLogic::ins() on every read, whereas "_ins" reads and
    // replaces the stored reference directly, without going through ins(). The setter wraps the
    // raw pointer in a Ref because that is what the static holds. The leading + turns a
    // captureless lambda into a plain function pointer. The two path constants are copied into a
    // new std::string on each read.
    types.Class<MiniGameLogic, Object>("MiniGameLogic")
        .Constructor<>()
        .StaticProperty(
            "ins", +[] { return MiniGameLogic::ins(); })
        .StaticProperty(
            "_ins", +[] { return MiniGameLogic::_ins.Get(); },
            +[](MiniGameLogic* v) { MiniGameLogic::_ins = Ref<MiniGameLogic>(v); })
        .StaticProperty(
            "CommonAsstesPath", +[] { return std::string(MiniGameLogic::CommonAsstesPath); })
        .StaticProperty(
            "LevelAsstesPath", +[] { return std::string(MiniGameLogic::LevelAsstesPath); })
        .Field("gameManager", &MiniGameLogic::gameManager)
        .Field("frameManager", &MiniGameLogic::frameManager)
        .Field("logic", &MiniGameLogic::logic)
        .Method("Init", &MiniGameLogic::Init)
        .Method("CreateCamera", &MiniGameLogic::CreateCamera)
        .Method("PreLoad", &MiniGameLogic::PreLoad)
        .Method("LoadAssets", &MiniGameLogic::LoadAssets)
        .Method("LoadError", &MiniGameLogic::LoadError);

    // The same pair of static properties as MiniGameLogic, except that _instance is kept in a
    // Handle, so its setter must build a Handle and not a Ref. The finish callback can be reached
    // in two ways, by writing the onFinishCallback field or by calling RegisterFinishCallback.
    // ShowStageMain and ResetStageMain are not members of PZ_Logic: they are free functions
    // registered as methods, and the instance they are called on becomes their first argument.
    types.Class<PZ_Logic, Behaviour>("PZ_Logic")
        .Constructor<>()
        .StaticProperty(
            "Instance", +[] { return PZ_Logic::Instance(); })
        .StaticProperty(
            "_instance", +[] { return PZ_Logic::_instance.Get(); },
            +[](PZ_Logic* v) { PZ_Logic::_instance = Handle<PZ_Logic>(v); })
        .Field("objStage", &PZ_Logic::objStage)
        .Field("objLevel", &PZ_Logic::objLevel)
        .Field("prefab", &PZ_Logic::prefab)
        .Field("levelId", &PZ_Logic::levelId)
        .Field("onFinishCallback", &PZ_Logic::onFinishCallback)
        .Method("ShowStage", &PZ_Logic::ShowStage)
        .Method("ResetStage", &PZ_Logic::ResetStage)
        .Method("HideStage", &PZ_Logic::HideStage)
        .Method("RegisterFinishCallback", &PZ_Logic::RegisterFinishCallback)
        .Method("ShowStageMain", &MiniGameExpand::ShowStageMain)
        .Method("ResetStageMain", &MiniGameExpand::ResetStageMain);
    // The same two functions again, this time callable without an instance in front. A script can
    // write either logic.ShowStageMain(...) or MiniGameExpand.ShowStageMain(logic, ...), and both
    // end in the same C++ function. A change of signature therefore affects both forms at once.
    types.Statics("MiniGameExpand")
        .Static("ShowStageMain", &MiniGameExpand::ShowStageMain)
        .Static("ResetStageMain", &MiniGameExpand::ResetStageMain);

    // Instance is read-only here, with no stored field exposed beside it as PZ_Logic has, so
    // scripts can fetch the manager but cannot replace it through this property.
    types.Class<PZ_GameManager, Behaviour>("PZ_GameManager")
        .Constructor<>()
        .StaticProperty(
            "Instance", +[] { return PZ_GameManager::Instance(); })
        .Method("GameStart", &PZ_GameManager::GameStart)
        .Method("GameExit", &PZ_GameManager::GameExit)
        .Method("GameFinish", &PZ_GameManager::GameFinish);
    // The two fields are the whole script surface of this component; whatever it does with them is
    // not callable by name.
    types.Class<PZ_CameraZoomBySize, Behaviour>("PZ_CameraZoomBySize")
        .Constructor<>()
        .Field("devWidth", &PZ_CameraZoomBySize::devWidth)
        .Field("devHeight", &PZ_CameraZoomBySize::devHeight);

    // Registered without a constructor, so it serves as the common base of the frames below and is
    // not something to create by itself. showFrame and hideFrame are listed here once, and the
    // derived frames do not repeat them.
    types.Class<PZ_FrameBase, Behaviour>("PZ_FrameBase")
        .Method("showFrame", &PZ_FrameBase::showFrame)
        .Method("hideFrame", &PZ_FrameBase::hideFrame);
    // A plain record tying a prefab to a frame name. It goes through Value and not Class, and
    // accordingly names no base class.
    types.Value<PZ_FrameBaseData>("PZ_FrameBaseData")
        .Constructor<>()
        .Field("prefab", &PZ_FrameBaseData::prefab)
        .Field("frameName", &PZ_FrameBaseData::frameName);
    // registerFrame is wrapped in a lambda because the C++ function also takes a name, which
    // scripts do not pass. Two frames registered from scripts therefore arrive with the same
    // kFrameName. C++ code that needs a frame under its own name has to call the two-argument form
    // itself.
    types.Class<PZ_FrameManager, Behaviour>("PZ_FrameManager")
        .Constructor<>()
        .StaticProperty(
            "Instance", +[] { return PZ_FrameManager::Instance(); })
        .Field("uiCanvas", &PZ_FrameManager::uiCanvas)
        .Field("frameDatas", &PZ_FrameManager::frameDatas)
        // Scripts register under the base class's name, as the binding's type argument is the base.
        .Method(
            "registerFrame", +[](PZ_FrameManager& m, PZ_FrameBase* frame) { m.registerFrame(PZ_FrameBase::kFrameName, frame); });
    // Derives from PZ_FrameBase, which has to be known as a type before it can be named as the
    // parent; the frames keep to that order. The onBtn handlers are listed so that they can be
    // reached by their names, and dropping one from the chain removes that name without a compile
    // error.
    types.Class<PZ_GameFrame, PZ_FrameBase>("PZ_GameFrame")
        .Constructor<>()
        .Method("onBtnBack", &PZ_GameFrame::onBtnBack)
        .Method("onBtnSetting", &PZ_GameFrame::onBtnSetting);
    types.Class<PZ_MainFrame, PZ_FrameBase>("PZ_MainFrame")
        .Constructor<>()
        .Method("onBtnStart", &PZ_MainFrame::onBtnStart)
        .Method("onBtnTest", &PZ_MainFrame::onBtnTest);
    // Besides its button handler this frame exposes refreshList, along with the count, item prefab
    // and grid as fields. Writing one of those fields is a plain store that does not call
    // refreshList by itself.
    types.Class<PZ_LevelFrame, PZ_FrameBase>("PZ_LevelFrame")
        .Constructor<>()
        .Field("levelCount", &PZ_LevelFrame::levelCount)
        .Field("itemPrefab", &PZ_LevelFrame::itemPrefab)
        .Field("grid", &PZ_LevelFrame::grid)
        .Method("onBtnLevel", &PZ_LevelFrame::onBtnLevel)
        .Method("refreshList", &PZ_LevelFrame::refreshList);
    // Registered through Statics, since there is no instance to hold: GetAllFrames is called on
    // the type name.
    types.Statics("PZ_FrameName").Static("GetAllFrames", &PZ_FrameName::GetAllFrames);
}

// Adds the PZ_Contrl fields to a builder. The member pointers name PZ_Contrl itself, so the list
// does not depend on T. It is applied once, to PZ_Contrl, and the derived controls below list just
// their own additions.
template <class T>
void ContrlMembers(ClassBuilder<T>& c) {
    // isOpen, isEnableTouch and isEnable are the raw fields. Properties with nearly the same
    // names, differing in the first letter's case, are registered separately and go through
    // setters. Writing the field stores the value and skips whatever the setter does, so the case
    // of the name decides which of the two happens.
    c.Field("actionState", &PZ_Contrl::actionState)
        .Field("actionOpen", &PZ_Contrl::actionOpen)
        .Field("isEnableClose", &PZ_Contrl::isEnableClose)
        .Field("isOpen", &PZ_Contrl::isOpen)
        .Field("isEnableTouch", &PZ_Contrl::isEnableTouch)
        .Field("isEnable", &PZ_Contrl::isEnable)
        .Field("audioClip", &PZ_Contrl::audioClip)
        .Field("isAudioLoop", &PZ_Contrl::isAudioLoop)
        .Field("isStopAudio", &PZ_Contrl::isStopAudio)
        .Field("audio", &PZ_Contrl::audio);
}

// Registers the controls and mechanisms a level is built from. Parents come before children
// throughout: PZ_Contrl, then PZ_Mechanism, then the classes derived from either. Insert a new
// class after its base.
void RegisterMechanisms(Types& types) {
    // Kept in a named variable because ContrlMembers takes the builder by non-const reference,
    // which a temporary could not bind to. There is no constructor in the chain, so this type acts
    // as a base for the concrete controls.
    auto contrl = types.Class<PZ_Contrl, Behaviour>("PZ_Contrl");
    // Fields first, then the properties and methods, all on the same builder, so both parts
    // describe one PZ_Contrl.
    ContrlMembers(contrl);
    // The capitalised properties run SetIsOpen, SetIsEnableTouch and SetIsEnable. A script that
    // sets IsOpen to true calls SetIsOpen(true); one that sets isOpen to true just writes the
    // field. The lambdas take the control as an explicit first argument, which is how a free
    // function can stand in for a method here.
    contrl
        .Property(
            "IsOpen", +[](PZ_Contrl& c) { return c.IsOpen(); }, +[](PZ_Contrl& c, bool v) { c.SetIsOpen(v); })
        .Property("IsEnableTouch", &PZ_Contrl::IsEnableTouch, &PZ_Contrl::SetIsEnableTouch)
        .Property("IsEnable", &PZ_Contrl::IsEnable, &PZ_Contrl::SetIsEnable)
        .Method(
            "OnMouseDown", +[](PZ_Contrl& c) { c.OnMouseDown(); })
        .Method(
            "OnMouseUp", +[](PZ_Contrl& c) { c.OnMouseUp(); })
        .Method(
            "InitAudioClip", +[](PZ_Contrl& c) { c.InitAudioClip(); });
    // Adds no members and no constructor, yet it matters as a type: pins, platforms, springs, fire
    // and the ballista derive from it, while PZ_Button, PZ_Repo and PZ_TreasureChest derive
    // straight from PZ_Contrl and so do not count as mechanisms.
    types.Class<PZ_Mechanism, PZ_Contrl>("PZ_Mechanism");

    // Exposes both its settings, such as moveSpeed and openPinPos, and its running state, such as
    // targetPos and isMove. No method of its own is registered, so scripts work it through the
    // members it shares with PZ_Contrl.
    types.Class<PZ_Pin, PZ_Mechanism>("PZ_Pin")
        .Constructor<>()
        .Field("isForceUseful", &PZ_Pin::isForceUseful)
        .Field("objPin", &PZ_Pin::objPin)
        .Field("moveSpeed", &PZ_Pin::moveSpeed)
        .Field("openPinPos", &PZ_Pin::openPinPos)
        .Field("openTouchOffset", &PZ_Pin::openTouchOffset)
        .Field("collider2dTouch", &PZ_Pin::collider2dTouch)
        .Field("collider2dPin", &PZ_Pin::collider2dPin)
        .Field("targetPos", &PZ_Pin::targetPos)
        .Field("isMove", &PZ_Pin::isMove);
    // Rotation is a property, so an assignment runs SetRotation instead of storing a number.
    // isAction, actionTarget and step are raw fields, and writing them bypasses both SetRotation
    // and Reset.
    types.Class<PZ_RotatePin, PZ_Mechanism>("PZ_RotatePin")
        .Constructor<>()
        .Field("moveSpeed", &PZ_RotatePin::moveSpeed)
        .Field("angle", &PZ_RotatePin::angle)
        .Field("objSpringBoard", &PZ_RotatePin::objSpringBoard)
        .Field("isAction", &PZ_RotatePin::isAction)
        .Field("actionTarget", &PZ_RotatePin::actionTarget)
        .Field("step", &PZ_RotatePin::step)
        .Field("baseAngle", &PZ_RotatePin::baseAngle)
        .Property("Rotation", &PZ_RotatePin::Rotation, &PZ_RotatePin::SetRotation)
        .Method("Reset", &PZ_RotatePin::Reset)
        .Method("OnActionFinish", &PZ_RotatePin::OnActionFinish);
    // Holds one start and one target position, in contrast to PZ_PlatformLink below.
    // onMovetoFinish is exposed by name like the other handlers, so a caller can run it directly,
    // without a move having taken place.
    types.Class<PZ_Platform, PZ_Mechanism>("PZ_Platform")
        .Constructor<>()
        .Field("moveSpeed", &PZ_Platform::moveSpeed)
        .Field("posTarget", &PZ_Platform::posTarget)
        .Field("posStart", &PZ_Platform::posStart)
        .Field("posMoveto", &PZ_Platform::posMoveto)
        .Field("isMove", &PZ_Platform::isMove)
        .Field("stepMove", &PZ_Platform::stepMove)
        .Field("body", &PZ_Platform::body)
        .Field("posMoveStart", &PZ_Platform::posMoveStart)
        .Method("onMovetoFinish", &PZ_Platform::onMovetoFinish);
    // Works with posTargetList and an index, moveToIndex, where PZ_Platform has a single
    // posTarget. It also exposes MoveTo and Reset, which PZ_Platform does not, so a script cannot
    // treat the two platforms alike. The index is a plain field, and writing it does not call
    // MoveTo.
    types.Class<PZ_PlatformLink, PZ_Mechanism>("PZ_PlatformLink")
        .Constructor<>()
        .Field("moveSpeed", &PZ_PlatformLink::moveSpeed)
        .Field("posTargetList", &PZ_PlatformLink::posTargetList)
        .Field("posMoveto", &PZ_PlatformLink::posMoveto)
        .Field("isMove", &PZ_PlatformLink::isMove)
        .Field("stepMove", &PZ_PlatformLink::stepMove)
        .Field("moveToIndex", &PZ_PlatformLink::moveToIndex)
        .Method("MoveTo", &PZ_PlatformLink::MoveTo)
        .Method("Reset", &PZ_PlatformLink::Reset)
        .Method("onMovetoFinish", &PZ_PlatformLink::onMovetoFinish);
    // Scale is read and written through Scale and SetScale, while basePos, baseScale and
    // springOffset are plain fields. Spring and SpringBack are separate calls, and OnActionFinish
    // can be reached by name as well.
    types.Class<PZ_Spring, PZ_Mechanism>("PZ_Spring")
        .Constructor<>()
        .Field("moveSpeed", &PZ_Spring::moveSpeed)
        .Field("targetScale", &PZ_Spring::targetScale)
        .Field("objPlatform", &PZ_Spring::objPlatform)
        .Field("objSpring", &PZ_Spring::objSpring)
        .Field("objSpringArea", &PZ_Spring::objSpringArea)
        .Field("isAction", &PZ_Spring::isAction)
        .Field("actionTarget", &PZ_Spring::actionTarget)
        .Field("step", &PZ_Spring::step)
        .Field("springOffset", &PZ_Spring::springOffset)
        .Field("basePos", &PZ_Spring::basePos)
        .Field("baseScale", &PZ_Spring::baseScale)
        .Property("Scale", &PZ_Spring::Scale, &PZ_Spring::SetScale)
        .Method("Spring", &PZ_Spring::Spring)
        .Method("SpringBack", &PZ_Spring::SpringBack)
        .Method("Reset", &PZ_Spring::Reset)
        .Method("OnActionFinish", &PZ_Spring::OnActionFinish);
    // Shares many member names with PZ_Spring but turns by Rotation where that one has Scale, and
    // it has no SpringBack. The two are siblings under PZ_Mechanism, so neither can be passed
    // where the other is expected.
    types.Class<PZ_SpringBoard, PZ_Mechanism>("PZ_SpringBoard")
        .Constructor<>()
        .Field("moveSpeed", &PZ_SpringBoard::moveSpeed)
        .Field("objSpringBoard", &PZ_SpringBoard::objSpringBoard)
        .Field("objSpringArea", &PZ_SpringBoard::objSpringArea)
        .Field("isAction", &PZ_SpringBoard::isAction)
        .Field("actionTarget", &PZ_SpringBoard::actionTarget)
        .Field("step", &PZ_SpringBoard::step)
        .Property("Rotation", &PZ_SpringBoard::Rotation, &PZ_SpringBoard::SetRotation)
        .Method("Spring", &PZ_SpringBoard::Spring)
        .Method("Reset", &PZ_SpringBoard::Reset)
        .Method("OnActionFinish", &PZ_SpringBoard::OnActionFinish);
    // A control but not a mechanism: it refers to one through its mechanism field. Its own
    // additions are fields alone, so presses come in through the mouse handlers registered on
    // PZ_Contrl.
    types.Class<PZ_Button, PZ_Contrl>("PZ_Button")
        .Constructor<>()
        .Field("mechanism", &PZ_Button::mechanism)
        .Field("isLongTouch", &PZ_Button::isLongTouch)
        .Field("objOpen", &PZ_Button::objOpen)
        .Field("objClose", &PZ_Button::objClose);
    // The fields include the step values for the animation and the area as well as the collider
    // and particle references. onComplete is listed by name, so removing it here would take that
    // name away from callers even though the C++ function remained.
    types.Class<PZ_Fire, PZ_Mechanism>("PZ_Fire")
        .Constructor<>()
        .Field("time", &PZ_Fire::time)
        .Field("particle", &PZ_Fire::particle)
        .Field("objArea", &PZ_Fire::objArea)
        .Field("animationStepScale", &PZ_Fire::animationStepScale)
        .Field("areaStepOffset", &PZ_Fire::areaStepOffset)
        .Field("areaStepSize", &PZ_Fire::areaStepSize)
        .Field("width", &PZ_Fire::width)
        .Field("x", &PZ_Fire::x)
        .Field("boxCollider", &PZ_Fire::boxCollider)
        .Method("onComplete", &PZ_Fire::onComplete);
    // A nested enum is registered under its dotted name, ahead of the class that contains it. Each
    // enumerator is paired with its string by hand, so a new direction in C++ stays unknown by
    // name until a pair is added here.
    types.Enum<PZ_Ballista::RayDireaction>("PZ_Ballista.RayDireaction", {{"kLeft", PZ_Ballista::RayDireaction::kLeft},
                                                                        {"kRight", PZ_Ballista::RayDireaction::kRight}});
    // cd, resetDelay, maxCount and moveSpeed are plain fields with no range check at this point.
    // listArrow is exposed directly too, so a script that changes it works on the component's own
    // field. IsTarget is the one method registered.
    types.Class<PZ_Ballista, PZ_Mechanism>("PZ_Ballista")
        .Constructor<>()
        .Field("objArrow", &PZ_Ballista::objArrow)
        .Field("moveSpeed", &PZ_Ballista::moveSpeed)
        .Field("maxCount", &PZ_Ballista::maxCount)
        .Field("listArrow", &PZ_Ballista::listArrow)
        .Field("cd", &PZ_Ballista::cd)
        .Field("direaction", &PZ_Ballista::direaction)
        .Field("vec", &PZ_Ballista::vec)
        .Field("resetDelay", &PZ_Ballista::resetDelay)
        .Method("IsTarget", &PZ_Ballista::IsTarget);
    // active behaves as a write-only switch. Assigning it runs SetActive, while reading it gives
    // false whatever was last assigned, so a script cannot use it to ask for the current state.
    // The getter ignores its object, which is why the parameter is unnamed.
    types.Class<PZ_Repo, PZ_Contrl>("PZ_Repo")
        .Constructor<>()
        .Field("body", &PZ_Repo::body)
        .Field("bodyBox", &PZ_Repo::bodyBox)
        .Field("spt", &PZ_Repo::spt)
        .Property(
            "active", +[](PZ_Repo&) { return false; }, &PZ_Repo::SetActive);
    // Fields alone, on top of what PZ_Contrl provides. Code that opens a chest from a script goes
    // through the inherited control members, as no opening method is added here.
    types.Class<PZ_TreasureChest, PZ_Contrl>("PZ_TreasureChest")
        .Constructor<>()
        .Field("trigger", &PZ_TreasureChest::trigger)
        .Field("objOpen", &PZ_TreasureChest::objOpen)
        .Field("objClose", &PZ_TreasureChest::objClose)
        .Field("skeleton", &PZ_TreasureChest::skeleton);
}

// Registers the small helper components: timers, followers of other controls, idle motion and
// guidance. Each derives directly from Behaviour, so the order within this group is free as far as
// inheritance goes.
void RegisterHelpers(Types& types) {
    // start has four overloads under one name. The casts are required because &PZ_Timer::start
    // alone is ambiguous to the compiler. The forms take 0, 2, 3 and 4 arguments, so the count
    // tells them apart: start(1.5, f) is the interval form and start(1.5, 3, f) adds an int in
    // between. A further overload with one of those counts would have to be told apart by its
    // argument types.
    types.Class<PZ_Timer, Behaviour>("PZ_Timer")
        .Constructor<>()
        .Field("delay", &PZ_Timer::delay)
        .Field("interval", &PZ_Timer::interval)
        .Field("repeatCount", &PZ_Timer::repeatCount)
        .Field("autoStart", &PZ_Timer::autoStart)
        .Field("autoDestory", &PZ_Timer::autoDestory)
        .Field("currentTime", &PZ_Timer::currentTime)
        .Field("currentCount", &PZ_Timer::currentCount)
        .Field("onIntervalEvent", &PZ_Timer::onIntervalEvent)
        .Field("onCompleteEvent", &PZ_Timer::onCompleteEvent)
        .Field("lastTime", &PZ_Timer::lastTime)
        .Field("onIntervalCall", &PZ_Timer::onIntervalCall)
        .Field("onCompleteCall", &PZ_Timer::onCompleteCall)
        .Method("start", static_cast<void (PZ_Timer::*)()>(&PZ_Timer::start))
        .Method("start", static_cast<void (PZ_Timer::*)(float, PZ_Timer::TimerCallback)>(&PZ_Timer::start))
        .Method("start", static_cast<void (PZ_Timer::*)(float, int, PZ_Timer::TimerCallback)>(&PZ_Timer::start))
        .Method("start", static_cast<void (PZ_Timer::*)(float, int, PZ_Timer::TimerCallback, PZ_Timer::TimerCallback)>(
                             &PZ_Timer::start))
        .Method("stop", &PZ_Timer::stop)
        .Method("reset", &PZ_Timer::reset)
        .Method("restart", &PZ_Timer::restart)
        .Method("addInterval", &PZ_Timer::addInterval);
    // Three components in a row expose a method called onActionState. They share no base below
    // Behaviour, so the name is all they have in common and each must register it for itself.
    types.Class<PZ_WaitTargetControl, Behaviour>("PZ_WaitTargetControl")
        .Constructor<>()
        .Field("targetContorl", &PZ_WaitTargetControl::targetContorl)
        .Field("isRightNow", &PZ_WaitTargetControl::isRightNow)
        .Field("self", &PZ_WaitTargetControl::self)
        .Method("onActionState", &PZ_WaitTargetControl::onActionState);
    // Unlike PZ_WaitTargetControl above, it carries an audio field and has neither isRightNow nor
    // self.
    types.Class<PZ_WaitTargetPlayAudio, Behaviour>("PZ_WaitTargetPlayAudio")
        .Constructor<>()
        .Field("targetContorl", &PZ_WaitTargetPlayAudio::targetContorl)
        .Field("audio", &PZ_WaitTargetPlayAudio::audio)
        .Method("onActionState", &PZ_WaitTargetPlayAudio::onActionState);
    // Has no target field, in contrast to the two before it. isMove, isMoveTarget, lastPos and
    // isDelay are exposed as raw state, so writing them from a script changes what the component
    // remembers.
    types.Class<PZ_WaitMovePlayAudio, Behaviour>("PZ_WaitMovePlayAudio")
        .Constructor<>()
        .Field("audio", &PZ_WaitMovePlayAudio::audio)
        .Field("isMove", &PZ_WaitMovePlayAudio::isMove)
        .Field("isMoveTarget", &PZ_WaitMovePlayAudio::isMoveTarget)
        .Field("lastPos", &PZ_WaitMovePlayAudio::lastPos)
        .Field("delay", &PZ_WaitMovePlayAudio::delay)
        .Field("isDelay", &PZ_WaitMovePlayAudio::isDelay)
        .Method("onActionState", &PZ_WaitMovePlayAudio::onActionState);
    // This property is lower-case scale, whereas PZ_Spring registers Scale; the strings are
    // distinct names and a script must match the case. Assigning it runs SetScale, while
    // targetScale and step are raw fields.
    types.Class<PZ_AutoBreathe, Behaviour>("PZ_AutoBreathe")
        .Constructor<>()
        .Field("max", &PZ_AutoBreathe::max)
        .Field("min", &PZ_AutoBreathe::min)
        .Field("speed", &PZ_AutoBreathe::speed)
        .Field("isMax", &PZ_AutoBreathe::isMax)
        .Field("targetScale", &PZ_AutoBreathe::targetScale)
        .Field("step", &PZ_AutoBreathe::step)
        .Field("isActive", &PZ_AutoBreathe::isActive)
        .Property("scale", &PZ_AutoBreathe::scale, &PZ_AutoBreathe::SetScale)
        .Method("toScale", &PZ_AutoBreathe::toScale);
    // Two settings and no methods, so a script can tune the rotation but has nothing to call.
    types.Class<PZ_AutoRotate, Behaviour>("PZ_AutoRotate")
        .Constructor<>()
        .Field("moveSpeed", &PZ_AutoRotate::moveSpeed)
        .Field("flip", &PZ_AutoRotate::flip);
    // Refers to its control through ctrl and exposes onActionOpen, a different handler name from
    // the onActionState used by the waiting components.
    types.Class<PZ_Tip, Behaviour>("PZ_Tip")
        .Constructor<>()
        .Field("ctrl", &PZ_Tip::ctrl)
        .Method("onActionOpen", &PZ_Tip::onActionOpen);
    // index is a property that runs SetIndex, while cur, isActive and delay are fields written
    // directly. showIndex and delayShow are separate methods, so scripts have three ways to ask
    // for a step and should not mix a raw write to cur with them without checking SetIndex.
    types.Class<PZ_GuideNode, Behaviour>("PZ_GuideNode")
        .Constructor<>()
        .Field("tips", &PZ_GuideNode::tips)
        .Field("objMask", &PZ_GuideNode::objMask)
        .Field("objFinger", &PZ_GuideNode::objFinger)
        .Field("cur", &PZ_GuideNode::cur)
        .Field("isActive", &PZ_GuideNode::isActive)
        .Field("delay", &PZ_GuideNode::delay)
        .Property("index", &PZ_GuideNode::index, &PZ_GuideNode::SetIndex)
        .Method("reset", &PZ_GuideNode::reset)
        .Method("showIndex", &PZ_GuideNode::showIndex)
        .Method("delayShow", &PZ_GuideNode::delayShow)
        .Method("onEnd", &PZ_GuideNode::onEnd);
}

// The counterpart of ContrlMembers for walking characters. It is applied to PZ_Entity alone, and
// PZ_Role and PZ_Monster list just what they add.
template <class T>
void EntityMembers(ClassBuilder<T>& c) {
    // _isAutoMoveAutoMoveEnable and isDirectionLeft are the raw fields behind similarly named
    // properties on the same class. enterCount, isFall, state and springCd are running state, so a
    // script that writes them alters the entity without any of its methods being called.
    c.Field("speed", &PZ_Entity::speed)
        .Field("skySpeedScale", &PZ_Entity::skySpeedScale)
        .Field("repoSpeedScale", &PZ_Entity::repoSpeedScale)
        .Field("_isAutoMoveAutoMoveEnable", &PZ_Entity::_isAutoMoveAutoMoveEnable)
        .Field("isDirectionLeft", &PZ_Entity::isDirectionLeft)
        .Field("body", &PZ_Entity::body)
        .Field("modelTransform", &PZ_Entity::modelTransform)
        .Field("animator", &PZ_Entity::animator)
        .Field("triggerUp", &PZ_Entity::triggerUp)
        .Field("triggerDown", &PZ_Entity::triggerDown)
        .Field("direction", &PZ_Entity::direction)
        .Field("state", &PZ_Entity::state)
        .Field("audioMove", &PZ_Entity::audioMove)
        .Field("audioDead", &PZ_Entity::audioDead)
        .Field("objFire", &PZ_Entity::objFire)
        .Field("isDead", &PZ_Entity::isDead)
        .Field("isEnableDead", &PZ_Entity::isEnableDead)
        .Field("isFall", &PZ_Entity::isFall)
        .Field("enterCount", &PZ_Entity::enterCount)
        .Field("springCd", &PZ_Entity::springCd);
}

// Registers the level, its triggers and the characters that walk in it. PZ_EntityState and
// PZ_Entity come before PZ_Role and PZ_Monster, which depend on them.
void RegisterWalkers(Types& types) {
    // LevelSuccess and LevelFail are the two ends of a level and must keep these exact strings, as
    // they are sent as messages. actionLevelFinish is a field, so assigning it replaces the stored
    // value.
    types.Class<PZ_Level, Behaviour>("PZ_Level")
        .Constructor<>()
        .Field("keyPin", &PZ_Level::keyPin)
        .Field("role", &PZ_Level::role)
        .Field("actionLevelFinish", &PZ_Level::actionLevelFinish)
        .Method("TouchKeyPin", &PZ_Level::TouchKeyPin)
        .Method("LevelSuccess", &PZ_Level::LevelSuccess)
        .Method("LevelFail", &PZ_Level::LevelFail);
    // Registers both the enter and the exit message. If one string were dropped, the C++ method
    // would still compile but the message would no longer find it. isEnable here is a plain field
    // with no property beside it, unlike the one on PZ_Contrl.
    types.Class<PZ_Trigger, Behaviour>("PZ_Trigger")
        .Constructor<>()
        .Field("isEnable", &PZ_Trigger::isEnable)
        .Field("enter", &PZ_Trigger::enter)
        .Field("exit", &PZ_Trigger::exit)
        .Method("OnTriggerEnter2D", &PZ_Trigger::OnTriggerEnter2D)
        .Method("OnTriggerExit2D", &PZ_Trigger::OnTriggerExit2D);
    // Pure data on a component: an angle and a power for others to read, with no methods.
    types.Class<PZ_SpringAngle, Behaviour>("PZ_SpringAngle")
        .Constructor<>()
        .Field("angle", &PZ_SpringAngle::angle)
        .Field("power", &PZ_SpringAngle::power);
    types.Class<PZ_TargetControl, Behaviour>("PZ_TargetControl")
        .Constructor<>()
        .Field("targetContorl", &PZ_TargetControl::targetContorl);
    // Play and Stop are called explicitly here, where the PZ_Wait components among the helpers
    // expose onActionState instead.
    types.Class<PZ_WaitEntityPlayAudio, Behaviour>("PZ_WaitEntityPlayAudio")
        .Constructor<>()
        .Field("audioClip", &PZ_WaitEntityPlayAudio::audioClip)
        .Field("isAudioLoop", &PZ_WaitEntityPlayAudio::isAudioLoop)
        .Field("audio", &PZ_WaitEntityPlayAudio::audio)
        .Method("Play", &PZ_WaitEntityPlayAudio::Play)
        .Method("Stop", &PZ_WaitEntityPlayAudio::Stop);
    // Handles OnTriggerEnter2D itself and also exposes OnEnterAreaSpring. It has a springCd of its
    // own, separate from the PZ_Entity field of that name, because it derives from Behaviour and
    // not from PZ_Entity.
    types.Class<PZ_Body, Behaviour>("PZ_Body")
        .Constructor<>()
        .Field("body", &PZ_Body::body)
        .Field("springCd", &PZ_Body::springCd)
        .Method("OnEnterAreaSpring", &PZ_Body::OnEnterAreaSpring)
        .Method("OnTriggerEnter2D", &PZ_Body::OnTriggerEnter2D);

    // Registered under its plain name, without a dotted prefix, as it is not nested in a class.
    // The strings are matched to the enumerators one by one, so reordering the C++ enum does not
    // disturb the names.
    types.Enum<PZ_EntityState>("PZ_EntityState", {{"kNormal", PZ_EntityState::kNormal},
                                                  {"kRepoUp", PZ_EntityState::kRepoUp},
                                                  {"kRepoFall", PZ_EntityState::kRepoFall}});
    // Held in a variable for the same reason as the PZ_Contrl builder, and likewise without a
    // constructor: characters are created as PZ_Role or PZ_Monster.
    auto entity = types.Class<PZ_Entity, Behaviour>("PZ_Entity");
    EntityMembers(entity);
    // Assigning IsDirectionLeft runs SetIsDirectionLeft, while isDirectionLeft stores the flag and
    // nothing more. AngleSigned is registered as Static in the middle of the methods, so it is
    // called on the type and takes no entity. The Up and Down trigger handlers have names of their
    // own, and no OnTriggerEnter2D is registered for the entity here.
    entity.Property("IsAutoMoveEnable", &PZ_Entity::IsAutoMoveEnable, &PZ_Entity::SetIsAutoMoveEnable)
        .Property("IsDirectionLeft", &PZ_Entity::IsDirectionLeft, &PZ_Entity::SetIsDirectionLeft)
        .Method("RefreshModel", &PZ_Entity::RefreshModel)
        .Method("RefreshMoveAudio", &PZ_Entity::RefreshMoveAudio)
        .Method("ResetEntity", &PZ_Entity::ResetEntity)
        .Static("AngleSigned", &PZ_Entity::AngleSigned)
        .Method("IsOnSlope", &PZ_Entity::IsOnSlope)
        .Method("OnTriggerEnterUp", &PZ_Entity::OnTriggerEnterUp)
        .Method("OnTriggerExitUp", &PZ_Entity::OnTriggerExitUp)
        .Method("OnTriggerEnterDown", &PZ_Entity::OnTriggerEnterDown)
        .Method("OnTriggerExitDown", &PZ_Entity::OnTriggerExitDown);
    // ropeLength is a property over ropeLength() and SetRopeLength, while baseRopeLength,
    // ropeTargetLength and stepRope are raw fields. Control is registered here and again on
    // PZ_Monster, not on PZ_Entity, so a script holding just the base type does not find it there.
    types.Class<PZ_Role, PZ_Entity>("PZ_Role")
        .Constructor<>()
        .Field("srRope", &PZ_Role::srRope)
        .Field("ropeSpeed", &PZ_Role::ropeSpeed)
        .Field("ropeTargetLength", &PZ_Role::ropeTargetLength)
        .Field("objDead", &PZ_Role::objDead)
        .Field("audioVivtory", &PZ_Role::audioVivtory)
        .Field("isRopeAction", &PZ_Role::isRopeAction)
        .Field("stepRope", &PZ_Role::stepRope)
        .Field("baseRopeLength", &PZ_Role::baseRopeLength)
        .Field("baseRopePosY", &PZ_Role::baseRopePosY)
        .Field("isRope", &PZ_Role::isRope)
        .Property("ropeLength", &PZ_Role::ropeLength, &PZ_Role::SetRopeLength)
        .Method("Control", &PZ_Role::Control);
    // Adds its damage box and its own Control to what PZ_Entity registers.
    types.Class<PZ_Monster, PZ_Entity>("PZ_Monster")
        .Constructor<>()
        .Field("boxDamage", &PZ_Monster::boxDamage)
        .Method("Control", &PZ_Monster::Control);
}

// Registers the spawned units, the objects that spawn them and the collider and mesh helper. Unit
// precedes LavaCollison and WaterCollison, which derive from it.
void RegisterFluidsAndShapes(Types& types) {
    // The nested enum takes the dotted name, as with the ballista's direction, and is registered
    // ahead of Unit.
    types.Enum<Unit::SPAWNTYPE>("Unit.SPAWNTYPE", {{"WATER", Unit::SPAWNTYPE::WATER},
                                                   {"LAVA", Unit::SPAWNTYPE::LAVA},
                                                   {"STONE", Unit::SPAWNTYPE::STONE},
                                                   {"GEMS", Unit::SPAWNTYPE::GEMS},
                                                   {"GAS", Unit::SPAWNTYPE::GAS}});
    // Has a constructor although it is also a base class, so a plain Unit can be created, unlike
    // PZ_Contrl or PZ_Entity. OnUpdate takes the elapsed time as an argument, so a script that
    // calls it must supply dt. OnDestroySelf is a field holding a value to assign, not a method,
    // despite looking like the handlers around it.
    types.Class<Unit, Behaviour>("Unit")
        .Constructor<>()
        .Field("spriteGem", &Unit::spriteGem)
        .Field("_spawnType", &Unit::_spawnType)
        .Field("effect", &Unit::effect)
        .Field("effect2", &Unit::effect2)
        .Field("sp", &Unit::sp)
        .Field("rid", &Unit::rid)
        .Field("activeChangeStone", &Unit::activeChangeStone)
        .Field("stone", &Unit::stone)
        .Field("check", &Unit::check)
        .Field("colliderBegin", &Unit::colliderBegin)
        .Field("OnDestroySelf", &Unit::OnDestroySelf)
        .Field("randomDisplayEffect", &Unit::randomDisplayEffect)
        .Field("speedMove", &Unit::speedMove)
        .Field("isGravity", &Unit::isGravity)
        .Field("timeFly", &Unit::timeFly)
        .Field("ranGas", &Unit::ranGas)
        .Method(
            "ChangeStone", +[](Unit& u) { u.ChangeStone(); })
        .Method(
            "OnUpdate", +[](Unit& u, float dt) { u.OnUpdate(dt); })
        .Method("DisableSprite", &Unit::DisableSprite)
        .Method("BeginCreateGas", &Unit::BeginCreateGas);
    // The trigger message is registered on this class and on WaterCollison, not on Unit, so a
    // plain Unit has no handler of that name from this table.
    types.Class<LavaCollison, Unit>("LavaCollison")
        .Constructor<>()
        .Field("objDamage", &LavaCollison::objDamage)
        .Method("OnTriggerEnter2D", &LavaCollison::OnTriggerEnter2D);
    types.Class<WaterCollison, Unit>("WaterCollison")
        .Constructor<>()
        .Method("OnTriggerEnter2D", &WaterCollison::OnTriggerEnter2D);
    // A Behaviour with a myUnit field, not a kind of Unit, so code that collects Unit components
    // does not pick it up by type.
    types.Class<ChildUnit, Behaviour>("ChildUnit").Constructor<>().Field("myUnit", &ChildUnit::myUnit);
    // _spawnType and randomDisplayEffect repeat names found on Unit but are separate fields;
    // setting them here does not write to a unit that already exists. OnChildDestroy is listed by
    // name next to CreateObject, so both can be called from outside.
    types.Class<SpawnObject, Behaviour>("SpawnObject")
        .Constructor<>()
        .Field("gGems", &SpawnObject::gGems)
        .Field("_spawnType", &SpawnObject::_spawnType)
        .Field("totalGems", &SpawnObject::totalGems)
        .Field("gInstantiate", &SpawnObject::gInstantiate)
        .Field("loadObjectChild", &SpawnObject::loadObjectChild)
        .Field("randomDisplayEffect", &SpawnObject::randomDisplayEffect)
        .Field("objStone", &SpawnObject::objStone)
        .Field("audio", &SpawnObject::audio)
        .Method("CreateObject", &SpawnObject::CreateObject)
        .Method("OnChildDestroy", &SpawnObject::OnChildDestroy);
    // RecaculateMass is overloaded, and the cast selects the form without arguments; the plain
    // address would be ambiguous. Scripts can reach no other form of it by this registration.
    types.Class<PZ_AdjustColliderOrMesh, Behaviour>("PZ_AdjustColliderOrMesh")
        .Constructor<>()
        .Field("useMass", &PZ_AdjustColliderOrMesh::useMass)
        .Field("massCoefficient", &PZ_AdjustColliderOrMesh::massCoefficient)
        .Method("ApplyColliderToMesh", &PZ_AdjustColliderOrMesh::ApplyColliderToMesh)
        .Method("ApplyMeshToCollider", &PZ_AdjustColliderOrMesh::ApplyMeshToCollider)
        .Method("ApplyPathToCollider", &PZ_AdjustColliderOrMesh::ApplyPathToCollider)
        .Method("RecaculateMass", static_cast<void (PZ_AdjustColliderOrMesh::*)()>(&PZ_AdjustColliderOrMesh::RecaculateMass))
        .Method("SaveInEditor", &PZ_AdjustColliderOrMesh::SaveInEditor);
}

}  // namespace

// Runs the five groups in turn on the same table. No class in one group derives from a class in
// another, so the base-before-derived order has to be kept inside each group. A new group has to
// be called from here, or its names stay unknown to scripts and templates.
void RegisterMinigameTypes(Types& types) {
    RegisterHost(types);
    RegisterMechanisms(types);
    RegisterHelpers(types);
    RegisterWalkers(types);
    RegisterFluidsAndShapes(types);
}

}  // namespace mavo
