/*
 * Connects two start-up hooks to the character code: one builds a fighter record for the preview,
 * the other creates and initialises the thing container for a scene host. InstallCharacterLinks
 * has to run before either hook is called.
 */
#include "character/character_links.h"

#include "character/character_constants.h"
#include "character/character_info.h"
#include "character/things_container.h"
#include "config/config_manager.h"
#include "platform/records/record.h"
#include "platform/runtime/log.h"
#include "scene/base_scene_logic.h"
#include "scene/scene_links.h"

namespace mavo {

namespace {

// A fighter of the editor preview: its looks from the hero template row, full health.
Value PreviewFighter(int tempId, int id, Vector3 pos, float angle, int camp) {
    Record* row = ConfigManager::GetConfigData_ItemById("ConfigData.herotemplate", tempId);
    // An unknown template id logs a warning and yields an empty Value, so the caller has to test
    // the result before using it as a record.
    if (!row) {
        Log::Warning("no hero template " + std::to_string(tempId) + " for the preview fighter " +
                     std::to_string(id));
        return {};
    }
    auto info = Make<CCharacterInfo_Fight>();
    info->id = static_cast<uint32_t>(id);
    info->heroTmpId = tempId;
    info->name = row->GetText("name");
    info->modelID = row->GetText("modelId");
    // Optional columns are copied only when the row has them; without "headY", for instance, the
    // record keeps its default of 2.5.
    if (row->Has("aniId")) info->anID = row->GetText("aniId");
    if (row->Has("headY")) info->headY = static_cast<float>(row->GetNumber("headY"));
    const RecordList& heights = row->GetList("avatarYs");
    // Only the first height of the list is used; an empty list leaves avatarY at 0.
    if (heights.Count() > 0) info->avatarY = static_cast<float>(heights.Number(0));
    info->pos = pos;
    info->angle = angle;
    info->camp = camp;
    info->type = CharacterType::Torvak;
    info->grade = 1;
    info->hp = info->maxHp = 100;
    info->state = CCharacterInfo_State::normal;
    info->moveSpeed = 6;
    return Value(static_cast<Object*>(info.Get()));
}

}  // namespace

void InstallCharacterLinks() {
    SceneLogicLinks::createFightInfo = &PreviewFighter;
    SceneLinks::createThings = [](SceneObject& host) -> Ref<SceneThings> {
        auto things = Make<ThingsContainer>();
        things->Init(host);
        return things;
    };
}

}  // namespace mavo
