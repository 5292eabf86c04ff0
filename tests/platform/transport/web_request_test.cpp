/*
 * Exercises WebRequest end to end, mostly against a Python server on the loopback address. A test
 * configures a request, sends it once and pumps the main thread until it is done, which
 * SendAndWait wraps up; results arrive through that pumping, not on their own. For uploads, the
 * server's /echo route answers with what it received as JSON, which Echo parses. Extra trusted
 * certificates outlive a single request, so the fixture clears them after each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "loopback.h"
#include "platform/runtime/tasks.h"
#include "platform/transport/trust.h"
#include "platform/transport/web_request.h"

namespace mavo {
namespace {

using namespace std::chrono_literals;
using testing::PumpFor;
using testing::PumpUntil;
using testing::ScratchFolder;
using testing::ServerProcess;

Bytes RandomBytes(size_t size) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    Bytes data(size);
    for (auto& b : data) b = uint8_t(random());
    return data;
}

void WriteFile(const std::filesystem::path& path, const Bytes& data) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
}

// Two digits make one byte: "0aff" gives 10 and 255. An odd last digit is ignored.
Bytes FromHex(const std::string& hex) {
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Lists folders as well as files, relative to the given folder. Sorting is needed because
// directory iteration has no set order, and tests compare whole listings to catch leftover files.
std::vector<std::string> FolderListing(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        names.push_back(std::filesystem::relative(entry.path(), folder).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Returns the request it was given, so creating, sending and waiting fit in one expression. EXPECT
// does not stop the test: after a timeout the caller gets an unfinished request.
Ref<WebRequest> SendAndWait(Ref<WebRequest> request, std::chrono::milliseconds timeout = 10s) {
    request->Send();
    EXPECT_TRUE(PumpUntil([&] { return request->IsDone(); }, timeout)) << request->url;
    return request;
}

class WebRequestTest : public ::testing::Test {
protected:
    // Without this, a certificate trusted by one test would still be trusted in the next.
    void TearDown() override { transport::SetExtraTrustedCertificates({}); }
    const std::filesystem::path scratch = ScratchFolder("scratch");
};

TEST_F(WebRequestTest, GetsIntoMemoryAndStreamsIntoFile) {
    std::filesystem::create_directories(scratch / "root");
    Bytes payload = RandomBytes(300'000);
    WriteFile(scratch / "root/blob.bin", payload);
    ServerProcess server("http_server.py", {"--root", (scratch / "root").string()});

    auto request = WebRequest::Get(server.Url("http", "/files/blob.bin"));
    EXPECT_EQ(request->DownloadProgress(), 0.0f);
    int completions = 0;
    // Counting, rather than setting a flag, also catches a callback that runs twice.
    request->completed.Add([&](AsyncOperation*) { ++completions; });
    SendAndWait(request);
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Data(), payload);
    EXPECT_EQ(request->DownloadProgress(), 1.0f);
    EXPECT_EQ(request->GetResponseHeader("content-type"), "application/octet-stream");
    EXPECT_EQ(completions, 1);
    // A request is good for one Send; a second one throws.
    EXPECT_THROW(request->Send(), ArgumentError);

    // Neither out nor out/nested exists yet, so the request has to create them. The exact listing
    // below also shows that no temporary file stays beside the result.
    auto target = scratch / "out/nested/blob.bin";
    auto toFile = WebRequest::Get(server.Url("http", "/files/blob.bin"));
    toFile->DownloadToFile(target);
    SendAndWait(toFile);
    EXPECT_EQ(toFile->Error(), "");
    // The body went to the file, so nothing is kept in memory.
    EXPECT_TRUE(toFile->Data().empty());
    EXPECT_EQ(files::Read(target), payload);
    EXPECT_EQ(FolderListing(scratch / "out"), (std::vector<std::string>{"nested", "nested/blob.bin"}));

    // A target that cannot be written (its folder is a file) fails the request.
    auto blocked = WebRequest::Get(server.Url("http", "/files/blob.bin"));
    blocked->DownloadToFile(target / "inside");
    SendAndWait(blocked);
    EXPECT_EQ(blocked->Error().rfind("Cannot create", 0), 0u) << blocked->Error();
    // The failed request must leave the earlier download untouched.
    EXPECT_EQ(files::Read(target), payload);
}

TEST_F(WebRequestTest, AnUnheldRequestStillCompletes) {
    ServerProcess server("http_server.py");
    bool done = false;
    std::string text;
    {
        auto request = WebRequest::Get(server.Url("http", "/status/200"));
        // The callback reaches the request through op. Capturing the handle instead would keep the
        // request alive and defeat the test, whose own handle ends with this block while the
        // request is still running.
        request->completed.Add([&](AsyncOperation* op) {
            done = true;
            text = static_cast<WebRequest*>(op)->Text();
        });
        request->Send();
    }
    EXPECT_TRUE(PumpUntil([&] { return done; }));
    EXPECT_EQ(text, "status 200");
}

TEST_F(WebRequestTest, ErrorStatusesFailAndNeverReplaceTheFile) {
    ServerProcess server("http_server.py");
    for (int code : {400, 404, 500}) {
        auto request = SendAndWait(WebRequest::Get(server.Url("http", "/status/" + std::to_string(code))));
        EXPECT_EQ(request->ResponseCode(), code);
        EXPECT_NE(request->Error().find(std::to_string(code)), std::string::npos) << request->Error();
        EXPECT_EQ(request->Text(), "status " + std::to_string(code)) << "the error body stays readable";
    }
    auto kept =
        SendAndWait(WebRequest::Get(server.Url("http", "/status/302")));  // a redirect without a target
    // A redirect status with nowhere to go counts as success, unlike the 4xx and 5xx codes above.
    EXPECT_EQ(kept->Error(), "");

    auto target = scratch / "kept.txt";
    // The old file is in place first, so the checks can tell an untouched target from one
    // overwritten with the error body.
    ASSERT_TRUE(files::Replace(target, std::string_view("old contents")));
    auto request = WebRequest::Get(server.Url("http", "/status/404"));
    request->DownloadToFile(target);
    SendAndWait(request);
    EXPECT_NE(request->Error(), "");
    EXPECT_EQ(files::ReadText(target), "old contents");
    // The exact listing shows that no partial or temporary file remains either.
    EXPECT_EQ(FolderListing(scratch), std::vector<std::string>{"kept.txt"});
}

TEST_F(WebRequestTest, ConnectionFailuresAndBadUrlsAreErrors) {
    // Held in an optional so that the server can be ended early; its port has to be read before
    // that.
    auto closing = std::make_optional<ServerProcess>("http_server.py");
    int closedPort = closing->Port();
    closing.reset();  // nothing listens on a port its server just gave up
    // Covers a refused connection, unsupported schemes, a port above 65535 and an empty host. Send
    // does not throw for these: the failure is read from Error afterwards.
    const std::string cases[] = {
        "http://127.0.0.1:" + std::to_string(closedPort) + "/",
        "ftp://127.0.0.1/file",
        "gopher://127.0.0.1/",
        "http://127.0.0.1:99999/",
        "http:///nohost",
    };
    for (const auto& url : cases) {
        auto request = SendAndWait(WebRequest::Get(url));
        EXPECT_NE(request->Error(), "") << url;
        // Progress reaches 1 on failure too, so code that waits for 1 does not hang.
        EXPECT_EQ(request->DownloadProgress(), 1.0f);
    }
}

TEST_F(WebRequestTest, TimesOut) {
    ServerProcess server("http_server.py");
    auto request = WebRequest::Get(server.Url("http", "/slow?seconds=10"));
    // The timeout is in seconds. The server would take 10 to answer, so finishing within 5 shows
    // that the request gave up by itself; the 8 second pump limit lies between the two.
    request->timeout = 1;
    auto started = std::chrono::steady_clock::now();
    SendAndWait(request, 8s);
    EXPECT_EQ(request->Error(), "Request timeout");
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
}

TEST_F(WebRequestTest, ProgressIsPolledAndAbortLeavesNoFile) {
    ServerProcess server("http_server.py");
    auto target = scratch / "big.bin";
    auto request = WebRequest::Get(server.Url("http", "/stall?size=200000"));
    request->DownloadToFile(target);
    int completions = 0;
    request->completed.Add([&](AsyncOperation*) { ++completions; });
    request->Send();
    // The server sends half and then waits, so progress must stop near one half.
    ASSERT_TRUE(PumpUntil([&] { return request->DownloadProgress() >= 0.45f; }));
    // Half of 200000 bytes is a progress of 0.5; the bounds 0.45 and 0.55 allow 10000 bytes either
    // way.
    EXPECT_LE(request->DownloadProgress(), 0.55f);
    EXPECT_FALSE(request->IsDone());

    // Abort completes the request inside the call: the state, the error and the callback are all
    // checked without another drain.
    request->Abort();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "Request aborted");
    EXPECT_EQ(completions, 1);
    // A second Abort must do nothing. The pumping that follows gives a late result from the
    // transfer time to arrive, and the count must still be 1.
    request->Abort();
    PumpFor(500ms);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(FolderListing(scratch).empty()) << "the partial download is removed";
}

// A failed request is recorded but does not stop here; if its body is not JSON, parse throws and
// ends the test.
nlohmann::json Echo(const Ref<WebRequest>& request) {
    EXPECT_EQ(request->Error(), "");
    return nlohmann::json::parse(request->Text());
}

TEST_F(WebRequestTest, PostsFormsInTheirOrder) {
    ServerProcess server("http_server.py");
    WebForm form;
    // The repeated "z" with "a" between shows that the form is an ordered list, not a map. The
    // second value holds characters with a meaning in this encoding: left unescaped, "b c&d=e+f%"
    // would split into two fields at the "&".
    form.AddField("z", "1");
    form.AddField("a", "b c&d=e+f%");
    form.AddField("z", "2");
    form.AddField("名", "値");
    auto plain = SendAndWait(WebRequest::Post(server.Url("http", "/echo"), form));
    auto echoed = Echo(plain);
    EXPECT_EQ(echoed["contentType"], "application/x-www-form-urlencoded");
    // Each entry is name, value and file name, with null as the file name of a plain field.
    auto expected =
        nlohmann::json::parse(R"([["z","1",null],["a","b c&d=e+f%",null],["z","2",null],["名","値",null]])");
    EXPECT_EQ(echoed["fields"], expected);

    // Using each of the 256 byte values shows that zeros and line breaks pass through a multipart
    // body unchanged.
    Bytes binary(256);
    for (int i = 0; i < 256; ++i) binary[size_t(i)] = uint8_t(i);
    // Adding binary data switches the same form from URL encoding to multipart. The quote in the
    // file name has to be escaped, as %22 below, because it would otherwise end the quoted name in
    // the part's header.
    form.AddBinaryData("upload", binary, "a\"b.bin");
    auto multipart = SendAndWait(WebRequest::Post(server.Url("http", "/echo"), form));
    echoed = Echo(multipart);
    EXPECT_EQ(echoed["contentType"].get<std::string>().rfind("multipart/form-data; boundary=", 0), 0u);
    auto fields = echoed["fields"];
    ASSERT_EQ(fields.size(), 5u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(fields[i], expected[i]);
    EXPECT_EQ(fields[4][0], "upload");
    EXPECT_EQ(fields[4][2], "a%22b.bin");
    // The server returns binary content as hex, since JSON strings cannot carry arbitrary bytes.
    EXPECT_EQ(FromHex(fields[4][1].get<std::string>()), binary);
}

TEST_F(WebRequestTest, PostsRawBodiesWithHeaders) {
    ServerProcess server("http_server.py");
    std::string json = R"({"msgtype":"text"})";
    auto request =
        WebRequest::Post(server.Url("http", "/echo"), Bytes(json.begin(), json.end()), "application/json");
    request->SetRequestHeader("X-Token", "first");
    request->SetRequestHeader("x-token", "abc");  // one header, replaced
    // An empty value must still be sent as a header, not dropped.
    request->SetRequestHeader("X-Empty", "");
    request->timeout = 10;
    auto echoed = Echo(SendAndWait(request));
    EXPECT_EQ(echoed["contentType"], "application/json");
    EXPECT_EQ(echoed["headers"], nlohmann::json::parse(R"({"x-token":"abc","x-empty":""})"));
    auto body = FromHex(echoed["body"].get<std::string>());
    EXPECT_EQ(std::string(body.begin(), body.end()), json);

    // Without a content type, a raw body is sent as application/octet-stream.
    auto untyped = Echo(SendAndWait(WebRequest::Post(server.Url("http", "/echo"), Bytes{1, 2, 3})));
    EXPECT_EQ(untyped["contentType"], "application/octet-stream");
}

TEST_F(WebRequestTest, RefusesHeadersThatCouldSmuggleMore) {
    auto request = WebRequest::Get("http://127.0.0.1:1/");
    // A line break in a name or value would start another header: "v\r\nInjected: 1" would go out
    // as two lines. A lone CR or LF is refused as well, and so are names that are empty or contain
    // a space or a colon.
    const std::pair<std::string, std::string> cases[] = {
        {"X-A\r\nInjected", "v"},
        {"X-A", "v\r\nInjected: 1"},
        {"X-A", "a\nb"},
        {"X-A", "a\rb"},
        {"Bad Name", "v"},
        {"", "v"},
        {"X-A:", "v"},
    };
    for (const auto& [name, value] : cases) {
        EXPECT_THROW(request->SetRequestHeader(name, value), ArgumentError) << name << " / " << value;
    }
    // A refused header must leave nothing behind on the request.
    EXPECT_TRUE(request->RequestHeaders().empty());
    // method is a plain field that takes any text, so the check has to happen in Send.
    request->method = "GET /x HTTP/1.1\r\n";
    EXPECT_THROW(request->Send(), ArgumentError);
}

TEST_F(WebRequestTest, ReadsLocalFilesOffTheMainThread) {
    Bytes payload = RandomBytes(5000);
    auto source = scratch / "a folder/data.txt";
    std::filesystem::create_directories(source.parent_path());
    WriteFile(source, payload);

    // The URL form needs %20 for the space and is decoded, while the bare path further down is
    // used as it stands.
    auto byUrl = WebRequest::Get("file://" + (scratch / "a%20folder/data.txt").string());
    byUrl->Send();
    // Nothing drains the queue during this sleep, so even a read that has long finished must not
    // show as done yet.
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(byUrl->IsDone()) << "the result waits for the main thread's drain";
    ASSERT_TRUE(PumpUntil([&] { return byUrl->IsDone(); }));
    EXPECT_EQ(byUrl->Error(), "");
    EXPECT_EQ(byUrl->Data(), payload);

    auto byPath = WebRequest::Get(source.string());
    byPath->DownloadToFile(scratch / "copy/data.txt");
    SendAndWait(byPath);
    EXPECT_EQ(byPath->Error(), "");
    EXPECT_EQ(files::Read(scratch / "copy/data.txt"), payload);

    // A missing file, a folder in place of a file, and a file URL that names another host.
    const std::string missing[] = {(scratch / "none.txt").string(), "file://" + scratch.string(),
                                   "file://otherhost/etc/hostname"};
    for (const auto& url : missing) {
        auto request = SendAndWait(WebRequest::Get(url));
        EXPECT_NE(request->Error(), "") << url;
    }
}

TEST_F(WebRequestTest, HttpsVerifiesTheCertificateAndTheHostName) {
    std::filesystem::create_directories(scratch / "good");
    std::filesystem::create_directories(scratch / "other");
    auto good = testing::MakeCertificate(scratch / "good", "IP:127.0.0.1,DNS:localhost");
    auto other = testing::MakeCertificate(scratch / "other", "DNS:other.invalid");
    ServerProcess goodServer("http_server.py", {"--cert", good.cert.string(), "--key", good.key.string()});
    ServerProcess otherServer("http_server.py", {"--cert", other.cert.string(), "--key", other.key.string()});

    // Nothing is trusted yet, so the self-signed certificate must be rejected and no body handed
    // over.
    auto untrusted = SendAndWait(WebRequest::Get(goodServer.Url("https", "/status/200")));
    EXPECT_NE(untrusted->Error().find("certificate"), std::string::npos) << untrusted->Error();
    EXPECT_TRUE(untrusted->Data().empty());

    transport::SetExtraTrustedCertificates(good.cert);
    auto trusted = SendAndWait(WebRequest::Get(goodServer.Url("https", "/status/200")));
    EXPECT_EQ(trusted->Error(), "");
    EXPECT_EQ(trusted->Text(), "status 200");

    // Trusting this certificate removes the first reason to fail, so the error that remains comes
    // from the host name check.
    transport::SetExtraTrustedCertificates(other.cert);
    auto wrongName = SendAndWait(WebRequest::Get(otherServer.Url("https", "/status/200")));
    EXPECT_NE(wrongName->Error(), "");
    EXPECT_TRUE(wrongName->Data().empty());
}

TEST_F(WebRequestTest, RedirectsAreFollowedOnlyToHttp) {
    std::filesystem::create_directories(scratch / "root");
    WriteFile(scratch / "root/a.txt", Bytes{'o', 'k'});
    ServerProcess server("http_server.py", {"--root", (scratch / "root").string()});
    // The server redirects to the address in its "to" parameter, here a file that it serves
    // itself.
    auto followed = SendAndWait(
        WebRequest::Get(server.Url("http", "/redirect?to=" + server.Url("http", "/files/a.txt"))));
    EXPECT_EQ(followed->Error(), "");
    EXPECT_EQ(followed->Text(), "ok");

    // /etc/hostname exists on most Linux systems, so following that redirect would show up as
    // data.
    for (std::string to : {"file:///etc/hostname", "ftp://127.0.0.1/a.txt", "dict://127.0.0.1:1/x"}) {
        auto refused = SendAndWait(WebRequest::Get(server.Url("http", "/redirect?to=" + to)));
        std::string scheme = to.substr(0, to.find(':'));
        // The error has to name the scheme in quotes, such as "dict". This tells a refusal because
        // of the scheme from a connection that merely failed.
        EXPECT_NE(refused->Error().find('"' + scheme + '"'), std::string::npos) << refused->Error();
        EXPECT_TRUE(refused->Data().empty()) << to;
    }
}

// A minimal asset type. Casting the request's asset back to it proves that the decoder's own
// object came through.
class TextAsset : public Object {
public:
    explicit TextAsset(std::string text) : text(std::move(text)) {}
    std::string text;
};

TEST_F(WebRequestTest, DecodesDownloadsIntoAssets) {
    std::filesystem::create_directories(scratch / "root");
    WriteFile(scratch / "root/empty.txt", Bytes{});
    ServerProcess server("http_server.py", {"--root", (scratch / "root").string()});
    // A decoder reports failure by filling error and returning null; that text then becomes the
    // request's Error, as the empty file shows below.
    transport::RegisterAssetDecoder("text", [](const Bytes& data, std::string& error) -> Ref<Object> {
        if (data.empty()) {
            error = "empty text";
            return nullptr;
        }
        return Make<TextAsset>(std::string(data.begin(), data.end()));
    });
    auto request = WebRequest::Get(server.Url("http", "/status/200"));
    request->DownloadAsAsset("text");
    SendAndWait(request);
    EXPECT_EQ(request->Error(), "");
    auto* asset = dynamic_cast<TextAsset*>(request->Asset().Get());
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->text, "status 200");

    auto refused = WebRequest::Get(server.Url("http", "/files/empty.txt"));
    refused->DownloadAsAsset("text");
    SendAndWait(refused);
    EXPECT_EQ(refused->Error(), "empty text");
    EXPECT_FALSE(refused->Asset());

    auto failing = WebRequest::Get(server.Url("http", "/status/200"));
    // A decoder can also be passed directly, without a registered name. An exception it throws
    // must not escape the pump; its message becomes the request's error.
    failing->DownloadAsAsset(
        [](const Bytes&, std::string&) -> Ref<Object> { throw std::runtime_error("broken"); });
    SendAndWait(failing);
    EXPECT_EQ(failing->Error(), "broken");
    EXPECT_THROW(failing->DownloadAsAsset("no such kind"), ArgumentError);
}

}  // namespace
}  // namespace mavo
