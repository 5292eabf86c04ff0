#pragma once
// Where start-up meets the hot update. Every call the start-up makes into the update (the
// local version data, cache names, the loading background, the loading screen with its
// update check) goes through here, so that the update's entry points sit in one place.
// A package without a resource root starts offline.

#include <functional>
#include <string>

#include "platform/runtime/routine.h"

namespace mavo {
class Object;
}

namespace mavo::app::update_entry {

/// Installs the update's links; `enterGame` is what the loading screen calls when its update
/// phase is over.
void Install(std::function<void()> enterGame);
/// Registers the loading screen's mediator on the facade.
void RegisterLoadingMediator();
/// Whether the loading screen shows its loading view.
bool HasLoadingView();
/// Reads the local version data (one pass).
Routine InitLocalVersionData();
/// The cache file name of an item (the item itself when the version table does not know it).
std::string CacheName(const std::string& item);
/// Checks the cached copy of an item that failed to open; a damaged one is set aside, so
/// that the loader fetches it again.
void SetAsideIfDamaged(const std::string& item);
/// The start-up background's texture name and item.
void LoadingBackground(std::string& textureName, std::string& item);
/// Keeps the start-up background picture for the loading screen.
void SetChannelTexture(Object* picture);
/// The older entry's resource update on a scene object of its own; `onComplete` runs when
/// it is over.
void StartResourceUpdate(std::function<void()> onComplete);

}  // namespace mavo::app::update_entry
