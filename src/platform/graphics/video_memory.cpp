#include "platform/graphics/video_memory.h"

#include <epoxy/gl.h>

namespace mavo {

int QueryVideoMemoryMB() {
    constexpr GLenum kTotalMemoryNvx = 0x9048;        // GPU_MEMORY_INFO_TOTAL_AVAILABLE_MEMORY_NVX, KB
    constexpr GLenum kTextureFreeMemoryAti = 0x87FC;  // TEXTURE_FREE_MEMORY_ATI: four values, KB
    GLint values[4] = {0, 0, 0, 0};
    if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
        glGetIntegerv(kTotalMemoryNvx, values);
    } else if (epoxy_has_gl_extension("GL_ATI_meminfo")) {
        glGetIntegerv(kTextureFreeMemoryAti, values);
    }
    // A query the driver refused leaves an error behind; a lost context keeps reporting one.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
    return values[0] > 0 ? values[0] / 1024 : 0;
}

}  // namespace mavo
