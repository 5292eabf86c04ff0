#include "battle/t_tween_move_util.h"

#include "platform/tween/tween_manager.h"

namespace mavo {

TTweenMoveUtil::~TTweenMoveUtil() { Stop(); }

void TTweenMoveUtil::Start(int easeType, float duration) {
    t = 0;
    Stop();
    tween = TweenManager::To([this] { return t; }, [this](float value) { t = value; }, 1.0f, duration);
    tween->SetEase(static_cast<Ease>(easeType));
    // The completion runs inside the library's advance; only then is the tween let go.
    Tweener* started = tween.Get();
    tween->OnComplete([this, started] {
        if (tween.Get() == started) tween.Reset();
    });
}

void TTweenMoveUtil::Stop() {
    if (!tween) return;
    Ref<Tweener> running = std::move(tween);
    running->Kill(false);
}

}  // namespace mavo
