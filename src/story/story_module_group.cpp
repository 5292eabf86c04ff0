/*
 * Registers the story proxy and command with the facade and carries out the command's two
 * notifications. A skip goes to the manager, while a monster refresh is decoded into a finish
 * record and handed to the proxy one id at a time.
 */
#include "story/story_module_group.h"

#include "core/app_facade.h"
#include "core/notice_const.h"
#include "platform/mvc/notification.h"
#include "platform/records/record.h"
#include "story/plot_records.h"
#include "story/story_module_logic.h"

namespace mavo {

namespace {

// Init and Dispose share this list, so the names removed are the names registered.
const std::vector<std::string>& CommandNames() {
    static const std::vector<std::string> names{NoticeConst::STORY_MODULE_WANT_REFRESH_MONSTER,
                                                NoticeConst::STORY_SKIP_CURR_STORY_TO_CS};
    return names;
}

Ref<FinishCallBackProto> FinishRecordOf(const Value& body) {
    if (auto* typed = body.As<FinishCallBackProto>()) return Ref<FinishCallBackProto>(typed);
    if (auto* record = body.As<Record>()) return FinishCallBackFromRecord(*record);
    return nullptr;
}

}  // namespace

void StoryModuleCommand::Execute(const mvc::Notification& notification) {
    if (notification.Name() == NoticeConst::STORY_SKIP_CURR_STORY_TO_CS) {
        StoryModuleLogic& logic = StoryModuleLogic::ins();
        // With no plot running, the skip event is not raised at all.
        if (logic.isRuning()) logic.SkipCurrStory();
        return;
    }
    // A refresh of the plot's monsters: the server side has no request for it, so the ids
    // are looked at and nothing is sent.
    Ref<FinishCallBackProto> finish = FinishRecordOf(notification.Body());
    // Back types 1 and 2 concern monsters; other records end here.
    if (!finish || (finish->backType != 1 && finish->backType != 2)) return;
    auto* proxy = AppFacade::instance()->GetProxy<StoryModuleProxy>(StoryModuleProxy::NAME);
    if (!proxy) return;
    // Type 2 sets the delete flag: ids 7 and 8 give two calls with true, under type 1 two with
    // false.
    for (int32_t monsterId : finish->monsterIds) proxy->ReqRefreshMonster(monsterId, finish->backType == 2);
}

void StoryModuleGroup::Init() {
    AppFacade& facade = *AppFacade::instance();
    facade.RegisterProxy(Make<StoryModuleProxy>());
    facade.RegisterMultiCommand<StoryModuleCommand>(CommandNames());
}

void StoryModuleGroup::Dispose() {
    AppFacade& facade = *AppFacade::instance();
    facade.RemoveMultiCommand(CommandNames());
    facade.RemoveProxy(StoryModuleProxy::NAME);
}

}  // namespace mavo
