/*
 * These records have no logic of their own. The getters in config_row_utils.cpp fill them and keep
 * them by id, so callers asking for the same id share one object, and a write through the returned
 * pointer shows to the others. Deriving from Object lets the caches hold them by Ref.
 */
#pragma once
// Small typed records built from rows of tables the scripts hold.

#include <map>
#include <string>
#include <vector>

#include "platform/runtime/collections.h"
#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"

namespace mavo {

class SkillItemData : public Object {
public:
    int id = 0;
    int level = 0;
    std::string name;
    float cdTime = 0;
    float globleCDTime = 0;
    bool isNormalSkill = false;
    int skillIndex = 0;
    int aoeId = 0;
    // Keyed from 1 by the position of the inner list in the row's array, so the first list is
    // under 1.
    std::map<int, std::vector<int>> table_hit_effect_cfg;
    int hitFlashEffId = 0;
    bool aoeSelf = false;
    std::string icon;
    float moveDis = 0;
    int comboCount = 0;
    int autoFightWeight = 0;
    float useDistance = 0;
    float handleDistance = 0;
    bool canUseByNoTarget = false;
    bool needPos = false;
    bool shapeGuide = false;
    bool canMove = false;
    bool willMove = false;
    bool moveFirst = false;
    bool moveToTarget = false;
    bool needRunTo = false;
    bool needFollowTo = false;
    int attackCount = 1;
    bool autoFight = true;
    bool canCancel = false;
    // Holds the skill's own id when the row gives no positive value.
    int playID = 0;
    int learnID = 0;
};

class AoeItemData : public Object {
public:
    int id = 0;
    float width = 0;
    float height = 0;
    float radius = 0;
    bool shapeGuide = false;
    int effectId = 0;
    // Stays 1 unless the row has an objCount table, whose first two numbers then decide it.
    int attackCount = 1;
    int rayCount = 0;
    float delayTime = 0;
};

class BuffItemData : public Object {
public:
    int id = 0;
    std::string name;
    // Taken from the digits of the id, not from a column.
    int type = 0;
    int affectType = 0;
    Ref<List<int>> startEffectIds;  // null when the row has none
    Ref<List<int>> endEffectIds;
    int clientTouchBuffDistance = 0;
};

class MapItemData : public Object {
public:
    int id = 0;
    std::string mapRes;
    std::string name;
    int sceneId = 0;
    std::string mapBGMusic;
    Vector3 mapPos;
    Vector3 cameraPos;
    Vector3 cameraRot;
};

class NpcItemData : public Object {
public:
    int id = 0;
    std::string name;
    int herotmpId = 0;
};

class CollectItemData : public Object {
public:
    int id = 0;
    int mapID = 0;
    std::string desc;
    int npcID = 0;
    int mapEffect = 0;
};

}  // namespace mavo
