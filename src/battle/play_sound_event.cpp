/*
 * Plays a randomly drawn sound and repeats it by the real-time clock. Start draws the sound, plays
 * it once and stores what the repeats need; Update ignores its time arguments, compares the clock
 * with the last play and counts the repeats down. The event is over when none are left.
 */
#include "battle/play_sound_event.h"

#include "battle/share_act_data.h"

#include "assets/url_manager.h"
#include "platform/engine/application.h"
#include "platform/engine/time.h"
#include "platform/records/record.h"
#include "services/sound_manager.h"

namespace mavo {

namespace {

void PlayOnce(const std::string& url, float volumeScale) {
    // Without a sound manager the play is skipped, but Update still counts it.
    if (SoundManager* sound = SoundManager::ins()) sound->PlayOneShot2D(url, volumeScale);
}

}  // namespace

void AEvent_PlaySound::Start() {
    // Cleared first, so a missing payload or an empty list ends the event at its first Update.
    leftCount = 0;
    Record* data = Payload("data_PlaySound");
    if (!data) return;
    const RecordList& sounds = data->GetList("soundList");
    if (sounds.Count() == 0) return;
    const std::string url = UrlManager::GetSoundUrl(sounds.Text(Random::Range(0, sounds.Count())));
    // Content is tuned to this count: 2 or more repeats after the first play.
    const int32_t loopCount = static_cast<int32_t>(data->GetInt("loopCount"));
    // A count of 3 gives four plays in all, the first and three repeats; a count of 1 gives just
    // the first.
    leftCount = loopCount >= 2 ? loopCount : 0;
    volumeScale = static_cast<float>(data->GetNumber("volumeScale"));
    if (leftCount >= 1) {
        lastPlayTime = Time::realtimeSinceStartup();
        soundUrl = url;
        disPlayTime = static_cast<float>(data->GetNumber("disTime"));
    }
    PlayOnce(url, volumeScale);
}

bool AEvent_PlaySound::Update(float, float) {
    if (leftCount >= 1) {
        const float now = Time::realtimeSinceStartup();
        // At most one repeat per Update, and the wait restarts from now, so a long frame delays
        // later repeats instead of bunching them.
        if (now - lastPlayTime > disPlayTime) {
            --leftCount;
            lastPlayTime = now;
            PlayOnce(soundUrl, volumeScale);
        }
    }
    return leftCount > 0;
}

}  // namespace mavo
