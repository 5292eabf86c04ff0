#pragma once
// The bones hidden per action: the table built once from "BoneVisibleTable", the per-model
// state that hides the bones of the action playing, and `BitBoolMap`, 32 flags in one int.

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/runtime/collections.h"
#include "platform/runtime/object.h"

namespace mavo {

class SkeletonMovie;

/// 32 flags in one integer; flag i is bit (i AND 31), so indexes past 31 wrap.
struct BitBoolMap {
    int32_t value = 0;

    void SetBitValue(int index, bool on);
    bool GetBitValue(int index) const;
    /// The value in base 2 (two's complement digits for negative values).
    std::string ToString() const;
};

/// The bones one action hides.
class AvatarHideBoneInfo final : public Object {
public:
    AvatarHideBoneInfo() = default;
    AvatarHideBoneInfo(std::string actName, std::vector<std::string> boneNames)
        : actName(std::move(actName)), boneNames(std::move(boneNames)) {}
    std::string actName;
    std::vector<std::string> boneNames;
};

/// Action name -> the bones it hides, for one model key.
using AvatarHideBoneActions = Map<std::string, Ref<AvatarHideBoneInfo>>;

/// The hide-bone table by model key (an animation id, or a model item name), built once at
/// start-up from the configuration table; the table's row cache is dropped afterwards.
class Config_AvatarHideBoneInfoManager {
public:
    static inline const char* rowType = "ConfigData.BoneVisibleTable";

    static inline Ref<Map<std::string, Ref<AvatarHideBoneActions>>> dic =
        Make<Map<std::string, Ref<AvatarHideBoneActions>>>();

    /// Builds `dic` from the cached rows, later rows and slots replacing earlier ones.
    static void Init();
    /// The action map of a key, or null.
    static AvatarHideBoneActions* GetConfig(const std::string& key);
    /// Adds the build to the table store's set-up (after the id-keyed tables are cached).
    static void InstallReadyStep();
};

/// The hide-bone state of one model: shows the bones of the previous action again and
/// hides those of the action now playing.
class AvatarBoneVisible final : public Object {
public:
    explicit AvatarBoneVisible(SkeletonMovie& owner);

    Handle<SkeletonMovie> owner;
    Ref<AvatarHideBoneActions> config;
    std::string playAct;  // empty: nothing hidden now

    void Play(const std::string& name);
    void SetBoneVisible(const AvatarHideBoneInfo& info, bool visible);
    void Clear() { config = {}; }
};

}  // namespace mavo
