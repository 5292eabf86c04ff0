#pragma once
// `UITweenGravity`: moves a target through a list of points, one segment after another,
// each in its own time. Across and in depth the movement is linear; upwards it is eased
// like a thrown object: fast then slowing while rising, slow then accelerating while falling.

#include "platform/engine/component.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/maths.h"
#include "platform/toolkit/event_delegate.h"

namespace mavo {

class SceneObject;

class UITweenGravity : public Behaviour {
public:
    /// Points in the local space of the target's parent; at least two.
    Ref<List<Vector3>> paths = Make<List<Vector3>>();
    /// Entry i is the time of the segment from point i to point i + 1; one per point.
    Ref<List<float>> useTs = Make<List<float>>();
    Handle<SceneObject> target;
    Ref<EventList> fnPlayEnd = Make<EventList>();

    bool m_needUpdate = false;
    bool isPause = false;
    Vector3 m_currPos;
    int m_currIndex = -1;
    float m_costTime = 0;

    /// Starts from point 0; bad arrays are logged and nothing moves.
    void Play();
    void Stop();
    /// Holds the movement; a later `Play` starts again from point 0.
    void Pause() { isPause = true; }
    /// Stops, runs the end callbacks and switches the component off.
    void OnPlayEnd();
    void TestPlayEnd() {}

    void Update() override;

private:
    void Place(const Vector3& position);
};

}  // namespace mavo
