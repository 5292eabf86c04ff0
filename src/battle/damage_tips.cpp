/*
 * Turns one hit into an animated label and hands the widget back once the number has faded.
 * `ShowText` sets font and wording, then `PlayTweenAnim` places the widget and runs a
 * move-and-scale sequence that starts the alpha fade partway through. The fade's callback leads to
 * `AllDone`, which returns the widget to the manager; `Update` takes the same exit for a number
 * whose label is hidden. Widgets are reused, so each play has to undo what the last one left
 * behind: old tweens, alpha, position, scale and fade deadline. The font tables are static and
 * shared by all widgets.
 */
#include "battle/damage_tips.h"

#include <algorithm>
#include <cstdlib>

#include "battle/damage_tips_manager.h"
#include "battle/follow_3d_obj.h"
#include "config/config_manager.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/records/record.h"
#include "platform/runtime/text.h"
#include "platform/toolkit/ui_font.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_tweener.h"
#include "platform/tween/tween_manager.h"
#include "ui/ui_effect_util.h"

namespace mavo {

namespace {

constexpr int kSpacingX = -8;
constexpr int kBlockSpacingX = -6;

}  // namespace

std::string DamageTips::FormatText(HURT_TYPE hurtType, const std::string& str) {
    // A minus sign anywhere leaves the text as it is, otherwise a plus is put in front: "120"
    // becomes "+120", while "-35" stays "-35".
    auto signedText = [&] { return str.find('-') != std::string::npos ? str : "+" + str; };
    switch (hurtType) {
        case HURT_TYPE::HURT_TYPE_NORMAL:
        case HURT_TYPE::HURT_TYPE_DOT:
        case HURT_TYPE::HURT_TYPE_ZHI_LIAO:
            return signedText();
        case HURT_TYPE::HURT_TYPE_BAO_JI:
            return text::Format("暴击{0}", str);
        case HURT_TYPE::HURT_TYPE_GE_DANG:
            return text::Format("格挡{0}", str);
        case HURT_TYPE::HURT_TYPE_NENG_LIANG:
            return text::Format("能量{0}", str);
        case HURT_TYPE::HURT_TYPE_SHEN_SHANG:
            return text::Format("神伤{0}", str);
        default:
            return str;
    }
}

int DamageTips::DepthOf(HURT_TYPE hurtType) {
    switch (hurtType) {
        case HURT_TYPE::HURT_TYPE_NORMAL:
            return PU_TONG_DEPTH;
        case HURT_TYPE::HURT_TYPE_BAO_JI:
            return BAO_JI_DEPTH;
        case HURT_TYPE::HURT_TYPE_GE_DANG:
            return GE_DANG_DEPTH;
        case HURT_TYPE::HURT_TYPE_DOT:
            return DOT_DEPTH;
        case HURT_TYPE::HURT_TYPE_ZHI_LIAO:
            return ZHI_LIAO_DEPTH;
        case HURT_TYPE::HURT_TYPE_NENG_LIANG:
            return NENG_LIANG_DEPTH;
        case HURT_TYPE::HURT_TYPE_SHEN_SHANG:
            return SHEN_SHANG_DEPTH;
        // The kinds without a case of their own, such as ZENG_YI and KONG_ZHI, share the JIAN_YI
        // depth of 90, just below critical hits at 100.
        default:
            return JIAN_YI_DEPTH;
    }
}

// Returns a reference to the static motion itself, not a copy, because `PlayMotion` recognises
// `normal` by its address. `block` and `cure` hold the same numbers as `normal` yet must remain
// separate objects for that test.
const DamageTipMotion& DamageTips::MotionOf(HURT_TYPE hurtType) {
    switch (hurtType) {
        case HURT_TYPE::HURT_TYPE_BAO_JI:
            return criticalHit;
        case HURT_TYPE::HURT_TYPE_GE_DANG:
            return block;
        case HURT_TYPE::HURT_TYPE_ZHI_LIAO:
            return cure;
        case HURT_TYPE::HURT_TYPE_NENG_LIANG:
            return energy;
        case HURT_TYPE::HURT_TYPE_SHEN_SHANG:
            return real;
        // DOT lands here too and so counts as the normal motion in `PlayMotion`. Its fade is still
        // not shortened, since `fixTime` stays 0 for every kind but NORMAL.
        default:
            return normal;
    }
}

void DamageTips::BuildFontTables() {
    // The first widget to show text fills the tables from its own font fields; later widgets find
    // them filled and their fonts are not read.
    if (!_hurtFonts.empty()) return;
    const std::pair<HURT_TYPE, Ref<UIFont>> fonts[] = {
        {HURT_TYPE::HURT_TYPE_NORMAL, m_normal_font},
        {HURT_TYPE::HURT_TYPE_BAO_JI, m_baoji_font},
        {HURT_TYPE::HURT_TYPE_GE_DANG, m_block_font},
        {HURT_TYPE::HURT_TYPE_DOT, m_dot_font},
        {HURT_TYPE::HURT_TYPE_ZENG_YI, m_zengyi_font},
        {HURT_TYPE::HURT_TYPE_JIAN_YI, m_jianyi_font},
        {HURT_TYPE::HURT_TYPE_KONG_ZHI, m_kongzhi_font},
        {HURT_TYPE::HURT_TYPE_ZHI_LIAO, m_cure_font},
        {HURT_TYPE::HURT_TYPE_NENG_LIANG, m_nengliang_font},
        {HURT_TYPE::HURT_TYPE_SHEN_SHANG, m_shenshang_font},
    };
    for (const auto& [kind, font] : fonts) {
        _hurtFonts[kind] = font;
        // Both tables receive the same font, so `isSlef` currently makes no visible difference in
        // `ShowText`.
        _selfHurtFonts[kind] = font;
    }
}

void DamageTips::ShowText(bool isSlef, const std::string& str, HURT_TYPE hurtType, float disX) {
    // Stored before the label check. A `disX` of 50 gives 10, but `getOffPos` uses only the sign.
    spreadX_ = disX / 100 * 20;
    if (!label) return;
    BuildFontTables();
    const auto& table = isSlef ? _selfHurtFonts : _hurtFonts;
    // A kind with no entry, or with a null font, leaves the label on the font it already has.
    if (auto it = table.find(hurtType); it != table.end() && it->second) label->SetFont(it->second);
    label->SetText(FormatText(hurtType, str));
}

void DamageTips::SetShow(bool isShow) {
    sceneObject().SetActive(isShow);
    // The previous number ended with its alpha faded to 0, so a reused label would stay invisible
    // without this.
    if (isShow && label) label->SetAlpha(1);
}

void DamageTips::SetPause(bool isPause) {
    TweenManager::SetTimeScale(isPause ? 0.0f : 1.0f);
}

// Stops the motion sequence, including a fade callback that has not fired yet, so an earlier use
// cannot start a fade on the widget's next number. A fade already started is not part of
// `sequence_`.
void DamageTips::KillTweens() {
    if (sequence_) sequence_->Kill();
    sequence_ = nullptr;
}

void DamageTips::PlayTweenAnim(Vector3 pos, HURT_TYPE hurtType, int hitDirection, int framCount) {
    // Cleared on every play, because a reused widget may still carry the shortening of an earlier
    // burst.
    fixTime = 0;
    direction = hitDirection;
    SetShow(true);
    if (follow3DObj) {
        // `Recover` switched the follower off when the widget went back to the pool.
        follow3DObj->SetEnabled(true);
        follow3DObj->followPosition = pos;
        // A widget taken new from the pool starts its frame steps only on the next frame.
        follow3DObj->Follow();
    }
    if (!label) {
        // Without a label no fade would ever run to end the number, so it ends at once. The
        // manager must have listed the widget by now, or `Recover` ignores it and it never returns
        // to the pool.
        AllDone();
        return;
    }
    if (hurtType == HURT_TYPE::HURT_TYPE_NORMAL && framCount >= 2)
        fixTime = static_cast<float>(framCount - 1) * 0.1f;
    const int spacing = hurtType == HURT_TYPE::HURT_TYPE_GE_DANG ? kBlockSpacingX : kSpacingX;
    PlayMotion(MotionOf(hurtType), DepthOf(hurtType), spacing);
}

void DamageTips::PlayMotion(const DamageTipMotion& motion, int depth, int spacingX) {
    KillTweens();
    // Clears a deadline left from the last use, so `Update` cannot end the new number before its
    // own fade begins.
    fadeEnd_ = -1;
    UILabel& text = *label;
    Transform& t = text.transform();
    text.sceneObject().SetActive(true);
    text.SetDepth(depth);
    text.SetSpacing(spacingX, text.spacingY());
    t.SetLocalPosition({0, motion.offSetY, 0});
    t.SetLocalScale(Vector3::one() * motion.startScale);

    // Compares addresses, not values, so a copy of `normal` would not be recognised.
    const bool normalKind = &motion == &normal;
    const float fade = normalKind ? motion.alphaDuration - fixTime : motion.alphaDuration;
    // The callbacks hold a handle instead of `this`: the widget may be destroyed while its
    // sequence is still running, and `Get` then yields null.
    Handle<DamageTips> self(this);
    sequence_ = TweenManager::CreateSequence();
    // Move and scale both start at 0. For `normal` the label goes from y 80 to 125 and from scale
    // 1.5 to 0.5 in 0.5 s; its fade runs from 0.3 to 0.6 s and so outlasts the motion. For
    // `energy` the fade ends at 0.5 s, before the 0.54 s motion, which is why the next play must
    // kill the old sequence.
    sequence_->Append(
        TweenManager::LocalMoveY(t, motion.moveOffsetY, motion.duration)->SetEase(motion.easeType));
    sequence_->Insert(
        0, TweenManager::ScaleUniform(t, motion.endScale, motion.duration)->SetEase(motion.ScaleEaseType));
    sequence_->InsertCallback(motion.startAlphaTime, [self, fade] {
        if (DamageTips* tips = self.Get()) tips->StartFade(fade);
    });
}

void DamageTips::StartFade(float duration) {
    if (!label) {
        AllDone();
        return;
    }
    Handle<DamageTips> self(this);
    // A burst count of 5 makes the duration -0.1, and the clamp then puts the deadline at the
    // present moment.
    fadeEnd_ = Time::unscaledTime() + std::max(duration, 0.0f);
    UIEffectUtil::StartTweenAlpha(&label->transform(), 1, 0, duration, [self] {
        if (DamageTips* tips = self.Get()) tips->AllDone();
    });
}

// The fade is a tween of the label, and the follower deactivates the label's parent while the
// number's point is off screen: a tween there stands still, so the number would hold its place
// among the 50 for as long as its fighter stays out of view. A hidden number ends when its fade
// would have.
void DamageTips::Update() {
    // While the label is active the fade's own callback ends the number; this path serves only a
    // label hidden during a running fade.
    if (fadeEnd_ < 0 || !label || label->sceneObject().activeInHierarchy()) return;
    if (Time::unscaledTime() < fadeEnd_) return;
    // The stalled fade must not end a later number of this widget when it shows again.
    if (auto* fade = label->sceneObject().GetComponent<TweenAlpha>()) fade->SetEnabled(false);
    AllDone();
}

void DamageTips::AllDone() {
    // Cleared first so that `Update` does not end the same number again.
    fadeEnd_ = -1;
    if (go) go->transform().SetLocalPosition(Vector3::zero());
    // The instance check matters because `ins` would create a new manager just to return a widget
    // to it.
    if (DamageTipsManager::HasInstance()) DamageTipsManager::ins().Recover(this);
}

void DamageTips::OnDestroy() {
    KillTweens();
    if (DamageTipsManager::HasInstance()) DamageTipsManager::ins().Recover(this);
}

// The motions below are kept for content that may call them; the fight uses none.

void DamageTips::PlaySlide(float yTo) {
    if (!label) return;
    KillTweens();
    Transform& t = label->transform();
    t.SetLocalPosition({-60, 0, 0});
    label->SetAlpha(0);
    Handle<DamageTips> self(this);
    sequence_ = TweenManager::CreateSequence();
    sequence_->Append(TweenManager::LocalMoveX(t, 0, 0.2f)->SetEase(Ease::OutQuad));
    sequence_->InsertCallback(0, [self] {
        if (DamageTips* tips = self.Get(); tips && tips->label)
            UIEffectUtil::StartTweenAlpha(&tips->label->transform(), 0, 1, 0.15f, {});
    });
    sequence_->Insert(0.6f, *TweenManager::LocalMoveY(t, yTo, 0.3f));
    sequence_->InsertCallback(0.6f, [self] {
        if (DamageTips* tips = self.Get(); tips && tips->label)
            UIEffectUtil::StartTweenAlpha(&tips->label->transform(), 1, 0, 0.3f, [self] {
                if (DamageTips* done = self.Get()) done->AllDone();
            });
    });
}

void DamageTips::PlayJianYi() {
    PlaySlide(-50);
}
void DamageTips::PlayZengYi() {
    PlaySlide(50);
}

void DamageTips::PlayDot() {
    if (!label) return;
    KillTweens();
    Transform& t = label->transform();
    t.SetLocalPosition({0, -10, 0});
    t.SetLocalScale(Vector3::zero());
    Handle<DamageTips> self(this);
    sequence_ = TweenManager::CreateSequence();
    sequence_->Append(*TweenManager::ScaleUniform(t, 1.2f, 0.1f));
    sequence_->Append(*TweenManager::LocalMoveY(t, -100, 0.3f));
    sequence_->Append(*TweenManager::LocalMoveX(t, 20.0f * static_cast<float>(direction), 0.5f));
    // The inserts come after all appends, so they do not shift the chain: scale until 0.1 s, drop
    // until 0.4 s, sideways until 0.9 s. The fade runs from 0.6 to 0.7 s and ends the number
    // before the sideways move is over.
    sequence_->Insert(0, TweenManager::LocalMoveY(t, -140, 0.4f)->SetEase(Ease::InQuad));
    sequence_->Insert(0.4f, *TweenManager::LocalMoveY(t, -100, 0.3f));
    sequence_->InsertCallback(0.6f, [self] {
        if (DamageTips* tips = self.Get(); tips && tips->label)
            UIEffectUtil::StartTweenAlpha(&tips->label->transform(), 1, 0, 0.1f, [self] {
                if (DamageTips* done = self.Get()) done->AllDone();
            });
    });
}

void DamageTips::PlayKongZhi() {
    if (!label) return;
    KillTweens();
    Transform& t = label->transform();
    t.SetLocalPosition({0, -10, 0});
    t.SetLocalScale(Vector3::one());
    Handle<DamageTips> self(this);
    sequence_ = TweenManager::CreateSequence();
    sequence_->Append(TweenManager::LocalMoveY(t, 25, 0.3f)->SetEase(Ease::OutQuad));
    sequence_->Join(*TweenManager::ScaleUniform(t, 1.2f, 0.3f));
    sequence_->Append(*TweenManager::LocalMoveY(t, 10, 0.1f));
    sequence_->Append(*TweenManager::ScaleUniform(t, 1, 0.1f));
    sequence_->Append(*TweenManager::LocalMoveY(t, -5, 0.1f));
    // The scale is already 1 here, so this step works as a 0.1 s hold. It makes the sideways move
    // start at 0.7 s, together with the fade, and both end at 0.9 s.
    sequence_->Append(*TweenManager::ScaleUniform(t, 1, 0.1f));
    sequence_->Append(*TweenManager::LocalMoveX(t, 20, 0.2f));
    sequence_->InsertCallback(0.7f, [self] {
        if (DamageTips* tips = self.Get(); tips && tips->label)
            UIEffectUtil::StartTweenAlpha(&tips->label->transform(), 1, 0, 0.2f, [self] {
                if (DamageTips* done = self.Get()) done->AllDone();
            });
    });
}

void DamageTips::SetConfigInfo(HURT_TYPE hurtType) {
    Record* row = ConfigManager::GetConfigData_ItemById("DamageTips", static_cast<int>(hurtType));
    if (!row) return;
    // `fields` and `names` are matched by index, so an entry added, removed or moved in one needs
    // the same change in the other. The names are the row's keys, odd spellings included. A
    // missing row leaves all the values as they were.
    float* fields[] = {&posFrom,       &posTo,          &posDelayTime, &posDurTime,     &alphaFrom,
                       &alphaTo,       &alphaDealyTime, &alphaDurTime, &sizeFrom,       &sizeTo,
                       &sizeDelayTime, &sizeDurTime,    &sizeTo2,      &sizeDelayTime2, &sizeDurTime2};
    const char* names[] = {"posFrom",   "posTo",          "posDelayTime",   "posDurTime",
                           "alphaFrom", "alphaTo",        "alphaDealyTime", "alphaDurTime",
                           "sizeFrom",  "sizeTo",         "sizeDelayTime",  "sizeDurTime",
                           "sizeTo2",   "sizeDelayTime2", "sizeDurTime2"};
    for (size_t i = 0; i < std::size(fields); ++i) *fields[i] = static_cast<float>(row->GetNumber(names[i]));
}

Vector3 DamageTips::getOffPos(int index) const {
    // Only the sign of the spread counts, and 0 goes to the right: index 2 with a negative spread
    // gives (-40, 30, 0).
    const float sign = spreadX_ < 0 ? -1.0f : 1.0f;
    return {sign * 20.0f * static_cast<float>(index), 15.0f * static_cast<float>(index), 0};
}

}  // namespace mavo
