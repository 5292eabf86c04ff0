/*
 * Packs flags into an integer, builds the table of bones hidden per action, and switches those
 * bones as a model changes action. Init turns each row into a map from action to bone names and
 * files it under the row's key; it runs in the step that InstallReadyStep registers. Play then
 * works on the map held in config and remembers the action in playAct, so that the next call knows
 * which bones to show again.
 */
#include "character/avatar_bone_visible.h"

#include "character/skeleton_movie.h"
#include "config/config_manager.h"
#include "platform/engine/scene_object.h"
#include "platform/records/record.h"

namespace mavo {

void BitBoolMap::SetBitValue(int index, bool on) {
    // Unsigned arithmetic lets bit 31 be set without overflow. Index 33 reaches bit 1, and index
    // -1 reaches bit 31.
    const uint32_t bit = 1u << (static_cast<uint32_t>(index) & 31u);
    uint32_t bits = static_cast<uint32_t>(value);
    bits = on ? (bits | bit) : (bits & ~bit);
    value = static_cast<int32_t>(bits);
}

bool BitBoolMap::GetBitValue(int index) const {
    return (static_cast<uint32_t>(value) >> (static_cast<uint32_t>(index) & 31u)) & 1u;
}

std::string BitBoolMap::ToString() const {
    uint32_t bits = static_cast<uint32_t>(value);
    if (bits == 0) return "0";
    std::string digits;
    // The lowest bit comes off first and goes in front: 6 grows as "0", "10", "110".
    for (; bits; bits >>= 1) digits.insert(digits.begin(), (bits & 1u) ? '1' : '0');
    return digits;
}

void Config_AvatarHideBoneInfoManager::Init() {
    if (ConfigRows* rows = ConfigManager::GetConfigData_Dic(rowType)) {
        for (const Ref<Record>& row : rows->Values()) {
            const std::string& key = row->GetText("key");
            if (key.empty()) continue;
            auto actions = Make<AvatarHideBoneActions>();
            for (int n = 1; n <= 4; ++n) {
                const std::string slot = std::to_string(n);
                const std::string& act = row->GetText("actName" + slot);
                // An empty slot is passed over and does not end the row, so slot 3 counts even
                // when slot 2 is blank.
                if (act.empty()) continue;
                const RecordList& names = row->GetList("boneNames" + slot);
                std::vector<std::string> bones;
                for (int i = 0; i < names.Count(); ++i) bones.push_back(names.Text(i));
                actions->Set(act, Make<AvatarHideBoneInfo>(act, std::move(bones)));
            }
            // A row with a key but no actions still gets an empty map, so GetConfig returns
            // non-null for it.
            dic->Set(key, actions);
        }
    }
    // Only the table by key is kept for the run.
    ConfigManager::ClearConfig(rowType);
}

AvatarHideBoneActions* Config_AvatarHideBoneInfoManager::GetConfig(const std::string& key) {
    Ref<AvatarHideBoneActions>* found = dic->Find(key);
    return found ? found->Get() : nullptr;
}

void Config_AvatarHideBoneInfoManager::InstallReadyStep() {
    ConfigManager::AddReadyStep("the bones hidden per action", ReadyPhase::AfterTables, [] { Init(); });
}

AvatarBoneVisible::AvatarBoneVisible(SkeletonMovie& owner) : owner(&owner) {}

void AvatarBoneVisible::Play(const std::string& name) {
    if (!config) return;
    // The old bones are shown before the new ones are hidden, so a bone in both lists ends up
    // hidden.
    if (!playAct.empty()) {
        if (Ref<AvatarHideBoneInfo>* shown = config->Find(playAct)) SetBoneVisible(**shown, true);
    }
    playAct.clear();
    if (name.empty()) return;
    if (Ref<AvatarHideBoneInfo>* hidden = config->Find(name)) {
        SetBoneVisible(**hidden, false);
        playAct = name;
    }
}

void AvatarBoneVisible::SetBoneVisible(const AvatarHideBoneInfo& info, bool visible) {
    SkeletonMovie* movie = owner.Get();
    if (!movie) return;
    for (const std::string& name : info.boneNames) {
        if (Transform* bone = movie->FindBone(name)) bone->sceneObject().SetActive(visible);
    }
}

}  // namespace mavo
