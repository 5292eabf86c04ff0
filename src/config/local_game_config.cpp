/*
 * Loads a small JSON table of texts at start-up and answers look-ups from it. OnStart publishes
 * the instance, the LocalGameConfigJson routine fills m_data, and GetValue reads it, so a look-up
 * made before the routine finishes gives "". Failures are logged, not thrown to the waiting
 * caller.
 */
#include "config/local_game_config.h"

#include "core/game_vars.h"
#include "platform/runtime/files.h"
#include "platform/runtime/json.h"
#include "platform/runtime/log.h"
#include "platform/transport/web_request.h"

namespace mavo {

LocalGameConfig* LocalGameConfig::ins() { return instance_.Get(); }

void LocalGameConfig::OnStart() {
    // The first component to start keeps the slot; later ones do not replace it.
    if (!instance_) instance_ = Handle<LocalGameConfig>(this);
}

void LocalGameConfig::OnDestroy() {
    // Only the published instance clears the slot, so destroying a duplicate leaves it intact.
    if (instance_.Get() == this) instance_ = Handle<LocalGameConfig>();
}

Routine LocalGameConfig::LocalGameConfigJson() {
    std::string name = md5Name ? md5Name(FILE_NAME) : std::string(FILE_NAME);
    std::string cached = GameVars::localCacheAssetPath + name;
    // The same mapped name serves both places, and the cached copy wins.
    std::string address = files::Exists(cached) ? cached : GameVars::streamingAssetUrl + name;
    Ref<WebRequest> request = WebRequest::Get(address);
    request->Send();
    // Suspends the routine until the request ends; its error and text are read only afterwards.
    co_await Ref<AsyncOperation>(request);
    if (!request->Error().empty()) {
        Log::Error("LocalGameConfigJson Erro {}", request->Error());
        co_return;
    }
    // Anything but a JSON object leaves the table empty, as a failed read does.
    try {
        Value document = json::Parse(request->Text());
        if (auto* map = document.As<ValueMap>()) {
            m_data = Ref<ValueMap>(map);
        } else {
            Log::Error("LocalGameConfigJson Erro {}: not a JSON object", address);
        }
    } catch (const std::exception& e) {
        Log::Error("LocalGameConfigJson Erro {}", e.what());
    }
}

std::string LocalGameConfig::GetValue(const std::string& key) const {
    const Value* value = m_data ? m_data->Find(key) : nullptr;
    std::string text = value ? value->ToString() : std::string();
    Log::Info("LocalGameConfig : key : {}, value {}", key, text);
    return text;
}

}  // namespace mavo
