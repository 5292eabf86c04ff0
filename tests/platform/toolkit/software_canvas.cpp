/*
 * Writes pictures to PNG files for the toolkit tests. SavePng converts the canvas's own float
 * pixels, and SaveTopDown hands on rows that are already bytes; both report a failed write by
 * returning false.
 */
#include "software_canvas.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace mavo::testing {

bool SoftwareCanvas::SavePng(const std::string& path) const {
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Canvas rows start at the bottom and PNG rows at the top: with height 4, output row 0
            // reads canvas row 3.
            const Color c = At(x, height - 1 - y);
            uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            // Clamping keeps the result within a byte, and adding 0.5 rounds to nearest, so 0.5
            // becomes 128, not 127.
            p[0] = static_cast<uint8_t>(Mathf::Clamp01(c.r) * 255 + 0.5f);
            p[1] = static_cast<uint8_t>(Mathf::Clamp01(c.g) * 255 + 0.5f);
            p[2] = static_cast<uint8_t>(Mathf::Clamp01(c.b) * 255 + 0.5f);
        }
    }
    return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

bool SoftwareCanvas::SaveTopDown(const std::string& path, const std::vector<uint8_t>& rgba, int width,
                                 int height) {
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace mavo::testing
