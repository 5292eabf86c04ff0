#pragma once
// `SystemGotTipItem`: one label row of the pop tips and of the system tip strip. It shows a
// text (with at most one inline icon between "[icon…]" and "[/icon…]") or an item gain line,
// pops in, and fades out a second after it started; older rows move up as newer ones start.

#include <regex>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tweener.h"

namespace mavo {

class SceneObject;
class Transform;
struct TipFaceText;
class UILabel;
class UISprite;
class UIWidget;

/// Where the inline icon goes in a text: the text with the tags replaced by ten spaces,
/// the icon's name, and the UTF-16 index of the placeholder. `hasIcon` false when the text
/// has no complete pair of tags, or when the closing tag comes before the opening one.
struct TipIconText {
    bool hasOpen = false;
    bool hasIcon = false;
    std::string text;
    std::string iconName;
    int start = 0;
    static TipIconText Parse(const std::string& text);
};

class SystemGotTipItem : public Behaviour {
public:
    static constexpr const char* iconUrl = "\\[[i,I][c,C][o,O][n,N][^\\]]*\\]";
    static constexpr const char* iconUrlEnd = "\\[/[i,I][c,C][o,O][n,N][^\\]]*\\]";
    /// The compiled tags: an opening "[icon…]" and a closing "[/icon…]", in either case.
    static const std::regex& iconReg();
    static const std::regex& iconRegEnd();
    static constexpr int PLACEHOLDER_SPACES = 10;

    Handle<UILabel> label;
    Handle<UISprite> icon;
    Handle<UIWidget> selfWidget;
    Handle<SceneObject> nodeItem;
    Handle<UISprite> spriteIcon;
    Handle<UISprite> spriteColor;
    Handle<UISprite> labelBg;
    Vector3 TOP_TIP_POS;
    Vector2 PER_TIP_DIS{64, 64};
    float maxAlpha = 1;
    int m_depth = 500;
    int m_typeID = -1;
    bool m_isNeedAlphaHide = true;
    float hideAlphaT = 0;
    Ref<Sequence> sequence;
    Ref<Tweener> posTween;
    Ref<Tweener> alphaTween;
    /// Face sprites shown on this label, and where the unused ones are parked.
    std::vector<Handle<SceneObject>> face_show;
    Handle<Transform> objectPool;
    /// Parked face sprites, shared by every label.
    static inline std::vector<Handle<SceneObject>> face_pool;
    static constexpr const char* kFaceBundle = "UI/Common/Prefab";
    static constexpr const char* kFacePrefab = "ChatFace";

    void SetContent(const std::string& text);
    void SetItemContent(int typeID, int count);
    void SetStart();
    void ToIndex(int k);
    void SetAlpha(float alpha);

    void LateUpdate() override;

private:
    void KillTweens();
    void PlaceIcon(const TipIconText& parsed);
    /// Lays faces over their placeholders; returns whether the text had any.
    bool PlaceFaces(const std::string& text, const TipIconText& parsed);
    void ReturnFaces();
    Ref<SceneObject> TakeFace();
    TipFaceText FindFaces(const std::string& text) const;
    Ref<Object> facePrefab;
};

}  // namespace mavo
