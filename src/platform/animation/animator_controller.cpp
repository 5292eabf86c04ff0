/*
 * Builds animator controllers from ".states" JSON and looks up their states. The readers
 * registered at the end receive an asset's bytes. The one for controllers passes them to Parse,
 * which checks each state in file order, fetches its clip through the asset context and then
 * settles the default state. Bad content surfaces as a ContentError that starts with the file
 * path, so a caller never receives a half-filled controller.
 */
#include "platform/animation/animator_controller.h"


#include "platform/content/model_data.h"
#include "platform/content/content_json.h"

namespace mavo {

// The pointer leads into the `states` vector, so adding a state can leave it dangling. Copy the
// definition if it must outlive such a change.
const AnimatorStateDef* RuntimeAnimatorController::FindState(std::string_view name) const {
    for (const auto& s : states) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

std::vector<Ref<AnimationClip>> RuntimeAnimatorController::animationClips() const {
    std::vector<Ref<AnimationClip>> clips;
    for (const auto& s : states) {
        if (s.clip) clips.push_back(s.clip);
    }
    return clips;
}

// Appends without looking for the name. If the name is already there, FindState keeps returning
// the earlier state.
void RuntimeAnimatorController::AddState(std::string name, Ref<AnimationClip> clip, float speed, bool loop) {
    states.push_back({std::move(name), std::move(clip), speed, loop});
}

std::vector<Ref<AnimationClip>> ClipsOf(const ModelData& model) {
    std::vector<Ref<AnimationClip>> clips;
    for (const auto& a : model.animations) clips.push_back(AnimationClip::FromModel(a));
    return clips;
}

namespace {

// Splits a reference at '#' and accepts two kinds of asset. "hero.glb#Attack" gives the path
// "hero.glb" and the name "Attack"; without a '#' the whole string is the path. `where` only
// serves as the prefix of error messages.
Ref<AnimationClip> ResolveClip(const std::string& reference, AssetContext& context, const std::string& where) {
    auto hash = reference.find('#');
    std::string path = reference.substr(0, hash);
    Ref<Asset> asset = context.Resolve(path);
    if (!asset) throw ContentError(where + ": no asset \"" + path + "\"");
    if (auto* clip = dynamic_cast<AnimationClip*>(asset.Get())) return Ref<AnimationClip>(clip);
    if (auto* model = dynamic_cast<ModelData*>(asset.Get())) {
        // A bare model path is enough only when the model holds exactly one animation, since the
        // choice is then clear.
        if (hash == std::string::npos && model->animations.size() == 1) {
            return AnimationClip::FromModel(model->animations[0]);
        }
        std::string name = hash == std::string::npos ? std::string() : reference.substr(hash + 1);
        for (const auto& a : model->animations) {
            if (a.name == name) return AnimationClip::FromModel(a);
        }
        throw ContentError(where + ": \"" + path + "\" has no animation \"" + name + "\"");
    }
    throw ContentError(where + ": \"" + path + "\" is not a clip or a model");
}

}  // namespace

Ref<RuntimeAnimatorController> RuntimeAnimatorController::Parse(std::span<const uint8_t> bytes,
                                                                AssetContext& context) {
    const std::string& file = context.CurrentPath();
    nlohmann::json doc = ReadContentJson(bytes, file);
    if (!doc.is_object()) throw ContentError(file + ": not a JSON object");
    auto controller = Make<RuntimeAnimatorController>();
    try {
        int index = 0;
        for (const auto& item : doc.value("states", nlohmann::json::array())) {
            // The index moves on here, before any check, so an error names the entry's position in
            // the file, counted from 0.
            std::string where = file + ": states[" + std::to_string(index++) + "]";
            AnimatorStateDef state;
            state.name = item.at("name").get<std::string>();
            if (state.name.empty()) throw ContentError(where + ": a state needs a name");
            // The new state is not in the list yet, so a match means an earlier entry has the same
            // name.
            if (controller->FindState(state.name)) throw ContentError(where + ": state \"" + state.name + "\" twice");
            if (item.contains("clip")) state.clip = ResolveClip(item["clip"].get<std::string>(), context, where);
            state.speed = item.value("speed", 1.0f);
            // The clip must be resolved before this line, because its looping flag is the
            // fallback. A state with neither a clip nor a loop entry does not loop.
            state.loop = item.value("loop", state.clip && state.clip->isLooping());
            controller->states.push_back(std::move(state));
        }
        // Runs after the loop so that the default may name a state anywhere in the list. Without
        // the entry the first state is taken, and a controller with no states keeps an empty
        // default, which the check below lets through.
        controller->defaultState = doc.value("default", controller->states.empty() ? std::string() : controller->states[0].name);
        if (!controller->defaultState.empty() && !controller->FindState(controller->defaultState)) {
            throw ContentError(file + ": default state \"" + controller->defaultState + "\" is not a state");
        }
    } catch (const nlohmann::json::exception& e) {
        // Missing keys and values of the wrong type make the JSON library throw. Converting those
        // here gives callers the same error type as the checks above.
        throw ContentError(file + ": " + e.what());
    }
    return controller;
}

void RegisterAnimationAssetReaders() {
    AssetReaders::Register(".clip", [](std::span<const uint8_t> bytes, AssetContext& context) -> Ref<Asset> {
        return AnimationClip::Parse(bytes, context.CurrentPath());
    });
    // Needs the whole context, not just the path as for clips, because parsing a controller
    // resolves further assets.
    AssetReaders::Register(".states", [](std::span<const uint8_t> bytes, AssetContext& context) -> Ref<Asset> {
        return RuntimeAnimatorController::Parse(bytes, context);
    });
}

}  // namespace mavo
