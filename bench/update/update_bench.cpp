// The hot update's two costs. Comparing the server's version list with the held one and
// merging it into the table, 20,000 entries against 2,000 (the work must grow with the
// lists, no faster): start-up does it once, on lists just decoded from their files, so each
// round starts from lists laid out as decoding lays them and from a cold cache. And 200
// files of 2 MB fetched from a loopback server through the bulk download with the frame cap
// lifted, digests checked, against curl fetching the same files ten at a time followed by
// md5sum; the growth of the process's resident memory is reported beside it.

#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/bound_types.h"
#include "core/game_vars.h"
#include "platform/engine/frame_loop.h"
#include "platform/runtime/crypto.h"
#include "platform/runtime/files.h"
#include "platform/runtime/text.h"
#include "update/asset_version.h"
#include "update/download_list.h"
#include "update/http_pre_dld_file.h"
#include "update/update_asset_help.h"

namespace {

namespace fs = std::filesystem;
using namespace mavo;

// ---- Comparing and merging ----

struct Lists {
    ResouceVersion packaged, held, server;
};

Lists MakeLists(int count) {
    Lists lists{ResouceVersion::New(), ResouceVersion::New(), ResouceVersion::New()};
    lists.packaged.SetVersion(1);
    lists.held.SetVersion(1);
    lists.server.SetVersion(2);
    for (int i = 0; i < count; ++i) {
        std::string name = "Res/item_" + std::to_string(i) + ".mavo3d";
        for (auto* list : {&lists.packaged, &lists.held, &lists.server}) {
            FileVersion entry = FileVersion::New();
            entry.SetFileName(name);
            bool changed = list == &lists.server && i % 2 == 0;
            entry.SetVersion(changed ? 2 : 1);
            entry.SetLocalVersion(list == &lists.server ? 0 : 1);
            entry.SetFileMD5Name(text::ToUpper(crypto::Md5Hex(name + (changed ? "2" : "1"))) + ".mavo3d");
            entry.SetSize(1000);
            list->Add(entry);
        }
    }
    // As at start-up, each list is decoded from its file: its entries lie in memory in
    // list order, not interleaved with the other lists' as they were built.
    auto decoded = [](const ResouceVersion& list) {
        std::string bytes = list.Encode();
        return ResouceVersion::Decode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    };
    return {decoded(lists.packaged), decoded(lists.held), decoded(lists.server)};
}

// Reads a buffer twice the size of a common last-level cache, so that what the previous
// round touched is gone: 2,000 entries (a few megabytes) would otherwise stay cached from round
// to round while 20,000 (about 40 MB) cannot.
void EvictCaches() {
    static std::vector<uint64_t> buffer(64u * 1024 * 1024 / sizeof(uint64_t), 1);
    uint64_t sum = 0;
    for (size_t i = 0; i < buffer.size(); i += 8) sum += buffer[i];
    benchmark::DoNotOptimize(sum);
}

template <int kEntries>
void CompareAndMerge(benchmark::State& state) {
    Lists lists = MakeLists(kEntries);
    AssetVersion& table = AssetVersion::instance();
    for (auto _ : state) {
        // The table as start-up reads it from the held list; then the update's work.
        state.PauseTiming();
        table.Init(lists.packaged, lists.held);
        EvictCaches();
        state.ResumeTiming();
        std::vector<FileVersion> changed = ChangedEntries(lists.server, lists.held, lists.packaged, 1);
        table.InitServer(lists.server, false);
        benchmark::DoNotOptimize(changed.size());
    }
}
// Named as the budgets name them (an argument would add "/2000" to the name).
BENCHMARK(CompareAndMerge<2000>)->Name("CompareAndMerge2000")->Unit(benchmark::kMillisecond);
BENCHMARK(CompareAndMerge<20000>)->Name("CompareAndMerge20000")->Unit(benchmark::kMillisecond);

// ---- Downloading ----

constexpr int kFiles = 200;
constexpr size_t kFileSize = 2 * 1024 * 1024;

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

// The files on disk and a resource server for them, made once.
class Served {
public:
    static Served& Get() {
        static Served served;
        return served;
    }
    std::string root;
    fs::path folder;
    std::vector<std::string> names;
    Ref<List<Ref<Record>>> entries = Make<List<Ref<Record>>>();

private:
    Served() {
        // 1.2 GB at the peak: kept in memory-backed storage where there is some, off the disk.
        fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        folder = base / ("mavo-bench-update-" + std::to_string(getpid()));
        fs::remove_all(folder);
        std::mt19937 random(7);
        std::vector<uint8_t> bytes(kFileSize);
        for (int i = 0; i < kFiles; ++i) {
            for (auto& b : bytes) b = static_cast<uint8_t>(random());
            std::string name = text::ToUpper(crypto::Md5Hex(bytes)) + ".bin";
            files::Replace(folder / "tree" / "ver" / "1" / name, bytes);
            names.push_back(name);
            FileVersion entry = FileVersion::New();
            entry.SetFileName("Res/file" + std::to_string(i) + ".bin");
            entry.SetVersion(1);
            entry.SetFileMD5Name(name);
            entry.SetSize(static_cast<int32_t>(kFileSize));
            entries->Add(entry.ref());
        }
        StartServer();
    }
    ~Served() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        std::error_code error;
        fs::remove_all(folder, error);
    }
    void StartServer() {
        int ends[2];
        if (pipe(ends) != 0) return;
        std::string script = std::string(MAVO_SOURCE_DIR) + "/tests/support/update_server.py";
        std::string tree = (folder / "tree").string();
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            dup2(ends[1], STDOUT_FILENO);
            execl("/usr/bin/python3", "python3", script.c_str(), "--root", tree.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ends[1]);
        FILE* out = fdopen(ends[0], "r");
        int port = 0;
        if (out && std::fscanf(out, "PORT %d", &port) == 1) root = "http://127.0.0.1:" + std::to_string(port);
    }
    pid_t pid_ = -1;
};

