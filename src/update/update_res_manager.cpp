/*
 * Signals completion on start and removes its own scene object; separately, it loads a version
 * list through the game loader, decodes it and writes it to the log. The check changes no state of
 * its own.
 */
#include "update/update_res_manager.h"

#include "assets/game_loader.h"
#include "config/records/config_schemas.h"
#include "core/game_vars.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/records/record.h"
#include "platform/runtime/log.h"

namespace mavo {

void UpdateResManager::OnStart() {
    // Called before the destruction is requested, so the callback runs while this component still
    // exists.
    onComplete();
    Destroy(&sceneObject());
}

void UpdateResManager::CheckVersion() {
    GameLoader* loader = GameVars::loader.Get();
    if (!loader) return;
    // The load may finish after this component is destroyed; the handle then tests false and the
    // completion does nothing.
    Handle<UpdateResManager> self(this);
    loader->Load(kVersionFile, LoadDataItem::CompleteFn([self] {
                     if (self) self->LoadVersionFileDone();
                 }));
}

void UpdateResManager::LoadVersionFileDone() {
    GameLoader* loader = GameVars::loader.Get();
    auto* bytes = loader ? loader->GetData_Obj<ByteArray>(kVersionFile) : nullptr;
    if (!bytes) return;
    // Schema lookup, decoding and field reads share one handler, so a bad entry ends the listing
    // but keeps the lines already logged.
    try {
        Ref<Record> info = Record::Decode(ConfigSchemas().Get("ConfigData.DB_VersionInfo"), bytes->value);
        const RecordList& files = info->GetList("dataList");
        Log::Info("versionId : {} count : {}", info->GetText("versionId"), files.Count());
        for (int i = 0; i < files.Count(); ++i) {
            Record& file = files.At(i);
            Log::Info("{}\t{}\t{}", file.GetText("name"), file.GetText("md5"), file.GetInt("size"));
        }
    } catch (const std::exception& e) {
        Log::Error("Version.txt does not decode: {}", e.what());
    }
}

}  // namespace mavo
