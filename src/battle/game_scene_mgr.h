#pragma once
// `GameSceneMgr`: the facade the scripts use on the fight as a whole: the global playback
// speed, showing, pausing and speeding up groups of fighters, effects, bullets and damage
// numbers, interrupting casts, the camera rotation switches, the curtain, re-keying a
// fighter and the registry of models spawned by skill events.
//
// A filter lists the owner ids left out (null or empty: all); an id list names the only
// ids acted on. Without a scene host the operations that need its registry or camera do
// nothing.

#include <cstdint>
#include <map>
#include <string>

#include "platform/runtime/collections.h"
#include "platform/runtime/object.h"

namespace mavo {

class BaseCharacter;
class CCharacterInfo_Fight;

class GameSceneMgr final {
public:
    using IdList = List<uint32_t>;

    static inline float fightSpeed = 1;
    /// Set when the player closes the skill video; read and cleared by the video event.
    static inline bool isSkipCG = false;
    /// The curtain object under the fight camera.
    static inline std::string curtainName = "Curtain";
    /// The models spawned by the model event, by id.
    static inline std::map<uint32_t, Handle<BaseCharacter>> dicEventCreateModel;

    static float FightSpeed() { return fightSpeed; }
    static void SetFightSpeed(float value) { fightSpeed = value; }

    static void SetCharactersAnimSpeedByFilter(float speed, const IdList* filterIdList);
    static void SetEffectsSpeedByFilter(float speed, const IdList* filterIdList);
    static void SetEffectsShow(bool isShow, const IdList* filterIdList);
    static void SetEffectsPause(bool isPause, const IdList* filterIdList);
    static void SetEffectsRecover(const IdList* roleIdList);
    static void SetDamageTipShow(bool isShow, const IdList* filterIdList);
    static void SetDamageTipPause(bool isPause, const IdList* filterIdList);
    static void SetBulletsShow(bool isShow, const IdList* filterIdList);
    static void SetBulletsPause(bool isPause, const IdList* filterIdList);
    /// Pauses (for 10000 s, that is until released) or releases every fighter not filtered.
    static void SetSkillPause(bool isPause, const IdList* filterIdList);
    static void SetInterruptSkill(const IdList* filterIdList);
    /// Un-pauses the fighter, cuts its cast off and plays its forced hurt.
    static void InterruptFightRoleSkill(uint32_t id);
    /// First render queue 2501 when shown, 2000 when not.
    static void SetFightRolesShow(bool isShow, const IdList* filterIdList);
    /// +400 or -400 on the listed fighters' render queues.
    static void AddCharactersRenderQ(bool isAdd, const IdList* targetIdList);
    static void SetFightRolesPlayStun(const IdList* heroIdList);
    static void SetFightRolesDispaly(bool isShow, const IdList* heroIdList);
    static void SetCheckCameraRotate(bool check);
    static void OpenRotateCamera(bool open);
    static void CanRotateCamera(bool can);
    static void RecordCameraPosAngle(bool record);
    static void CloseCurtain();
    /// Re-keys fighter `oldId` under `fInfo.id`, and tells the scripts "NEW_CHARACTER_ENTER_VIEW".
    static void UpdateFightCharacterInfo(uint32_t oldId, const Ref<CCharacterInfo_Fight>& fInfo);
    /// The sum of the record's section lengths; throws for a play id without a record.
    static float GetSkillActTotalTime(int32_t skillPlayID);
    static void SaveListInEventCreateModel(BaseCharacter* c);
    /// With a live model: unregisters it and lets it die at once. Without: every
    /// registered model still alive dies at once and the registry is emptied.
    static void ClearListInEventCreateModel(BaseCharacter* c);
};

}  // namespace mavo
