#pragma once
// `EffectLogic`: the effects of one owner (a character, a bullet, a client thing or the scene
// itself). Attached effects are parented to a bone with their placement, unattached ones are
// only recorded, and a status id holds at most one effect. Clearing returns them all to the
// pool. Owners take the logic from the scene host's object pool and give it back.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "effects/bind_info.h"
#include "effects/effect_thing.h"
#include "effects/thing_ref.h"
#include "platform/runtime/object.h"

namespace mavo {

class Transform;
class UEffectMovie;

class EffectLogic final : public Object {
public:
    static constexpr const char* FootBoneName = "__FootBone";
    static constexpr const char* HeartBoneName = "__HeartBone";
    static constexpr const char* HeadBoneName = "__HeadBone";

    IBaseThing* owner() const { return owner_.Get(); }
    void SetOwner(IBaseThing* thing) { owner_ = thing; }
    Transform* rootTrans() const { return rootTrans_.Get(); }
    void SetRootTrans(Transform* root) { rootTrans_ = root; }

    void AddEffect(EffectThing* efMovie, int statusId = -1, const BindInfo& bindInfo = BindInfo::Create());
    void AddEffectNoAttach(EffectThing* efMovie, int statusId = -1);
    void RemoveEffect(int statusId);
    void RemoveEffect(UEffectMovie* efMovie, bool isRecover = true);
    Transform* FindBone(const std::string& name) const;
    Vector3 GetBonePos(const std::string& name) const;
    void BindAll();
    void UnBindAll();
    void UpdateAllEffectLayer();
    void ClearAllEffect();
    void Clear();

    /// The effect holding a status, or null (also once it went back to the pool).
    EffectThing* StatusEffect(int statusId) const;
    int AttachedCount() const { return static_cast<int>(dicEffect.size()); }
    int UnattachedCount() const { return static_cast<int>(dicNoAttachEffect.size()); }

private:
    void BindEffect(EffectThing& ef, const BindInfo& bindInfo);
    void Forget(const EffectThing* ef);

    static inline std::vector<EffectUse> helpList;
    // Uses, not effects: a record left from an earlier use of a pooled effect (the scene's
    // records outlive its effects) never reaches the effect's later user.
    std::unordered_map<int, EffectUse> dicStatus;
    std::vector<std::pair<EffectUse, BindInfo>> dicEffect;  // attached, in order
    std::vector<EffectUse> dicNoAttachEffect;
    Handle<Transform> rootTrans_;
    ThingRef owner_;
};

}  // namespace mavo
