// Damage numbers over the running sample: the tour's battle presentation, started as the tour
// starts it, shows its hits as floating numbers drawn over the fight, with nothing logged.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/damage_tips.h"
#include "battle/damage_tips_manager.h"
#include "live_sample.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/graphics_device.h"
#include "platform/toolkit/ui_label.h"

namespace mavo::testing {
namespace {

class DamageNumbersLive : public LiveSample {
protected:
    /// The drawn frame, whole.
    static std::vector<uint8_t> Frame() {
        RenderPipeline::Instance().RenderFrame();
        GraphicsDevice& device = GraphicsDevice::Instance();
        device.SetRenderTarget(nullptr);
        return device.ReadPixels(0, 0, Screen::width(), Screen::height());
    }
    /// Pixels that differ between two frames (rows top down) within `radius` of a screen point
    /// (origin at the bottom left).
    static int Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, Vector3 at, int radius) {
        int changed = 0;
        const int w = Screen::width(), h = Screen::height();
        const int row = h - 1 - static_cast<int>(at.y);
        for (int y = std::max(0, row - radius); y < std::min(h, row + radius); ++y) {
            for (int x = std::max(0, static_cast<int>(at.x) - radius); x < std::min(w, static_cast<int>(at.x) + radius); ++x) {
                const size_t i = (static_cast<size_t>(y) * w + x) * 4;
                if (std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 60) ++changed;
            }
        }
        return changed;
    }
};

TEST_F(DamageNumbersLive, TheBattlePresentationsHitsRiseAsNumbersOverTheFight) {
    game->Lua("Show = require('tour.stages'); ShowRun = Show.Begin(Show.Find('battle_show'))");
    ASSERT_TRUE(FramesUntil([&] { return game->LuaText("tostring(Show.Finished(ShowRun))") == "true"; }))
        << errors;
    EXPECT_EQ(game->LuaText("tostring(({Show.Check(ShowRun)})[2])"), "nil") << "the stage's own check";

    ASSERT_TRUE(DamageTipsManager::HasInstance());
    DamageTipsManager& tips = DamageTipsManager::ins();
    ASSERT_NE(tips.uiHurtPanel.Get(), nullptr);
    ASSERT_NE(tips.uiCamera.Get(), nullptr);
    ASSERT_GT(tips.activeCount, 0) << "the last strike's numbers are rising" << errors;
    std::vector<std::string> texts;
    for (const Handle<DamageTips>& number : tips.activeList) texts.push_back(number->label->text());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "-300"), texts.end()) << "a third of the -900 strike";

    // Each number is drawn where it stands: the frame with the numbers differs from the one
    // without them around every number.
    const std::vector<uint8_t> shown = Frame();
    GraphicsDevice::WritePng(std::filesystem::path(std::getenv("MAVO_BINARY_DIR")) / "damage-numbers.png",
                             Screen::width(), Screen::height(), shown);
    std::vector<Vector3> where;
    for (const Handle<DamageTips>& number : tips.activeList)
        where.push_back(tips.uiCamera->WorldToScreenPoint(number->label->transform().position()));
    tips.uiHurtPanel->SetActive(false);
    game->Frames(1);
    const std::vector<uint8_t> hidden = Frame();
    tips.uiHurtPanel->SetActive(true);
    for (const Vector3& at : where) EXPECT_GT(Changed(shown, hidden, at, 40), 30) << at.x << ", " << at.y;
    EXPECT_TRUE(errors.empty()) << errors;
}

}  // namespace
}  // namespace mavo::testing
