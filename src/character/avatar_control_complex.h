#pragma once
// The complex avatar control: swaps bodies (the old one stays visible and playing until the
// new one is loaded and its view made), wears one equipment cell per type, can hold a new
// body back until a hair cell is worn, and lets worn cells replace action names.
//
// Bookkeeping: `dicAvatarCellIds` is what the owner wants per type, `dicAvatarLoad` what is
// on its way, `dicAvatarCell` what is worn; a loaded cell is accepted only when it still
// matches the wanted id of its type. Every callback re-checks which body or cell is current.

#include <string>
#include <vector>

#include "character/avatar_cell.h"
#include "character/avatar_control.h"
#include "platform/runtime/collections.h"

namespace mavo {

class AvatarControlComplex final : public AvatarControl {
public:
    AvatarControlComplex();
    ~AvatarControlComplex() override;

    Ref<Map<int, Ref<AvatarCell>>> dicAvatarCell = Make<Map<int, Ref<AvatarCell>>>();
    Ref<Map<int, int>> dicAvatarCellIds = Make<Map<int, int>>();
    Ref<Map<int, Ref<AvatarCell>>> dicAvatarLoad = Make<Map<int, Ref<AvatarCell>>>();
    bool isReady = false;
    /// Scratch list of LoadAllCell, shared by every complex control; empty between calls.
    static Ref<List<Ref<AvatarCell>>>& helpsList();
    Handle<SkeletonMovie> avatarMain;
    Handle<SkeletonMovie> loadAvatarMain;
    std::string mainModelId;
    std::optional<std::string> animationClipsId;
    PlayEndFn fnPlayEnd;
    bool isFirst = true;
    std::string animationName;
    bool isPlay = false;
    Ref<Map<std::string, std::string>> dicReplaceAct = Make<Map<std::string, std::string>>();
    bool needWaitHairLoaded = false;

    Animator* mainAnimator() const override;
    AnimationClip* GetAnimationClip(const std::string& name) override;
    float GetAnimationTime(const std::string& name) override;
    float GetNormalizedTime() override;
    std::string curAnimationName() const override { return animationName; }
    void PlayWithCheck(const std::string& name) override;
    void Dispose() override;
    void Play(const std::string& name, PlayEndFn fnPlayEnd, float normalizedTime) override;
    void SetAvatarCellVisible(int type, bool value) override;
    void SetAvatarCellVisible(int mask) override;
    void SetAvatarCell(int type, int equipId) override;
    void CreateMain(const std::string& modelUrl, std::optional<std::string> animationId, int hair) override;
    ShadowThing* CreateShadowThing() override;
    Transform* FindBone(const std::string& name) override;
    void CrossFade(const std::string& name, PlayEndFn fnPlayEnd, float fadeLength, float normalizedTime) override;
    void PauseAction() override;
    void ResumeAction() override;
    void OnLoadCompleted(SkeletonMovie* movie) override;
    void SetAnimationSpeed(float value) override;

    void Stop();
    /// Stops waiting for the first cells: the loading body is swapped in when it can be.
    void ShowAllForFirst();
    const PlayEndFn& actEndCallback() const { return fnPlayEnd; }
    SkeletonMovie* curAvatarMain() const { return avatarMain.Get(); }
    /// The body's name for an action after the worn cells' replacements.
    std::string ReplacedAct(const std::string& name) const;

private:
    void OnPlayEnd();
    void HideAllCell();
    void UpdateAllCell();
    void LoadAllCell();
    void addAvatarCell(AvatarCell* cell);
    void OnBodyViewCreated(SkeletonMovie* movie) { SwapInBody(*movie); }
    /// Steps of the swap that need the new body's view.
    void SwapInBody(SkeletonMovie& movie);
    void PlayOnBody(const std::string& name, PlayEndFn fnPlayEnd, float normalizedTime, bool fade, float fadeLength);
};

}  // namespace mavo
