#include "services/http_post_web_request.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/json.h"
#include "platform/runtime/log.h"
#include "platform/transport/web_request.h"
#include "services/bridge_control.h"
#include "services/web_text.h"

namespace mavo {

SceneObject& MakeSenderObject(const std::string& name) {
    auto object = SceneObject::Create(name);
    if (BridgeControl* control = BridgeControl::Instance()) {
        object->transform().SetParent(&control->transform(), false);
    } else {
        object->hideFlags = HideFlags::HideAndDontSave;
        SceneManager::DontDestroyOnLoad(*object);
    }
    return *object;
}

HttpPostWebRequest* HttpPostWebRequest::CreatePost() {
    return &MakeSenderObject("HttpPostWebRequest").AddComponent<HttpPostWebRequest>();
}

void HttpPostWebRequest::AddPOSTValue(const std::string& key, const std::string& val) { formDic->Set(key, val); }

void HttpPostWebRequest::AddHeaderTValue(const std::string& key, const std::string& val) { headerDic->Set(key, val); }

void HttpPostWebRequest::Clear() {
    formDic->Clear();
    headerDic->Clear();
}

void HttpPostWebRequest::Destroy() { DestroyImmediate(&sceneObject()); }

void HttpPostWebRequest::SendRequest(const std::string& url, ResultCallback callBack) {
    _callBack = std::move(callBack);
    _count = 0;
    StartRoutine(Send(url, ++run_));
}

Routine HttpPostWebRequest::Send(std::string url, int run) {
    // The body is built once per send and every attempt carries it; the extra headers go with
    // the first attempt only and are then emptied, so neither a retry nor a later send on this
    // sender repeats them.
    Bytes body;
    std::string contentType;
    if (isJson) {
        auto object = Make<ValueMap>();
        for (int i = 0; i < formDic->Count(); ++i) object->Set(formDic->Keys()[i], Value(formDic->Values()[i]));
        std::string text = json::Write(Value(object));
        body.assign(text.begin(), text.end());
    } else {
        WebForm form;
        for (int i = 0; i < formDic->Count(); ++i) form.AddField(formDic->Keys()[i], formDic->Values()[i]);
        auto encoded = form.Encode();
        body = std::move(encoded.body);
        contentType = std::move(encoded.contentType);
    }
    std::vector<std::pair<std::string, std::string>> headers;
    for (int i = 0; i < headerDic->Count(); ++i) headers.emplace_back(headerDic->Keys()[i], headerDic->Values()[i]);
    headerDic->Clear();

    for (;;) {
        auto request = Make<WebRequest>();
        request->url = url;
        request->method = "POST";
        request->body = body;
        request->timeout = kTimeoutSeconds;
        if (!contentType.empty()) request->SetRequestHeader("Content-Type", contentType);
        try {
            for (const auto& [name, value] : headers) request->SetRequestHeader(name, value);
            headers.clear();
            request->Send();
        } catch (const std::exception& e) {
            request->Fail(e.what());
        }
        if (!request->IsDone()) co_await Ref<AsyncOperation>(request);
        // A later send on this sender took over: this one reports nothing.
        if (run != run_) co_return;
        if (request->Error().empty()) {
            if (_callBack) _callBack(true, request->Text());
            co_return;
        }
        Log::Warning(RedactUrl(request->Error(), url));
        if (++_count >= kMaxFailures) {
            if (_callBack) _callBack(false, "nil");
            co_return;
        }
    }
}

}  // namespace mavo
