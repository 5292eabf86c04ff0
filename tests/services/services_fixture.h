#pragma once
// What the services tests share: the services' types bound into a Lua state, frames run
// through the engine's frame loop, a recording HTTP server on loopback, a scratch package
// folder and a captured log.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/collections.h"
#include "platform/runtime/log.h"
#include "lua_host/lua_main_state.h"

namespace mavo::test {

/// One request the server received.
struct Received {
    std::string method;
    std::string path;
    Ref<ValueMap> headers;
    std::string body;
    /// The body read as a urlencoded form, fields in order.
    std::vector<std::pair<std::string, std::string>> Form() const;
    std::string Field(const std::string& name) const;
};

/// `record_server.py` in a process of its own; killed at the end.
class RecordServer {
public:
    /// `plan`: statuses to answer first ("500x2"), then 200.
    explicit RecordServer(const std::filesystem::path& folder, std::vector<std::string> plan = {});
    ~RecordServer();
    std::string Url(const std::string& path) const;
    std::vector<Received> Requests() const;

private:
    int pid_ = -1;
    int port_ = 0;
    std::filesystem::path records_;
};

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs frames of `step` seconds until `done` holds or `seconds` of wall time pass.
    bool RunUntil(const std::function<bool()>& done, double seconds = 10, double step = 1.0 / 30);
    void RunFrames(int frames, double step = 1.0 / 30);
    /// Runs frames until the server has `count` requests.
    std::vector<Received> AwaitRequests(RecordServer& server, size_t count, double seconds = 10);
    /// Every log line written so far, joined.
    std::string LogText() const;

    std::filesystem::path folder_;
    std::unique_ptr<LuaMainState> lua_;
    std::vector<std::string> log_;
};

}  // namespace mavo::test
