#pragma once
// Extension operations the scripts reach as methods of labels, scroll views, progress bars
// and textures: character positions and printed bounds of a label, the drag amount of a
// scroll view, a forced bar refresh, and alpha-tested clicks on textures.

#include <vector>

#include "platform/runtime/maths.h"

namespace mavo {

class UILabel;
class UIScrollView;
class UIProgressBar;
class UITexture;

class TulmExpand {
public:
    static inline std::vector<Vector3> mTempVerts;
    static inline std::vector<int32_t> mTempIndices;

    /// The printed position `index` (two per visible character), measured from the top left of
    /// the printed text as the text engine prints it (x to the right, y downwards negative);
    /// callers place things in the label by its pivot and size. Zero for a missing label or
    /// empty text. The index is clamped into the printed positions.
    static Vector3 GetPositionAtCharacterIndex(UILabel* label, int index, bool precise);
    /// (min x, max y, max x, min y) over the printed positions of the processed text, or zero.
    static Vector4 GetLabelFontSize(UILabel* label, bool precise);
    /// How far the content is scrolled, 0..1.
    static float GetDragAmount(UIScrollView* scrollView);
    /// Runs the bar's change list (as `current`) and redraws it now.
    static void AbsUpdateBar(UIProgressBar* bar);
    static void SetAlphaClickFilter(UITexture* uiTexture, bool openTest, float filterAlpha);
    static bool HitAlphaCheck(UITexture* uiTexture, const Vector3& wPos);
};

}  // namespace mavo
