#pragma once
// `HttpPostWebRequest`: a one-shot POST of form fields (as a form or as one JSON object)
// with a 10-second time-out and up to two retries, then one call back with the outcome.
// Extra headers go with the first attempt only.

#include <string>

#include "platform/engine/component.h"
#include "platform/runtime/collections.h"

namespace mavo {

class SceneObject;

class HttpPostWebRequest final : public Behaviour {
public:
    using ResultCallback = Callback<void(bool ok, const std::string& text)>;

    static HttpPostWebRequest* CreatePost();

    void SetJsonState(bool state) { isJson = state; }
    void AddPOSTValue(const std::string& key, const std::string& val);
    void AddHeaderTValue(const std::string& key, const std::string& val);
    void Clear();
    void Destroy();
    void SendRequest(const std::string& url, ResultCallback callBack);

    Ref<Map<std::string, std::string>> formDic = Make<Map<std::string, std::string>>();
    Ref<Map<std::string, std::string>> headerDic = Make<Map<std::string, std::string>>();
    bool isJson = false;

    static constexpr int kTimeoutSeconds = 10;
    static constexpr int kMaxFailures = 3;

private:
    Routine Send(std::string url, int run);
    ResultCallback _callBack;
    int _count = 0;
    int run_ = 0;
};

/// Where the HTTP senders hang their objects: under the bridge control's object when there
/// is one, else a hidden object that is never saved.
SceneObject& MakeSenderObject(const std::string& name);

}  // namespace mavo
