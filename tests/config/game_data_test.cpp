// The player's base data and the feature group that clears it on the facade's notice.

#include "config/game_data_manager.h"
#include "config/game_data_manager_group.h"
#include "config_fixture.h"
#include "core/app_facade.h"
#include "net/net_work.h"

namespace mavo::test {

TEST_F(ConfigTest, TheGroupClearsThePlayerDataOnItsNoticeAndUnregistersCleanly) {
    mvc::Facade::Install(Make<AppFacade>());
    AppFacade& facade = *AppFacade::instance();
    int clears = 0;
    PlayerBaseData::onClear = [&] { ++clears; };

    auto group = Make<GameDataManagerGroup>();
    group->Init();
    // The proxy makes the normal game connection's object.
    EXPECT_TRUE(GameNetWork::cacheNetWork().contains("SOCKET_NORMAL"));
    EXPECT_NE(facade.GetProxy<GameDataManagerProxy>("GameDataManagerProxy"), nullptr);
    facade.SendNotification("PLAYER_CLEAR_ALL_GAME_DATA");
    EXPECT_EQ(clears, 1);
    // The test notice wants a script table as its body.
    EXPECT_THROW(facade.SendNotification("TEST_NOTICE_CONST1", Value(3)), ArgumentError);

    group->Dispose();
    EXPECT_EQ(facade.GetProxy<GameDataManagerProxy>("GameDataManagerProxy"), nullptr);
    facade.SendNotification("PLAYER_CLEAR_ALL_GAME_DATA");
    EXPECT_EQ(clears, 1);
    GameDataManager::Inst().Clear();
    EXPECT_EQ(clears, 2);
    EXPECT_EQ(GameDataManager::Inst().playerBaseData->userId, 0u);
    PlayerBaseData::onClear = nullptr;
}

}  // namespace mavo::test
