#pragma once
// `DamageTips`: one floating hit number. It picks the font and text for the hit's kind,
// then rises, shrinks and fades its label on the tweening library's clock, and hands itself
// back to the manager when the fade ends. The widget is reused: `Start`-like set-up happens
// in `ShowText` and `PlayTweenAnim` on every use.

#include <cstdint>
#include <map>
#include <string>

#include "battle/hurt_type.h"
#include "platform/engine/component.h"
#include "platform/runtime/maths.h"
#include "platform/toolkit/ui_font.h"
#include "platform/tween/ease.h"
#include "platform/tween/sequence.h"

namespace mavo {

class Follow3DObj;
class SceneObject;
class UILabel;

/// How one kind of number moves: positions in the widget's local UI units, times in seconds.
struct DamageTipMotion {
    float offSetY;
    float moveOffsetY;
    float startScale;
    float endScale;
    float duration;
    float startAlphaTime;
    float alphaDuration;
    Ease easeType;
    Ease ScaleEaseType;
};

class DamageTips : public Behaviour {
public:
    static constexpr int PU_TONG_DEPTH = 50;
    static constexpr int BAO_JI_DEPTH = 100;
    static constexpr int GE_DANG_DEPTH = 60;
    static constexpr int DOT_DEPTH = 40;
    static constexpr int JIAN_YI_DEPTH = 90;
    static constexpr int ZHI_LIAO_DEPTH = 30;
    static constexpr int NENG_LIANG_DEPTH = 70;
    static constexpr int SHEN_SHANG_DEPTH = 80;

    static constexpr DamageTipMotion normal{
        80, 125, 1.5f, 0.5f, 0.5f, 0.3f, 0.3f, Ease::InQuint, Ease::InOutQuint};
    static constexpr DamageTipMotion criticalHit{
        90, 135, 1.8f, 0.5f, 0.5f, 0.3f, 0.3f, Ease::InQuint, Ease::InOutQuint};
    static constexpr DamageTipMotion block{
        80, 125, 1.5f, 0.5f, 0.5f, 0.3f, 0.3f, Ease::InQuint, Ease::InOutQuint};
    static constexpr DamageTipMotion cure{
        80, 125, 1.5f, 0.5f, 0.5f, 0.3f, 0.3f, Ease::InQuint, Ease::InOutQuint};
    static constexpr DamageTipMotion energy{60, 120, 1, 1, 0.54f, 0.3f, 0.2f, Ease::OutQuint, Ease::InQuint};
    static constexpr DamageTipMotion real{
        90, 125, 1.8f, 0.5f, 0.5f, 0.3f, 0.3f, Ease::InQuint, Ease::InOutQuint};

    // Set in the template.
    Handle<SceneObject> go;
    Handle<UILabel> label;
    Ref<UIFont> m_normal_font, m_baoji_font, m_block_font, m_dot_font, m_zengyi_font, m_jianyi_font,
        m_kongzhi_font, m_cure_font, m_nengliang_font, m_shenshang_font;
    Handle<Follow3DObj> follow3DObj;

    uint32_t ownerID = 0;
    /// Seconds taken off the fade of a rapid repeat.
    float fixTime = 0;
    /// The hit's direction, -1 or 1.
    int32_t direction = 1;

    /// Values of a "DamageTips" configuration row; nothing reads them.
    float posFrom = 0, posTo = 0, posDelayTime = 0, posDurTime = 0, alphaFrom = 0, alphaTo = 0,
          alphaDealyTime = 0, alphaDurTime = 0, sizeFrom = 0, sizeTo = 0, sizeDelayTime = 0, sizeDurTime = 0,
          sizeTo2 = 0, sizeDelayTime2 = 0, sizeDurTime2 = 0;

    /// The kind's font and text: "{0}" prefixed by the kind's word, or signed.
    void ShowText(bool isSlef, const std::string& str, HURT_TYPE hurtType, float disX);
    /// Starts the kind's motion at the world point; `framCount` is the burst count.
    void PlayTweenAnim(Vector3 pos, HURT_TYPE hurtType, int hitDirection, int framCount);
    void SetShow(bool isShow);
    /// Pauses or resumes the tweening library as a whole (its global time scale).
    void SetPause(bool isPause);
    /// The end of the number: back to its rest position and into the manager's pool.
    void AllDone();

    /// The text a kind shows for `str`.
    static std::string FormatText(HURT_TYPE hurtType, const std::string& str);
    static int DepthOf(HURT_TYPE hurtType);
    static const DamageTipMotion& MotionOf(HURT_TYPE hurtType);

    // Motions and helpers nothing in the system uses.
    void PlayDot();
    void PlayJianYi();
    void PlayZengYi();
    void PlayKongZhi();
    void SetConfigInfo(HURT_TYPE hurtType);
    Vector3 getOffPos(int index) const;
    void Set() {}
    void OnTween1Finish() {}
    void ForTest() {}

    void OnDestroy() override;
    void Update() override;

private:
    void BuildFontTables();
    void PlayMotion(const DamageTipMotion& motion, int depth, int spacingX);
    void StartFade(float duration);
    void PlaySlide(float yTo);
    void KillTweens();

    static inline std::map<HURT_TYPE, Ref<UIFont>> _hurtFonts;
    static inline std::map<HURT_TYPE, Ref<UIFont>> _selfHurtFonts;

    Ref<Sequence> sequence_;
    float spreadX_ = 0;  // the stored spread of `disX`
    float fadeEnd_ = -1;  // unscaled time at which the running fade ends; below 0: none
};

}  // namespace mavo
