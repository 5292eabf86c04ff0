#pragma once
// The small parts that level areas and bodies carry: a sensor that forwards its trigger
// contacts, the launch data of an area, a link from an area to a mechanism, the sound an area
// plays when a walker enters it, and a plain body that launch areas push.

#include "platform/engine/component.h"
#include "platform/media/audio_clip.h"
#include "platform/runtime/callback.h"
#include "platform/runtime/maths.h"

namespace mavo {

class AudioSource;
class Collider2D;
class PZ_Contrl;
class Rigidbody2D;

class PZ_Trigger : public Behaviour {
public:
    bool isEnable = true;
    Callback<void(Collider2D*)> enter;
    Callback<void(Collider2D*)> exit;

    void OnTriggerEnter2D(Collider2D* other);
    void OnTriggerExit2D(Collider2D* other);
};

class PZ_SpringAngle : public Behaviour {
public:
    Vector3 angle;
    float power = 500;
};

class PZ_TargetControl : public Behaviour {
public:
    Handle<PZ_Contrl> targetContorl;
};

class PZ_WaitEntityPlayAudio : public Behaviour {
public:
    Ref<AudioClip> audioClip;
    bool isAudioLoop = false;
    Handle<AudioSource> audio;

    void Play();
    void Stop();
    void OnCreate() override;
};

class PZ_Body : public Behaviour {
public:
    Handle<Rigidbody2D> body;
    float springCd = 0;

    void OnEnterAreaSpring(Collider2D* area);
    void OnTriggerEnter2D(Collider2D* other);
    void OnCreate() override;
    void Update() override;
};

/// The push of a launch area: its `PZ_SpringAngle` turns the up vector by its Euler angles
/// (all negated when the area is mirrored in x) and the body gets that times `power` as a
/// force, once. False when the area has no launch data.
bool LaunchFromArea(Rigidbody2D& body, const Collider2D& area);

/// The tag of a collider's object ("" without one).
const std::string& TagOf(const Collider2D* collider);

}  // namespace mavo
