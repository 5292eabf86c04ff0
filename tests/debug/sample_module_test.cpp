// The sample feature's group, command and proxy through the facade.

#include "core/app_facade.h"
#include "core/notice_const.h"
#include "debug/test_mono_module_group.h"
#include "debug_fixture.h"

namespace mavo::testing {
namespace {

// Sends a test message through the shared facade and collects the replies in a mediator, first
// with the sample group initialised and then after its disposal. Init must come before the first
// send, since the group supplies the handling.
class Answers : public mvc::SimpleMediator {
public:
    Answers() : SimpleMediator("answers") {}
    std::vector<std::string> ListNotificationInterests() const override { return {NoticeConst::SC_TEST_MESSAGE}; }
    void HandleNotification(const mvc::Notification& n) override { seen.push_back(n.Body().ToString()); }
    std::vector<std::string> seen;
};

TEST_F(DebugTest, TheSampleGroupAnswersItsTestMessageUntilDisposed) {
    AppFacade& facade = *AppFacade::instance();
    auto answers = Make<Answers>();
    facade.RegisterMediator(answers);
    auto group = Make<TestMonoModuleGroup>();
    group->Init();
    facade.SendNotification(NoticeConst::CS_TEST_MESSAGE, Value("to serverdata"));
    EXPECT_EQ(answers->seen, (std::vector<std::string>{"from serverdata!"}));
    ASSERT_FALSE(lines.empty());
    // The body sent above appears in the first captured log line, which shows that the request
    // went through the group's own code.
    EXPECT_EQ(lines.front().second, "发送数据到服务器 to serverdata");

    group->Dispose();
    facade.SendNotification(NoticeConst::CS_TEST_MESSAGE, Value("again"));
    // The count stays at the one earlier reply, so the second message went unanswered.
    EXPECT_EQ(answers->seen.size(), 1u);
    EXPECT_FALSE(facade.HasProxy(TestMonoModuleProxy::ProxyName));
    facade.RemoveMediator("answers");
}

}  // namespace
}  // namespace mavo::testing
