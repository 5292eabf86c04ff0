/*
 * Plays a character's run loop and its one-off sounds through the shared sound manager. The run
 * sound is armed by SetRunSound and used up by SoundStartRun, while one-off sounds either play
 * within the call or wait on a timer whose id is kept for cancelling. Callbacks hold a handle to
 * this control instead of a raw pointer, since they may fire after it is gone.
 */
#include "character/character_sound_control.h"

#include "assets/url_manager.h"
#include "core/game_vars.h"
#include "core/tick_utils.h"
#include "services/sound_manager.h"
#include "services/sound_player.h"

namespace mavo {

void CharacterSoundControl::SetRunSound(const std::string& runningUrl) {
    runningUrl_ = UrlManager::GetSoundUrl(runningUrl);
    hasRunningUrl_ = true;
}

void CharacterSoundControl::SoundStartRun() {
    // Without a newly stored name this returns before SoundEndRun, so repeated calls while running
    // leave the current loop alone.
    if (!hasRunningUrl_) return;
    SoundEndRun();
    Handle<CharacterSoundControl> self(this);
    SoundPlayer* player = SoundManager::ins()->PlaySound(runningUrl_, SoundPlayer::EndCallback([self](SoundPlayer* ended) {
        // Only the player still on record is cleared; a late end of an earlier player must not
        // erase a newer one.
        if (auto* control = self.Get(); control && control->runningPlayer_.Get() == ended) control->runningPlayer_.Reset();
    }));
    if (player) {
        player->SetLoop(true);
        runningPlayer_ = player;
    }
    runningUrl_.clear();
    hasRunningUrl_ = false;
}

void CharacterSoundControl::SoundEndRun() {
    SoundPlayer* player = runningPlayer_.Get();
    // The handle is cleared before the end handler runs, so the end callback finds no match and a
    // finished player is never left on record.
    runningPlayer_.Reset();
    // The end handler stops the player and returns it to the sound pool.
    if (player) player->fnPlayEnd(player);
}

void CharacterSoundControl::ResetRun() {
    runningUrl_.clear();
    hasRunningUrl_ = false;
    runningPlayer_.Reset();
}

void CharacterSoundControl::SetDeadSound(const std::string& url, float delay) { PlaySound(url, delay, false); }

void CharacterSoundControl::PlaySound(const std::string& url, float delay, bool isLoop) {
    const std::string item = UrlManager::GetSoundUrl(url);
    if (delay <= 0) {
        PlayNow(item, isLoop);
    } else {
        PlayLater(item, delay, isLoop);
    }
}

void CharacterSoundControl::PlayNow(const std::string& item, bool isLoop) {
    SoundPlayer* player = SoundManager::ins()->PlaySound(item);
    if (player && isLoop) player->SetLoop(true);
}

void CharacterSoundControl::PlayLater(const std::string& item, float delay, bool isLoop) {
    TickUtils* ticks = GameVars::tickUtils.Get();
    // With no tick utility the delayed sound is dropped, not played at once.
    if (!ticks) return;
    Handle<CharacterSoundControl> self(this);
    uint32_t id = ticks->SetTimeOut(delay, [self, item, isLoop](const Value&) {
        if (auto* control = self.Get()) control->PlayNow(item, isLoop);
    });
    delayTimerIds_.push_back(id);
}

void CharacterSoundControl::ClearDelayTimerIds() {
    if (TickUtils* ticks = GameVars::tickUtils.Get()) {
        for (uint32_t id : delayTimerIds_) ticks->ClearForId(id);
    }
    delayTimerIds_.clear();
}

}  // namespace mavo
