/*
 * DrawAll gathers the draw calls of the listed panels, sorts them and passes each to Draw. Draw
 * projects the triangles to the screen and, for each covered pixel, interpolates the vertex data,
 * applies texture and clipping, and blends the result into the shared pixels. Only the constructor
 * clears the canvas, so drawing order shows and a second DrawAll paints over the first.
 */
#pragma once
// Draws the panels' draw calls on the CPU the way the UI shaders do (texture times vertex
// colour, soft clipping per clip level, alpha blending in render-queue order), so tests
// can check pixels without a GL context, and saves the picture as a PNG.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/toolkit/ui_camera.h"
#include "platform/toolkit/ui_panel.h"

namespace mavo::testing {

class SoftwareCanvas {
public:
    SoftwareCanvas(int w, int h, Color clear)
        : width(w), height(h), pixels(static_cast<size_t>(w) * h, clear) {}

    int width, height;
    std::vector<Color> pixels;  // rows from the bottom

    // There is no bounds check: x must be within 0..width-1 and y within 0..height-1, counted from
    // the bottom.
    Color At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    void DrawAll(const UICamera& camera) {
        // Plain pointers keep nothing alive, so the panels' draw calls must stay as they are until
        // drawing ends.
        std::vector<const UIDrawCall*> calls;
        for (UIPanel* p : UIPanel::list()) {
            for (const auto& dc : p->drawCalls()) calls.push_back(dc.Get());
        }
        // The sort must be stable: calls with equal queues keep panel order, which decides what
        // lies on top. Queues 3001, 3000, 3001 draw as second, first, third.
        std::stable_sort(calls.begin(), calls.end(), [](const UIDrawCall* a, const UIDrawCall* b) {
            return a->renderQueue < b->renderQueue;
        });
        for (const UIDrawCall* dc : calls) Draw(camera, *dc);
    }

    void Draw(const UICamera& camera, const UIDrawCall& dc) {
        if (dc.isFilter) return;
        // Writing t + 2 on the left avoids unsigned wrap-around on an empty index list and skips
        // an incomplete last triangle.
        for (size_t t = 0; t + 2 < dc.indices.size(); t += 3) {
            const int i[3] = {dc.indices[t], dc.indices[t + 1], dc.indices[t + 2]};
            Vector2 s[3];
            for (int k = 0; k < 3; ++k)
                s[k] = camera.WorldToScreenPoint(
                    dc.localToWorld.MultiplyPoint3x4(dc.verts[static_cast<size_t>(i[k])]));
            // Twice the signed area: (0,0), (4,0), (0,4) gives 16. Degenerate triangles are
            // skipped because the weights below divide by it.
            const float area = Edge(s[0], s[1], s[2]);
            if (std::fabs(area) < 1e-6f) continue;
            // The bounding box is cut to the canvas. A triangle wholly outside leaves the lower
            // bound above the upper one, so the loops do nothing.
            const int x0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
            const int x1 =
                std::min(width - 1, static_cast<int>(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
            const int y0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
            const int y1 =
                std::min(height - 1, static_cast<int>(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    const Vector2 p(x + 0.5f, y + 0.5f);
                    // Dividing by the signed area makes the weights positive inside for either
                    // winding, and they sum to 1. In the triangle (0,0), (4,0), (0,4), the first
                    // pixel centre (0.5, 0.5) gets 0.75, 0.125 and 0.125.
                    float w0 = Edge(s[1], s[2], p) / area, w1 = Edge(s[2], s[0], p) / area,
                          w2 = Edge(s[0], s[1], p) / area;
                    if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                    auto mix3 = [&](auto a, auto b, auto c) { return a * w0 + b * w1 + c * w2; };
                    // Clipping is tested in the draw call's local space, so the position before
                    // projection is interpolated too.
                    const Vector3 local =
                        mix3(dc.verts[static_cast<size_t>(i[0])], dc.verts[static_cast<size_t>(i[1])],
                             dc.verts[static_cast<size_t>(i[2])]);
                    const Vector2 uv =
                        mix3(dc.uvs[static_cast<size_t>(i[0])], dc.uvs[static_cast<size_t>(i[1])],
                             dc.uvs[static_cast<size_t>(i[2])]);
                    Color c = mix3(dc.cols[static_cast<size_t>(i[0])], dc.cols[static_cast<size_t>(i[1])],
                                   dc.cols[static_cast<size_t>(i[2])]);
                    if (dc.mainTexture) c = c * Sample(*dc.mainTexture, uv);
                    c.a *= ClipAlpha(dc, local);
                    Blend(x, y, c);
                }
            }
        }
    }

    bool SavePng(const std::string& path) const;
    /// Saves RGBA8 rows stored from the top down (pixels read back from the drawing layer).
    static bool SaveTopDown(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);

private:
    static float Edge(Vector2 a, Vector2 b, Vector2 p) {
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    }
    static Color Sample(const UIBitmap& b, Vector2 uv) {
        // Takes the nearest texel without filtering. The clamp matters at the far edge: with width
        // 16, uv.x = 1 gives 16, which becomes 15.
        const int x = std::clamp(static_cast<int>(uv.x * b.width()), 0, b.width() - 1);
        const int y = std::clamp(static_cast<int>(uv.y * b.height()), 0, b.height() - 1);
        return b.GetPixel(x, y);
    }
    // Each clip level fades alpha near its border, and the levels multiply; with no levels the
    // result is 1. With centre 0, half width 100 and sharpness 10, x = 95 gives (1 - 0.95) * 10 =
    // 0.5, while x = 100 and beyond gives 0.
    static float ClipAlpha(const UIDrawCall& dc, Vector3 local) {
        float alpha = 1;
        for (int level = 0; level < dc.clipCount; ++level) {
            const Vector4 r = dc.clipRange[level];
            const Vector4 a = dc.clipArgs[level];
            const float cx = (1 - std::fabs((local.x - r.x) / r.z)) * a.x;
            const float cy = (1 - std::fabs((local.y - r.y) / r.w)) * a.y;
            alpha *= Mathf::Clamp01(std::min(cx, cy));
        }
        return alpha;
    }
    void Blend(int x, int y, Color c) {
        Color& d = pixels[static_cast<size_t>(y) * width + x];
        const float a = Mathf::Clamp01(c.a);
        // The stored alpha is forced to 1, so the drawn pixel is opaque. Colour channels are not
        // clamped until SavePng.
        d = Color(d.r + (c.r - d.r) * a, d.g + (c.g - d.g) * a, d.b + (c.b - d.b) * a, 1);
    }
};

}  // namespace mavo::testing
