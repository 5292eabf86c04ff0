#pragma once
// A small player for 2D skeletal animation: a set of clips keyed by name and tracks that
// play them. `SetAnimation` replaces what a track plays; `AddAnimation` queues an entry
// that follows when the one before completes (for a looping one, at the end of the loop
// after its delay). Each completed pass of an entry raises `complete` with its name;
// tracks above 0 are posed over track 0.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animation_driver.h"
#include "platform/runtime/callback.h"

namespace mavo {

class TrackEntry final : public Object {
public:
    const std::string& animationName() const { return name_; }
    Ref<AnimationClip> animation() const { return clip_; }
    bool loop = false;
    float delay = 0;
    float timeScale = 1;
    float trackTime = 0;
    int trackIndex() const { return track_; }
    float animationEnd() const { return clip_ ? clip_->length() : 0; }
    bool IsComplete() const { return trackTime >= animationEnd(); }
    Callback<void(TrackEntry*)> complete;

private:
    friend class SkeletonPlayer;
    std::string name_;
    Ref<AnimationClip> clip_;
    int track_ = 0;
    int completions_ = 0;
};

class SkeletonPlayer final : public AnimatedBehaviour {
public:
    float timeScale = 1;
    /// Raised once for every pass an entry completes.
    Callback<void(TrackEntry*)> complete;

    void AddClip(Ref<AnimationClip> clip, std::string name = {});
    AnimationClip* FindAnimation(const std::string& name) const;
    /// Plays `name` on the track at once; null (and a warning) when there is no such clip.
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    /// Queues `name` after what the track plays or already queued; plays at once on an empty track.
    TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
    TrackEntry* GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();
    int QueuedCount(int track) const;

    void Advance(float deltaTime) override;
    /// A copy gets the same clips and empty tracks.
    void CopyFrom(const Component& source, CloneMap& map) override;

private:
    struct Track {
        Ref<TrackEntry> current;
        std::deque<Ref<TrackEntry>> queue;
    };
    Ref<TrackEntry> Entry(int track, const std::string& name, bool loop);
    Track* TrackAt(int track, bool make);
    void PoseTracks();

    std::vector<std::pair<std::string, Ref<AnimationClip>>> clips_;
    std::vector<Track> tracks_;
};

}  // namespace mavo
