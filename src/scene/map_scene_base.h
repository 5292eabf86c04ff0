#pragma once
// `MapSceneBase`: a module that loads one map at a time. A map is an engine scene named by
// its resource name, packed in its own bundle with a list of dependency bundles read from
// the map's data file. The road runs from `LoadMap` over the data file, the bundles and the
// scene to `EnterScene`, reporting its progress to the loading screen; a clear that releases
// bundles breaks every pending step of the load it overtook.

#include <string>
#include <vector>

#include "config/config_row_data.h"
#include "core/module.h"
#include "platform/records/record.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/routine.h"

namespace mavo {

class MapSceneBase : public Module {
public:
    int mapId = 0;
    /// The resource name of the map, which is also its engine scene; empty when none.
    std::string mapName;
    bool hasMapName = false;
    Ref<MapItemData> mapInfo;
    Ref<Record> mapConfig;
    std::vector<std::string> dependUrls;
    bool isNeedClear = true;
    float oldP = 0;
    std::vector<std::string> clearFreeAssetUrls;
    bool isDestroy = false;

    static inline bool loadBreak = false;
    static inline float Scene_Loaded_Time = 0;

    /// Clears the loaded map when `isNeedClear`: releases its bundles and data, forgets it,
    /// drops cached effects and avatar assets and loads "Empty".
    virtual void ClearMap();
    /// Called when the map scene is loaded; the base does nothing.
    virtual void EnterScene() {}

    /// Starts a change to map `id`. A map without a row is refused before anything is locked,
    /// shown or cleared: it throws "Map表数据不存在\tid:" + id and the current map stays.
    void LoadMap(int id);
    /// The row of map `id`; throws the message above when the map table has none. Every entry
    /// to the map road asks this first, so that a bad id never leaves the scene road locked.
    static MapItemData& RequireMapRow(int id);
    /// Ends a map change that cannot go on: logs why, unlocks the scene road and takes down
    /// the loading screen, so that the next map change is not left waiting behind it.
    static void AbandonLoad(const std::string& why);
    /// Enters a map without loading it (the scene is already there).
    void EnterMirrorMap(int id);
    void LoadMapDone(bool isMirrorMap);

protected:
    /// Whether memory steps and end notices are skipped (the map-editing program).
    virtual bool IsEditorMode() const { return false; }
    void ClearDone();
    void ClearUnUseDone();
    void WriteAllDone();
    void LoadMapNextStep();
    void LoadConfigComplete(int load);
    void LoadMapComplete(int load);
    /// The bundle batch finished with failed items instead of completing.
    void LoadMapFailed(int load, const Ref<List<std::string>>& failed);
    Routine LoadScene(std::string sceneName, int load);
    void LoadSceneDone();
    void ReportProgress(float value);
    static void DebugLogScene();

private:
    static bool IsKeptForCollect(const std::string& mapRes);
    /// Counts the loads; a step that belongs to an older one than the current does nothing.
    int loadSerial_ = 0;
};

}  // namespace mavo
