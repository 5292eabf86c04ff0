/*
 * Plays named clips on numbered tracks, each with one current entry and a queue behind it.
 * SetAnimation and AddAnimation create entries; Advance moves their time, raises the completion
 * callbacks and promotes queued entries; PoseTracks then layers the current entries in track
 * order. Callbacks run in the middle of Advance and may change the tracks, so that loop looks its
 * track up again by index instead of holding a reference.
 */
#include "platform/animation/skeleton_player.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/transform.h"
#include "platform/runtime/log.h"

namespace mavo {

void SkeletonPlayer::AddClip(Ref<AnimationClip> clip, std::string name) {
    if (!clip) return;
    if (name.empty()) name = clip->name();
    for (auto& [n, c] : clips_) {
        if (n == name) {
            // Entries hold their own reference to a clip, so one that is already playing or queued
            // keeps the old clip.
            c = std::move(clip);
            return;
        }
    }
    clips_.emplace_back(std::move(name), std::move(clip));
}

AnimationClip* SkeletonPlayer::FindAnimation(const std::string& name) const {
    for (const auto& [n, c] : clips_) {
        if (n == name) return c.Get();
    }
    return nullptr;
}

// Returns null for an index outside 0 to 255, or for a missing track when `make` is false. Making
// a track can move the whole vector, so earlier Track pointers must not be used afterwards.
SkeletonPlayer::Track* SkeletonPlayer::TrackAt(int track, bool make) {
    // Animations play on a handful of tracks; a far index is a mistake, not a track to make.
    constexpr int kMaxTracks = 256;
    if (track < 0 || track >= kMaxTracks) return nullptr;
    if (static_cast<size_t>(track) >= tracks_.size()) {
        if (!make) return nullptr;
        tracks_.resize(static_cast<size_t>(track) + 1);
    }
    return &tracks_[static_cast<size_t>(track)];
}

// Builds an entry without touching any track, so a failed lookup leaves what plays undisturbed.
Ref<TrackEntry> SkeletonPlayer::Entry(int track, const std::string& name, bool loop) {
    AnimationClip* clip = FindAnimation(name);
    if (!clip || track < 0) {
        Log::Warning("{}: no animation \"{}\"", Describe(), name);
        return {};
    }
    auto entry = Make<TrackEntry>();
    entry->name_ = name;
    entry->clip_ = Ref<AnimationClip>(clip);
    entry->loop = loop;
    entry->track_ = track;
    return entry;
}

TrackEntry* SkeletonPlayer::SetAnimation(int track, const std::string& name, bool loop) {
    Ref<TrackEntry> entry = Entry(track, name, loop);
    if (!entry) return nullptr;
    Track* t = TrackAt(track, true);
    if (!t) return nullptr;
    t->queue.clear();
    t->current = entry;
    PoseTracks();
    return entry.Get();
}

// The delay matters only for an entry that waits in the queue. It is measured on the current
// entry's track time, from that entry's start and not from its end.
TrackEntry* SkeletonPlayer::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    Ref<TrackEntry> entry = Entry(track, name, loop);
    if (!entry) return nullptr;
    Track* t = TrackAt(track, true);
    if (!t) return nullptr;
    entry->delay = delay;
    if (!t->current) {
        t->current = entry;
        PoseTracks();
    } else {
        t->queue.push_back(entry);
    }
    return entry.Get();
}

// A finished entry that does not loop stays current until something replaces it, so a non-null
// result does not mean the animation is still running.
TrackEntry* SkeletonPlayer::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)].current.Get();
}

int SkeletonPlayer::QueuedCount(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return 0;
    return static_cast<int>(tracks_[static_cast<size_t>(track)].queue.size());
}

// Does not create a missing track and does not pose; the next Advance poses without this track.
void SkeletonPlayer::ClearTrack(int track) {
    if (Track* t = TrackAt(track, false)) {
        t->current = nullptr;
        t->queue.clear();
    }
}

void SkeletonPlayer::CopyFrom(const Component& source, CloneMap&) {
    clips_ = static_cast<const SkeletonPlayer&>(source).clips_;
    tracks_.clear();
}

void SkeletonPlayer::ClearTracks() { tracks_.clear(); }

void SkeletonPlayer::Advance(float deltaTime) {
    for (size_t i = 0; i < tracks_.size(); ++i) {
        float step = deltaTime * timeScale;
        // An entry that ends within the step hands the rest of the step to the next one.
        for (int guard = 0; guard < 64 && step > 0; ++guard) {
            // This reference keeps the entry alive while its own handler replaces or clears the
            // track.
            Ref<TrackEntry> entry = tracks_[i].current;
            if (!entry) break;
            float end = entry->animationEnd();
            entry->trackTime += step * entry->timeScale;
            step = 0;
            // With a 0.5 second clip and track time 1.3 two passes are done. A clip without length
            // counts as one pass, which also avoids dividing by zero.
            int passes = end > 0 ? static_cast<int>(std::floor(entry->trackTime / end)) : 1;
            if (!entry->loop) passes = std::min(passes, 1);
            // Counting what was already raised gives one callback per pass, even when a long step
            // covers several. The entry's handler runs before the player's.
            while (entry->completions_ < passes) {
                ++entry->completions_;
                entry->complete(entry.Get());
                complete(entry.Get());
                if (i >= tracks_.size() || tracks_[i].current != entry) break;  // a handler changed the track
            }
            // The break above leaves only the inner loop, so the track has to be checked again
            // before its queue is used.
            if (i >= tracks_.size() || tracks_[i].current != entry || tracks_[i].queue.empty()) break;
            Ref<TrackEntry> next = tracks_[i].queue.front();
            // The next entry starts once this one has completed and its delay has passed.
            float startAt = std::max(next->delay, end);
            // Rounds up to the end of a loop: with a length of 2 and a delay of 3, ceil(1.5) * 2
            // gives 4.
            if (entry->loop && end > 0) startAt = std::ceil(startAt / end) * end;
            if (entry->trackTime < startAt) break;
            // Dividing by the time scale turns track time back into step time. At scale 2, an
            // entry that should end at 1 and stands at 1.2 leaves 0.1 for the next entry, which
            // applies its own scale.
            float spare = (entry->trackTime - startAt) / (entry->timeScale != 0 ? entry->timeScale : 1);
            tracks_[i].queue.pop_front();
            tracks_[i].current = next;
            step = spare;
        }
    }
    PoseTracks();
}

// Layers are blended at full strength in rising track order, so a higher track goes over the lower
// ones. Time past the end is wrapped for looping entries and handed to the clip as it is for
// others.
void SkeletonPlayer::PoseTracks() {
    Transform& root = transform();
    mavo::Pose pose;
    for (const Track& t : tracks_) {
        const TrackEntry* e = t.current.Get();
        if (!e || !e->clip_) continue;
        float end = e->animationEnd();
        float time = e->loop && end > 0 ? Mathf::Repeat(e->trackTime, end) : e->trackTime;
        mavo::Pose layer;
        e->clip_->Evaluate(root, time, layer);
        BlendPose(pose, layer, 1);
    }
    ApplyPose(pose);
}

}  // namespace mavo
