#pragma once
// The face objects that rich labels and rich inputs lay over face placeholders: each kind
// parks its idle ones in a pool of its own, shared by every component of that kind.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene_object.h"

namespace mavo {

class Transform;

class RichFacePool {
public:
    std::vector<Handle<Transform>> list;

    /// The pool's first entry when it is a live, active object; else a new copy of `facePrefab`
    /// (a dead or inactive head entry stays in the pool). Null without a template.
    Ref<SceneObject> Take(const SceneObject* facePrefab);
    /// Parks the object under `pool`, keeping its world position; it stays active.
    void Return(Transform& face, Transform* pool);
};

class UILabel;

/// The printed size of `text` with the label's text settings.
Vector2 PrintedSizeWith(UILabel& label, std::string_view text);

/// Where a url span hides while the player edits: the span as written and the text shown.
struct EncodeUrlInfo {
    std::string realText;
    std::string relaceText;
};

/// The link spans of `value`, in text order; a span with no visible text is left out, since
/// replacing an empty text would put the markup everywhere.
std::vector<EncodeUrlInfo> FindUrlSpans(const std::string& value);
/// Every span's markup replaced by its visible text, in one pass.
std::string HideUrlMarkup(std::string value, const std::vector<EncodeUrlInfo>& spans);
/// Every visible text given back its markup, in one pass: links that share a visible text
/// get theirs back in text order, and an unedited value comes back as it was.
std::string RestoreUrlMarkup(std::string value, const std::vector<EncodeUrlInfo>& spans);

}  // namespace mavo
