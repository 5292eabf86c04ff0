// The HTTP senders against a recording server on loopback.

#include <gtest/gtest.h>

#include "platform/engine/application.h"
#include "platform/runtime/crypto.h"
#include "platform/runtime/json.h"
#include "platform/runtime/settings.h"
#include "services/http_post_ding_ding_robot.h"
#include "services/http_post_web_request.h"
#include "services_fixture.h"

namespace mavo::test {

namespace {

// Filled in by the sender's callback. `calls` counts how often it ran, so a double report shows up
// as 2; `ok` and `text` hold only the latest call's values.
struct Outcome {
    int calls = 0;
    bool ok = false;
    std::string text;
};

class PostTest : public ServicesTest {
protected:
    // The callback holds the outcome through a shared pointer, so an answer that comes after this
    // method has returned still writes to live memory. Waiting ends at the first call, and five
    // further frames give a second one the chance to be counted. If no answer comes before the
    // wait runs out, `calls` is still 0 in the returned copy.
    Outcome Send(HttpPostWebRequest& post, const std::string& url) {
        auto outcome = std::make_shared<Outcome>();
        post.SendRequest(url, [outcome](bool ok, const std::string& text) {
            ++outcome->calls;
            outcome->ok = ok;
            outcome->text = text;
        });
        RunUntil([&] { return outcome->calls > 0; });
        RunFrames(5);
        return *outcome;
    }
};

// Every attempt carries the form; the extra headers go with the first attempt only, and a
// later send from the same sender has none left to carry.
TEST_F(PostTest, RetriesCarryTheFormButOnlyTheFirstAttemptTheHeadersAndReportOnce) {
    struct Case {
        std::vector<std::string> plan;
        size_t attempts;
        bool ok;
        std::string text;
    };
    // One failure is followed by a second attempt that succeeds. Three failures use up the
    // attempts, and the callback then gets false with the text "nil". With an empty plan the first
    // attempt succeeds.
    for (const Case& c : {Case{{"500"}, 2, true, "ok"}, Case{{"500x3"}, 3, false, "nil"}, Case{{}, 1, true, "ok"}}) {
        RecordServer server(folder_, c.plan);
        HttpPostWebRequest* post = HttpPostWebRequest::CreatePost();
        post->AddPOSTValue("name", "a b&c");
        post->AddPOSTValue("level", "1");
        // Adding a name again replaces its value but keeps its place, so the form is name, level
        // and not level, name. The ampersand must travel escaped: sent raw, the body would split
        // into "name=Ann " and a separate field " Bo".
        post->AddPOSTValue("name", "Ann & Bo");
        post->AddHeaderTValue("X-Game", "mavo");
        Outcome outcome = Send(*post, server.Url("/report"));
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_EQ(outcome.ok, c.ok);
        EXPECT_EQ(outcome.text, c.text);
        auto requests = server.Requests();
        ASSERT_EQ(requests.size(), c.attempts);
        for (size_t i = 0; i < requests.size(); ++i) {
            EXPECT_EQ(requests[i].path, "/report");
            EXPECT_EQ(requests[i].Form(), (std::vector<std::pair<std::string, std::string>>{{"name", "Ann & Bo"}, {"level", "1"}}));
            // Comparing with `i == 0` checks both sides: the header must be there on the first
            // attempt and must be absent on each retry.
            EXPECT_EQ(requests[i].headers->Contains("X-Game"), i == 0) << "attempt " << i + 1;
        }
        EXPECT_EQ(requests[0].headers->At("X-Game").ToString(), "mavo");
        EXPECT_EQ(post->headerDic->Count(), 0);
        Send(*post, server.Url("/again"));
        // The server's record covers both sends, so the newest request is at the back and the
        // earlier attempts are still in front of it.
        requests = server.Requests();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back().path, "/again");
        EXPECT_FALSE(requests.back().headers->Contains("X-Game")) << "a later send from the same sender";
        post->Destroy();
    }
}

// Values are added as texts and must stay texts in the JSON body: level has to arrive as "12", not
// as the number 12. The quotes and the non-ASCII letters in role check that the body is escaped
// and encoded so that parsing gives the same text back.
TEST_F(PostTest, JsonModeSendsOneObjectOfTexts) {
    RecordServer server(folder_);
    HttpPostWebRequest* post = HttpPostWebRequest::CreatePost();
    post->SetJsonState(true);
    post->AddPOSTValue("role", "勇者 \"1\"");
    post->AddPOSTValue("level", "12");
    post->AddHeaderTValue("Content-Type", "application/json");
    EXPECT_TRUE(Send(*post, server.Url("/json")).ok);
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].headers->At("Content-Type").ToString(), "application/json");
    Value body = json::Parse(requests[0].body);
    EXPECT_EQ(body.As<ValueMap>()->At("role").ToString(), "勇者 \"1\"");
    EXPECT_TRUE(body.As<ValueMap>()->At("level").IsText());
}

