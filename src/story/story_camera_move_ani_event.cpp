/*
 * Drives clip plays by sampling a pose every frame. Play puts a sampler on a fresh carrier and
 * enters it in the live map, Update moves the target along the clip, and both the natural end and
 * an outside stop go through Close, which drops the map entry before it destroys the carrier.
 */
#include "story/story_camera_move_ani_event.h"

#include "assets/assets_manager.h"
#include "platform/animation/animation_clip.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/runtime/log.h"

namespace mavo {

std::map<int32_t, Handle<StoryCameraMoveAniEvent>>& StoryCameraMoveAniEvent::s_dicInst() {
    static std::map<int32_t, Handle<StoryCameraMoveAniEvent>> live;
    return live;
}

int32_t StoryCameraMoveAniEvent::Play(const std::string& clipName, Transform* target) {
    std::string assetName = clipName + ".anim";
    Ref<AnimationClip>
        clip(dynamic_cast<AnimationClip*>(AssetsManager::LoadAnimationClip(kBundle, assetName).Get()));
    if (!clip) {
        Log::Error("[Story Plot Camera Opreate] play file not found !! file://{}/{}", kBundle, assetName);
        return INVALID_PLAY_ID;
    }
    if (!target) return INVALID_PLAY_ID;

    Ref<SceneObject> carrier = SceneObject::Create("AniPlayer");
    carrier->hideFlags = HideFlags::HideInHierarchy;
    auto& sampler = carrier->AddComponent<StoryCameraMoveAniEvent>();
    sampler.m_aniClip = std::move(clip);
    sampler.m_tfMover = target;
    sampler.m_eventStartTime = Time::realtimeSinceStartup();
    sampler.m_playId = ++LAST_PLAY_ID;
    s_dicInst()[sampler.m_playId] = &sampler;
    return sampler.m_playId;
}

void StoryCameraMoveAniEvent::Close(int32_t playId) {
    auto& live = s_dicInst();
    auto it = live.find(playId);
    // An id may come in again after its play has ended itself; the entry is gone by then and the
    // call does nothing.
    if (it == live.end()) return;
    StoryCameraMoveAniEvent* sampler = it->second.Get();
    live.erase(it);
    // The map holds handles, so a carrier destroyed elsewhere leaves an empty one; its entry is
    // still removed.
    if (!sampler) return;
    // Destroying waits for the end of the frame; a closed play must not sample again before.
    sampler->SetEnabled(false);
    Destroy(&sampler->sceneObject());
}

void StoryCameraMoveAniEvent::Update() {
    Transform* target = m_tfMover.Get();
    if (!m_aniClip || !target) return;  // stays until its node action closes it
    float elapsed = Time::realtimeSinceStartup() - m_eventStartTime;
    // With a clip of 2 s started at 10.0, a frame at 11.5 samples 1.5; one at 12.3 samples exactly
    // 2.0, so a late frame still leaves the target in the last pose.
    if (elapsed >= m_aniClip->length()) {
        m_aniClip->SampleAnimation(target->sceneObject(), m_aniClip->length());
        Close(m_playId);
    } else {
        m_aniClip->SampleAnimation(target->sceneObject(), elapsed);
    }
}

}  // namespace mavo
