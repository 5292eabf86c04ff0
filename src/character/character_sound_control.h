#pragma once
// A character's sounds: one looping run sound at a time, and one-off sounds now or after a
// delay. Delayed sounds are cancelled with the character, so none plays after it is gone.
#include <cstdint>
#include <string>
#include <vector>
#include "character/base_com_control.h"

namespace mavo {

class SoundPlayer;

class CharacterSoundControl : public BaseComControl {
public:
    /// Stores the key's item as the next run sound.
    void SetRunSound(const std::string& runningUrl);
    /// Starts the stored run sound in a loop (ending a running one first) and forgets the name.
    void SoundStartRun();
    void SoundRunning() { SoundStartRun(); }
    void SoundEndRun();
    /// Forgets the stored name and the running player without ending anything.
    void ResetRun();
    void SetDeadSound(const std::string& url, float delay);
    void PlaySound(const std::string& url, float delay, bool isLoop);
    void ClearDelayTimerIds();

    void Reset() override { ClearDelayTimerIds(); }
    void OnDestroy() override { ClearDelayTimerIds(); }

private:
    void PlayNow(const std::string& item, bool isLoop);
    void PlayLater(const std::string& item, float delay, bool isLoop);

    std::string runningUrl_;
    bool hasRunningUrl_ = false;
    Handle<SoundPlayer> runningPlayer_;
    std::vector<uint32_t> delayTimerIds_;
};

}  // namespace mavo