void BulkDownload(benchmark::State& state) {
    Served& served = Served::Get();
    fs::path cache = served.folder / "cache";
    GameVars::localCacheAssetPath = cache.string() + "/";
    HttpHelp::rootUrl = served.root;
    long before = ResidentKilobytes();
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(cache);
        fs::create_directories(cache);
        for (const Ref<Record>& entry : *served.entries) FileVersion(entry).SetLocalVersion(0);
        state.ResumeTiming();
        bool done = false, failed = false;
        HttpPreDldFile::instance().Load(*served.entries, "", static_cast<int64_t>(kFiles) * kFileSize,
                                        [&] { done = true; }, [&] { failed = true; });
        // The frame cap is lifted: frames follow each other without a pause.
        while (!done && !failed) FrameLoop::Instance().RunFrame(0.001);
        if (failed) {
            state.SkipWithError("a file failed");
            break;
        }
    }
    fs::remove_all(cache);
    state.counters["rss_growth_mb"] = static_cast<double>(ResidentKilobytes() - before) / 1024.0;
}
// 400 MB a download is long enough to time alone: five runs of one each.
BENCHMARK(BulkDownload)->Name("BulkDownload200Files")->Iterations(1)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMillisecond);

void CurlAndMd5sum(benchmark::State& state) {
    Served& served = Served::Get();
    fs::path out = served.folder / "curl";
    std::string command = "curl -s --fail --parallel --parallel-max 10";
    std::string sums = "md5sum";
    for (const std::string& name : served.names) {
        command += " -o " + (out / name).string() + " " + served.root + "/ver/1/" + name;
        sums += " " + (out / name).string();
    }
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(out);
        fs::create_directories(out);
        state.ResumeTiming();
        if (std::system((command + " && " + sums + " >/dev/null").c_str()) != 0) {
            state.SkipWithError("curl failed");
            break;
        }
    }
    fs::remove_all(out);
}
BENCHMARK(CurlAndMd5sum)->Name("CurlParallelAndMd5sum200Files")->Iterations(1)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