TEST_F(PostTest, ALuaScriptPostsAndHearsTheAnswer) {
    RecordServer server(folder_);
    lua_->DoStringOrThrow("answer = nil");
    // The two raw literals end and begin with the Lua quotes, so the server's URL lands between
    // them as a Lua string.
    lua_->DoStringOrThrow(R"(
        local post = HttpPostWebRequest.CreatePost()
        post:AddPOSTValue("from", "lua")
        post:SendRequest(")" + server.Url("/lua") + R"(", function(ok, text) answer = tostring(ok) .. ":" .. text end)
    )");
    // The callback runs in a later frame, so the global is polled; it counts as unanswered for as
    // long as it reads as an empty text.
    RunUntil([&] { return !lua_->GetTable("_G").Get<std::string>("answer").empty(); });
    EXPECT_EQ(lua_->GetTable("_G").Get<std::string>("answer"), "true:ok");
    EXPECT_EQ(server.Requests().at(0).Field("from"), "lua");
}

class RobotTest : public ServicesTest {
protected:
    // Keeps the order of the requests. Each body must be a JSON object whose "text" member is
    // itself an object with a "content" member.
    std::vector<std::string> Contents(const std::vector<Received>& requests) {
        std::vector<std::string> contents;
        for (const auto& request : requests) {
            Value message = json::Parse(request.body);
            contents.push_back(message.As<ValueMap>()->At("text").As<ValueMap>()->At("content").ToString());
        }
        return contents;
    }
    // Built from this machine's address and device name, so the expected text holds wherever the
    // test runs. Without an address the brackets stay empty: "IP[]".
    std::string Prefix() {
        return "qindo_bug:IP[" + HttpPostDingDingRobot::GetIP(HttpPostDingDingRobot::ADDRESSFAM::IPv4).value_or("") +
               "]Name[" + SystemInfo::deviceName + "]";
    }
};

