/*
 * Turns trigger contacts into callbacks, pushes and sounds. `LaunchFromArea` computes the push for
 * plain bodies and walkers alike, while `TagOf` gives callers a tag to compare without null
 * checks. Handles are filled in `OnCreate`, so without a clip or a rigidbody, playing and
 * launching do nothing.
 */
#include "minigame/pz_area_parts.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/media/audio_source.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace mavo {

const std::string& TagOf(const Collider2D* collider) {
    static const std::string none;
    SceneObject* object = collider ? collider->SceneObjectOrNull() : nullptr;
    return object ? object->tag() : none;
}

// With `angle` (0, 0, 30) and `power` 500 the force is about (-250, 433); an area mirrored in x
// gives (250, 433).
bool LaunchFromArea(Rigidbody2D& body, const Collider2D& area) {
    const auto* launch = area.GetComponent<PZ_SpringAngle>();
    if (!launch) return false;
    const float s = area.transform().lossyScale().x > 0 ? 1.0f : -1.0f;
    const Vector3 direction = Quaternion::Euler(launch->angle * s) * Vector3(0, 1, 0);
    body.AddForce(Vector2(direction.x, direction.y) * launch->power, ForceMode2D::Force);
    return true;
}

void PZ_Trigger::OnTriggerEnter2D(Collider2D* other) {
    if (isEnable && enter) enter(other);
}

void PZ_Trigger::OnTriggerExit2D(Collider2D* other) {
    if (isEnable && exit) exit(other);
}

void PZ_WaitEntityPlayAudio::OnCreate() {
    if (!audioClip) return;
    auto& source = sceneObject().AddComponent<AudioSource>();
    source.loop = isAudioLoop;
    source.playOnAwake = false;
    source.SetClip(audioClip);
    audio = Handle<AudioSource>(&source);
}

void PZ_WaitEntityPlayAudio::Play() {
    if (audio) audio->Play();
}

void PZ_WaitEntityPlayAudio::Stop() {
    if (audio) audio->Stop();
}

void PZ_Body::OnCreate() { body = Handle<Rigidbody2D>(GetComponent<Rigidbody2D>()); }

void PZ_Body::Update() {
    if (springCd > 0) springCd -= Time::deltaTime();
}

void PZ_Body::OnTriggerEnter2D(Collider2D* other) {
    if (other && TagOf(other) == "AreaSpring") OnEnterAreaSpring(other);
}

// The half-second pause starts only after a real push, so an area without launch data does not
// block the next one.
void PZ_Body::OnEnterAreaSpring(Collider2D* area) {
    if (springCd > 0 || !area || !body) return;
    if (LaunchFromArea(*body, *area)) springCd = 0.5f;
}

}  // namespace mavo
