/*
 * Gives the service tests a fresh game environment and a real HTTP server in a child process. The
 * server appends each request to a file as one JSON line; the tests read that file back as
 * Received values and look into the bodies. SetUp points the process-wide parts, such as paths,
 * settings and the log, at a scratch folder and at this fixture, and TearDown lets go of them in a
 * fixed order. Nothing advances by itself: a test has to run frames until the answers it waits for
 * have come.
 */
#include "services_fixture.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/engine/application.h"
#include "platform/engine/engine_types.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/preferences.h"
#include "lua_host/lua_main_state.h"
#include "platform/records/records_types.h"
#include "platform/runtime/json.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/settings.h"
#include "platform/runtime/tasks.h"
#include "platform/runtime/text.h"
#include "platform/script/types.h"
#include "services/service_links.h"
#include "services/types.h"
#include "scratch.h"

namespace mavo::test {

namespace fs = std::filesystem;

namespace {

// Undoes form encoding: "Ann+%26+Bo" becomes "Ann & Bo". Bytes are decoded one by one, so UTF-8
// letters come out whole. A percent sign without two characters after it is copied as it stands.
std::string Unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// SetUp runs for each test but the types need registering only once per process. It has to happen
// before the Lua state binds them.
void RegisterOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    Types types;
    RegisterScriptTypes(types);
    RegisterEngineTypes(types);
    RegisterRecordsTypes(types);
    RegisterServicesTypes(types);
}

}  // namespace

std::vector<std::pair<std::string, std::string>> Received::Form() const {
    std::vector<std::pair<std::string, std::string>> fields;
    if (body.empty()) return fields;
    // Splits before unescaping, so an escaped ampersand or equals sign inside a value does not
    // count as a separator. A part without "=" becomes a name with an empty value.
    for (const auto& pair : text::Split(body, '&')) {
        auto equals = pair.find('=');
        fields.emplace_back(Unescape(pair.substr(0, equals)),
                            equals == std::string::npos ? "" : Unescape(pair.substr(equals + 1)));
    }
    return fields;
}

std::string Received::Field(const std::string& name) const {
    for (const auto& [key, value] : Form()) {
        if (key == name) return value;
    }
    // Keeps an absent field apart from one that was sent empty.
    return "<missing>";
}

RecordServer::RecordServer(const fs::path& folder, std::vector<std::string> plan) {
    static int servers = 0;
    // The counter gives each server in the process its own file, so two servers in one folder
    // never mix their requests.
    records_ = folder / ("requests" + std::to_string(++servers) + ".jsonl");
    std::string script = std::string(std::getenv("MAVO_SOURCE_DIR")) + "/tests/services/record_server.py";
    int pipeFds[2];
    if (pipe(pipeFds) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        std::vector<std::string> args{"python3", script, records_.string()};
        for (auto& step : plan) args.push_back(step);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        // execvp needs a null at the end. The pointers refer into `args`, which must not change
        // once they are taken.
        argv.push_back(nullptr);
        execvp("python3", argv.data());
        // Reached only if python3 could not be started. It ends the child at once, so the child
        // does not go on running the tests.
        _exit(127);
    }
    // The parent must close its copy of the write end: otherwise the read below would wait forever
    // if the child died without printing its port.
    close(pipeFds[1]);
    std::string line;
    char c;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n') line += c;
    close(pipeFds[0]);
    // The first line the server prints is its port, so a successful read also means it has
    // started.
    port_ = line.empty() ? 0 : std::stoi(line);
    if (!port_) throw std::runtime_error("record server did not start");
}

RecordServer::~RecordServer() {
    // A pid of -1 passed to kill would signal every process this user may reach.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

std::string RecordServer::Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

std::vector<Received> RecordServer::Requests() const {
    // Reads the whole file anew at each call, so the result is a snapshot. A file not yet written
    // gives an empty list.
    std::vector<Received> requests;
    std::ifstream in(records_);
    std::string line;
    while (std::getline(in, line)) {
        Value entry = json::Parse(line);
        auto* map = entry.As<ValueMap>();
        Received received;
        received.method = map->At("method").ToString();
        received.path = map->At("path").ToString();
        received.headers = Ref<ValueMap>(map->At("headers").As<ValueMap>());
        received.body = map->At("body").ToString();
        requests.push_back(std::move(received));
    }
    return requests;
}

void ServicesTest::SetUp() {
    folder_ = mavo::testing::ScratchFolder("services");
    fs::create_directories(folder_ / "package");
    fs::create_directories(folder_ / "data");
    Application::SetPaths((folder_ / "package").string(), (folder_ / "data").string());
    Preferences::Open(folder_ / "data" / "preferences.txt");
    Settings::Instance().Clear();
    ServiceLinks::Reset();
    Log::SetSink([this](LogLevel, const std::string& line) { log_.push_back(line); });
    RegisterOnce();
    lua_ = std::make_unique<LuaMainState>();
    lua_->BindTypes();
}

void ServicesTest::TearDown() {
    RunFrames(1);
    lua_.reset();
    // The order matters: scripts and routines end first, then background work is waited for while
    // its log lines can still reach `log_`. The sink holds `this`, so it is removed before the
    // fixture goes.
    RoutineRunner::Instance().Reset();
    tasks::WaitForBackground();
    Log::SetSink(nullptr);
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

// `seconds` is real time and `step` is the game time given to each frame. A condition that already
// holds returns true without running a frame.
bool ServicesTest::RunUntil(const std::function<bool()>& done, double seconds, double step) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        FrameLoop::Instance().RunFrame(step);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void ServicesTest::RunFrames(int frames, double step) {
    for (int i = 0; i < frames; ++i) FrameLoop::Instance().RunFrame(step);
}

// Returns whatever has arrived when time runs out, perhaps fewer than `count`, so callers must
// check the size.
std::vector<Received> ServicesTest::AwaitRequests(RecordServer& server, size_t count, double seconds) {
    RunUntil([&] { return server.Requests().size() >= count; }, seconds);
    return server.Requests();
}

std::string ServicesTest::LogText() const {
    std::string all;
    for (const auto& line : log_) all += line + "\n";
    return all;
}

}  // namespace mavo::test