TEST_F(RobotTest, ErrorLinesArePostedOnceAmongTheLastFive) {
    RecordServer server(folder_);
    Settings::Instance().Set("robot.webhook", Value(server.Url("/robot/send?access_token=abc")));
    HttpPostDingDingRobot* robot = HttpPostDingDingRobot::CreatePost();
    // Straight after creation, before its first frame.
    robot->SendErrorReport("first");
    // The same text is still among the last five, so this call posts nothing.
    robot->SendErrorReport("first");
    // The robot hears log lines from its first frame on; without this frame the errors logged
    // below would not reach it.
    RunFrames(1);
    Log::Warning("a warning is not reported");
    Log::Info("nor is a plain line");
    Log::Error("path C:\\game\\x.lua failed");
    for (const char* other : {"e2", "e3", "e4", "e5", "e6"}) Log::Error(other);
    Log::Error("first");  // five others since: postable again
    // One post for the opening pair of "first", one for the path, five for e2 to e6 and one for
    // the last "first" make 8.
    auto requests = AwaitRequests(server, 8);
    ASSERT_EQ(requests.size(), 8u);
    // The posts run side by side, so they may arrive in any order.
    auto contents = Contents(requests);
    EXPECT_EQ(std::count(contents.begin(), contents.end(), Prefix() + "first"), 2);
    EXPECT_EQ(std::count(contents.begin(), contents.end(), Prefix() + "path C://game//x.lua failed"), 1);
    EXPECT_EQ(std::count(contents.begin(), contents.end(), Prefix() + "e6"), 1);
    EXPECT_EQ(requests[0].path, "/robot/send?access_token=abc");
    EXPECT_EQ(requests[0].headers->At("Content-Type").ToString(), "application/json");
    Value message = json::Parse(requests[0].body);
    EXPECT_EQ(message.As<ValueMap>()->At("msgtype").ToString(), "text");
    EXPECT_EQ(message.As<ValueMap>()->At("text").As<ValueMap>()->At("title").ToString(), "qindo_bug");
    // The path line and e2 to e6 have pushed the oldest entries out, which leaves e3, e4, e5, e6
    // and the newest "first".
    EXPECT_EQ(robot->cacheList.size(), 5u);
    // An entry is the MD5 of a whole message, not of the bare error text. "qindo_bug:" is 10
    // characters long, and the message is made from the text without it, hence `substr(10)`.
    EXPECT_EQ(robot->cacheList.back(), crypto::Md5Hex(MakeRobotMessage(Prefix().substr(10) + "first")));
}

// Failures are counted over the run, not per message. "boom" fails, is retried twice and fails
// both times, which makes 3 requests. "later" starts with that count already used up, so it is
// sent once and not retried: 4 requests and 4 failures.
TEST_F(RobotTest, AFailingHookIsRetriedTwiceInTheRunAndItsTokenNeverLogged) {
    RecordServer server(folder_, {"500x10"});
    Settings::Instance().Set("robot.webhook", Value(server.Url("/robot/send?access_token=tok-secret-99")));
    HttpPostDingDingRobot* robot = HttpPostDingDingRobot::CreatePost();
    robot->SendErrorReport("boom");
    AwaitRequests(server, 3);
    robot->SendErrorReport("later");
    // Asks for one request more than expected, so the wait lasts its full two seconds and an
    // unwanted fifth request would be seen.
    auto requests = AwaitRequests(server, 5, 2);
    EXPECT_EQ(requests.size(), 4u) << "after two failures in the run a failed message is only logged";
    EXPECT_EQ(robot->failures(), 4);
    EXPECT_EQ(LogText().find("tok-secret-99"), std::string::npos);
}

// The fixture clears the settings before each test, so no webhook is set here. A report without a
// hook is not remembered in the cache either.
TEST_F(RobotTest, WithoutAHookNothingIsSent) {
    HttpPostDingDingRobot* robot = HttpPostDingDingRobot::CreatePost();
    robot->SendErrorReport("nowhere");
    EXPECT_TRUE(robot->cacheList.empty());
    auto ipv4 = HttpPostDingDingRobot::GetIP(HttpPostDingDingRobot::ADDRESSFAM::IPv4);
    ASSERT_TRUE(ipv4.has_value());
    EXPECT_NE(*ipv4, "") << "loopback at least";

    // `ins` must be the robot that the latest CreatePost returned. The last call checks that a
    // script can report without a hook: an error raised there would leave DoStringOrThrow and fail
    // the test.
    lua_->DoStringOrThrow(R"(
        local robot = HttpPostDingDingRobot.CreatePost()
        same = HttpPostDingDingRobot.ins == robot
        ip = HttpPostDingDingRobot.GetIP(HttpPostDingDingRobot.ADDRESSFAM.IPv4)
        hook = robot.DingDingRobotURL
        robot:SendErrorReport("from lua")
    )");
    auto globals = lua_->GetTable("_G");
    EXPECT_TRUE(globals.Get<bool>("same"));
    EXPECT_EQ(globals.Get<std::string>("ip"), *ipv4);
    EXPECT_EQ(globals.Get<std::string>("hook"), "");
}

}  // namespace

}  // namespace mavo::test
