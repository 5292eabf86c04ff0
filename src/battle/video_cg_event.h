#pragma once
// Action event 19: opens the skill video window and holds the cast while the video plays:
// at least `cgTime`, at most `atmostCgTime`, shorter when the player skips. When it ends
// early the cast's timeline runs ahead to `atmostCgTime`. A cast cut off while its video
// shows closes the window, which would otherwise stay over the fight.

#include "battle/a_event_base.h"

namespace mavo {

class AEvent_PlayVideoCG final : public AEvent_Base {
public:
    static constexpr const char* kWindow = "SkillVideoPlayerUI";

    float _cgTime = 0;
    float atmostCgTime = 0;
    float _cgPlayingTime = 0;
    bool isVilble = false;
    Ref<Record> data;
    Handle<FightCharacter> ownerFightRole;

    void Start() override;
    bool Update(float sectionTime, float deltaTime) override;
    void Done() override;
    void PlayerVideo(const Record& record);
    /// Runs the owner's timeline ahead by what is left up to `endTime`.
    void SetSkillTimeLine(float endTime);

private:
    /// The window was opened by this use and has not been let go of by its own update: a
    /// cast cut off while its video shows takes the window down with it.
    bool holdsWindow_ = false;
};

}  // namespace mavo
