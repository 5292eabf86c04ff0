#pragma once
// `MavoEditorDefine`: the platform flags the scripts read; this host stands for the phone
// build.

namespace mavo {

class MavoEditorDefine {
public:
    static inline const bool mavoEditor = false;
    static inline const bool mavoEditorWin = false;
    static inline const bool mavoEditorOsx = false;
    static inline const bool mavoIos = false;
    static inline const bool mavoAndroid = true;
    static inline const bool mavoWebgl = false;
};

}  // namespace mavo
