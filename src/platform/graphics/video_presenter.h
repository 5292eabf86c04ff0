#pragma once
// Shows video frames in the drawing layer's textures: installs the presenter through which
// video players hand each new frame to their target (a `Texture2D` or a `RenderTexture`,
// resized to the video when their sizes differ).

namespace mavo {

void InstallVideoPresenter();

}  // namespace mavo
