#pragma once
// Adds the drawing layer's asset kinds to the content readers: pictures (".png", ".jpg",
// ".jpeg") as textures, ".shader" files (registered in the shader library by name as they
// load) and ".material" files.

namespace mavo {

void RegisterGraphicsAssetReaders();

}  // namespace mavo
