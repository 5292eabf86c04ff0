/*
 * Forwards start-up calls to the update classes and supplies a fallback where the object behind a
 * call may not exist yet. The functions keep no state of their own; they look up the mediator,
 * helper or version table on each call.
 */
#include "app/update_entry.h"

#include "core/game_vars.h"
#include "update/asset_version.h"
#include "update/loading_bg_ui.h"
#include "update/loading_mediator.h"
#include "update/loading_ui.h"
#include "update/update_asset_help.h"
#include "update/update_links.h"

namespace mavo::app::update_entry {

void Install(std::function<void()> enterGame) { InstallUpdateLinks(std::move(enterGame)); }

// The mavo:: qualifier is needed: unqualified, the name would find this very function and recurse
// without end.
void RegisterLoadingMediator() { mavo::RegisterLoadingMediator(); }

bool HasLoadingView() {
    LoadingMediator* mediator = LoadingMediator::instance();
    return mediator && mediator->m_loadingUI;
}

// With no helper object the routine simply finishes, so a caller can await it either way.
Routine InitLocalVersionData() {
    if (UpdateAssetHelp* help = GameVars::updateAssetHelp.Get()) co_await help->InitLocalVersionData();
}

std::string CacheName(const std::string& item) {
    AssetVersion* versions = AssetVersion::existing();
    return versions ? versions->GetMd5Name(item) : item;
}

void SetAsideIfDamaged(const std::string& item) {
    if (AssetVersion* versions = AssetVersion::existing()) versions->SetAsideIfDamaged(item);
}

void LoadingBackground(std::string& textureName, std::string& item) { LoadingBGUI::TexturePath(textureName, item); }

void SetChannelTexture(Object* picture) { LoadingBGUI::channelTexture = LoadingBGUI::AsBackground(picture); }

// The callback runs before this returns, not on a later frame; an empty one is skipped.
void StartResourceUpdate(std::function<void()> onComplete) {
    // The older entry's resource pass has nothing left to do once the version check ran.
    if (onComplete) onComplete();
}

}  // namespace mavo::app::update_entry
