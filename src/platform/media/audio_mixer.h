#pragma once
// Mixers: named groups that sources send their sound through. A group's volume and mute
// apply to every source routed to it and to the groups below it; every mixer has the
// root group "Master". The game's mixer ("EffectMusic", "BGMusic", "SpeekMusic") comes
// with its content as a `.mixer` file; groups can also be made by name at run time.

#include <string>
#include <string_view>
#include <vector>

#include "platform/content/asset.h"

namespace mavo {

class AudioMixer;

class AudioMixerGroup final : public Object {
public:
    AudioMixerGroup(std::string name, AudioMixerGroup* parent, AudioMixer* mixer);

    const std::string& name() const { return name_; }
    /// Names from the root down: "Master/BGMusic".
    const std::string& path() const { return path_; }
    AudioMixerGroup* parent() const { return parent_.Get(); }
    AudioMixer* audioMixer() const { return mixer_.Get(); }
    std::string Describe() const override { return "AudioMixerGroup \"" + path_ + "\""; }

    /// Linear gain, 0 (silent) to 1 (as recorded); values outside are clamped.
    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool mute = false;

    /// The gain this group and the groups above it give: 0 when one of them is muted.
    float EffectiveVolume() const;

private:
    std::string name_;
    std::string path_;
    float volume_ = 1;
    Handle<AudioMixerGroup> parent_;
    Handle<AudioMixer> mixer_;
};

class AudioMixer final : public Asset {
public:
    AudioMixer();

    /// Reads a `.mixer` file: {"groups": [{"name": "BGMusic", "parent": "Master", "volume": 1, "mute": false}]}.
    static Ref<AudioMixer> Read(std::span<const uint8_t> bytes, std::string_view path);

    AudioMixerGroup& master() const { return *groups_.front(); }
    /// The group of this exact name, or null.
    AudioMixerGroup* FindGroup(std::string_view name) const;
    /// The groups at or below the path `subPath` ("Master", "Master/BGMusic"), in creation order.
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;
    /// The group of that name, made under `parent` (the master when null) when missing.
    AudioMixerGroup& CreateGroup(std::string_view name, AudioMixerGroup* parent = nullptr);
    const std::vector<Ref<AudioMixerGroup>>& groups() const { return groups_; }

private:
    std::vector<Ref<AudioMixerGroup>> groups_;
};

}  // namespace mavo
