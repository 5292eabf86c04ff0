// Web requests, forms, WebSocket clients and the network's reachability as the scripts see
// them, in the module `Engine`.

#include "platform/script/types.h"
#include "platform/transport/web_request.h"
#include "platform/transport/web_socket_client.h"

namespace mavo {

// Binds the C++ classes to the names that scripts use, so changing a string or a lambda's
// parameters here changes the script interface. An entry takes either a member pointer or a lambda
// without captures, which the leading + turns into a plain function pointer. Values in braces
// after a function stand for its last parameters: AddBinaryData called with just a name and data
// gets "file.dat" and "application/octet-stream".
void RegisterTransportTypes(Types& types) {
    types.Class<WebForm>("Engine.WebForm")
        .Constructor<>()
        .Method(
            "AddField", +[](WebForm& form, const std::string& name,
                            const std::string& value) { form.AddField(name, value); })
        .Method(
            "AddBinaryData",
            +[](WebForm& form, const std::string& name, const Bytes& data, const std::string& fileName,
                const std::string& contentType) { form.AddBinaryData(name, data, fileName, contentType); },
            {Value("file.dat"), Value("application/octet-stream")});

    // Get and Post build a request, and Send is a call of its own, so a script can set the
    // timeout, headers or a target file in between. The url, method and timeout are bound as
    // fields, straight to the C++ members, while progress, error and response data are given a
    // reader only. The response code is cast to int64_t for a fixed width on the script side.
    types.Class<WebRequest>("Engine.WebRequest")
        .Constructor<>()
        .Static(
            "Get", +[](const std::string& url) { return WebRequest::Get(url); })
        .Static(
            "Post", +[](const std::string& url, const WebForm& form) { return WebRequest::Post(url, form); })
        .Static("Post",
                +[](const std::string& url, const Bytes& body, const std::string& contentType) {
                    // Shares its script name with the form version above. As the content type may
                    // be left out, the second argument, a form or raw bytes, is what tells the two
                    // apart.
                    return WebRequest::Post(url, body, contentType);
                },
                {Value("")})
        .Field("url", &WebRequest::url)
        .Field("method", &WebRequest::method)
        .Field("timeout", &WebRequest::timeout)
        .Method(
            "SetRequestHeader", +[](WebRequest& request, const std::string& name,
                                    const std::string& value) { request.SetRequestHeader(name, value); })
        .Method(
            "GetResponseHeader", +[](const WebRequest& request,
                                     const std::string& name) { return request.GetResponseHeader(name); })
        .Method(
            "DownloadToFile",
            +[](WebRequest& request, const std::string& path) { request.DownloadToFile(path); })
        .Method("Send", &WebRequest::Send)
        .Method("Abort", &WebRequest::Abort)
        .Property(
            "isDone", +[](const WebRequest& request) { return request.IsDone(); })
        .Property("downloadProgress", &WebRequest::DownloadProgress)
        .Property("uploadProgress", &WebRequest::UploadProgress)
        .Property(
            "error", +[](const WebRequest& request) { return request.Error(); })
        .Property(
            "responseCode", +[](const WebRequest& request) { return int64_t(request.ResponseCode()); })
        .Property("text", &WebRequest::Text)
        .Property(
            "data", +[](const WebRequest& request) { return request.Data(); });

    // The states are listed by hand, so one added to the C++ enum has no script name until it gets
    // an entry here too.
    types.Enum<WebSocketState>("Engine.WebSocketState", {{"Closed", WebSocketState::Closed},
                                                         {"Connecting", WebSocketState::Connecting},
                                                         {"Open", WebSocketState::Open},
                                                         {"Closing", WebSocketState::Closing}});
    // The two send methods hand their C++ result back to the script, while Connect and Close
    // return nothing. Close called without arguments uses kNormalClosure as its code. The four
    // callbacks are fields of the client object, whereas state, isOpen and url can only be read.
    types.Class<WebSocketClient>("Engine.WebSocketClient")
        .Constructor<>()
        .Method(
            "Connect", +[](WebSocketClient& client, const std::string& url) { client.Connect(url); })
        .Method(
            "SendBinary", +[](WebSocketClient& client, const Bytes& data) { return client.SendBinary(data); })
        .Method(
            "SendText",
            +[](WebSocketClient& client, const std::string& text) { return client.SendText(text); })
        .Method(
            "Close",
            +[](WebSocketClient& client, int code, const std::string& reason) { client.Close(code, reason); },
            {Value(WebSocketClient::kNormalClosure), Value("")})
        .Property("state", &WebSocketClient::State)
        .Property("isOpen", &WebSocketClient::IsOpen)
        .Property(
            "url", +[](const WebSocketClient& client) { return client.Url(); })
        .Field("onOpen", &WebSocketClient::onOpen)
        .Field("onMessage", &WebSocketClient::onMessage)
        .Field("onClose", &WebSocketClient::onClose)
        .Field("onError", &WebSocketClient::onError);
}

}  // namespace mavo
