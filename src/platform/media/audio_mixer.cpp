/*
 * Builds a tree of volume groups, from JSON or by name at run time, and works out the gain that
 * the tree gives. The groups sit in one flat list in creation order with the root first; the tree
 * itself exists through each group's parent link. Gains are not cached: they are multiplied up
 * those links at each call, so a changed volume or mute counts from the next call on. Reading a
 * file goes through the same `CreateGroup` and `SetVolume` that run-time callers use.
 */
#include "platform/media/audio_mixer.h"

#include <cmath>

#include "platform/runtime/collections.h"
#include "platform/runtime/json.h"

namespace mavo {

// The path is fixed here from the parent's path, so the parent has to exist first. `name_` is
// declared before `path_` and so is set by the time the path reads it; the `name` parameter has
// been moved from by then.
AudioMixerGroup::AudioMixerGroup(std::string name, AudioMixerGroup* parent, AudioMixer* mixer)
    : name_(std::move(name)), path_(parent ? parent->path() + "/" + name_ : name_), parent_(parent), mixer_(mixer) {}

// `std::clamp` would let NaN through, hence the test first. Infinity also ends up as 0, not 1.
void AudioMixerGroup::SetVolume(float volume) { volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0; }

float AudioMixerGroup::EffectiveVolume() const {
    float gain = 1;
    for (const AudioMixerGroup* g = this; g; g = g->parent()) {
        // One muted group silences all below it, whatever their volumes. Otherwise a group at 0.5
        // under a master at 0.8 gives 0.4.
        if (g->mute) return 0;
        gain *= g->volume_;
    }
    return gain;
}

// `master()` returns the front of the list, so the root must be added before any other group.
AudioMixer::AudioMixer() { groups_.push_back(Make<AudioMixerGroup>("Master", nullptr, this)); }

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& g : groups_) {
        if (g->name() == name) return g.Get();
    }
    return nullptr;
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroup*> found;
    for (const auto& g : groups_) {
        std::string_view path = g->path();
        // The slash test keeps matches to whole names: "Master/BG" does not match
        // "Master/BGMusic", whose character 9 is 'M'. The size test comes first so that this index
        // is in range.
        bool below = path.size() > subPath.size() && path.substr(0, subPath.size()) == subPath &&
                     path[subPath.size()] == '/';
        if (path == subPath || below) found.push_back(g.Get());
    }
    return found;
}

AudioMixerGroup& AudioMixer::CreateGroup(std::string_view name, AudioMixerGroup* parent) {
    if (name.empty()) throw ArgumentError("AudioMixer.CreateGroup: a group needs a name");
    // An existing group is returned where it stands, with `parent` ignored, even one from another
    // mixer. This keeps names unique across the whole mixer, which lookup by bare name relies on.
    if (AudioMixerGroup* existing = FindGroup(name)) return *existing;
    if (parent && parent->audioMixer() != this) throw ArgumentError("AudioMixer.CreateGroup: the parent is another mixer's");
    groups_.push_back(Make<AudioMixerGroup>(std::string(name), parent ? parent : &master(), this));
    return *groups_.back();
}

Ref<AudioMixer> AudioMixer::Read(std::span<const uint8_t> bytes, std::string_view path) {
    auto fail = [&](const std::string& what) { return ContentError(std::string(path) + ": " + what); };
    Value doc;
    try {
        doc = json::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const ArgumentError& e) {
        throw fail(e.what());
    }
    const auto* root = doc.As<ValueMap>();
    if (!root) throw fail("not a JSON object");
    auto mixer = Make<AudioMixer>();
    auto slash = path.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // "audio/Main.mixer" gives the name "Main"; without a dot, `rfind` gives `npos` and the whole
    // file name is kept.
    mixer->SetName(std::string(file.substr(0, file.rfind('.'))));
    const Value* groups = root->Find("groups");
    if (!groups) return mixer;
    const auto* list = groups->As<ValueList>();
    if (!list) throw fail("\"groups\" is not a list");
    int index = 0;
    for (const Value& item : list->items) {
        std::string where = "group " + std::to_string(index++);
        const auto* entry = item.As<ValueMap>();
        const Value* name = entry ? entry->Find("name") : nullptr;
        if (!name || !name->IsText() || name->Text().empty()) throw fail(where + ": needs a \"name\"");
        AudioMixerGroup* parent = &mixer->master();
        if (const Value* parentName = entry->Find("parent")) {
            if (!parentName->IsText()) throw fail(where + ": \"parent\" is not a name");
            // Groups are made as the list is read, so a parent must stand before its children.
            // This also rules out cycles.
            parent = mixer->FindGroup(parentName->Text());
            if (!parent) throw fail(where + ": the parent \"" + parentName->Text() + "\" comes later or is missing");
        }
        // An entry named "Master" sets the root's own volume and mute. A repeated name changes the
        // group made earlier and does not move it.
        AudioMixerGroup& group = name->Text() == "Master" ? mixer->master() : mixer->CreateGroup(name->Text(), parent);
        if (const Value* volume = entry->Find("volume")) {
            if (!volume->IsNumber()) throw fail(where + ": \"volume\" is not a number");
            group.SetVolume(volume->ToFloat());
        }
        if (const Value* mute = entry->Find("mute")) {
            if (!mute->IsBool()) throw fail(where + ": \"mute\" is not true or false");
            group.mute = mute->ToBool();
        }
    }
    return mixer;
}

}  // namespace mavo
