#pragma once
// The UI's media widgets as the scripts see them: effects and models among widgets, the scene
// drag with nameplates, videos, auto-loaded pictures and clips, and the background blur.

namespace mavo {
class Types;
void RegisterUiMediaTypes(Types& types);
}  // namespace mavo
