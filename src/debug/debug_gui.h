#pragma once
// The immediate-mode debug GUI pass. Components hand in a drawing function; once a frame,
// after the late updates, the pass builds one Dear ImGui frame from every live function and
// draws it over the topmost camera that paints the screen, through the ordinary draw list.
// Pointer, touch and key input come from the engine's input state.

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/input.h"
#include "platform/graphics/draw_list.h"
#include "platform/runtime/object.h"

struct ImGuiIO;

namespace mavo {

class Material;
class Mesh;
class Texture2D;

class DebugGui : public DrawListSource {
public:
    using DrawFunction = std::function<void()>;

    DebugGui();
    ~DebugGui() override;

    /// Adds a drawing function that lives as long as `owner`; the pass object is made on
    /// first use and survives scene loads. Returns an id for `Remove`.
    static int Add(const Object& owner, DrawFunction draw);
    static void Remove(int id);
    /// Whether any drawing function is registered (tests, and the pass skips work without).
    static bool HasDrawers();

    /// A TrueType font merged in for the non-Latin captions; a missing file keeps the
    /// built-in Latin font.
    static inline std::string fontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    void LateUpdate() override;
    void CollectDraws(const Camera& camera, DrawList& list) override;

private:
    struct Entry {
        int id;
        Handle<Object> owner;
        DrawFunction draw;
    };
    struct Batch {
        Ref<Mesh> mesh;
        Rect clip;
    };

    static DebugGui& Instance();
    void BuildFonts();
    void FeedInput();
    /// Typed text and the presses of the mouse buttons and editing keys, each delivered in turn.
    void FeedStrokes(ImGuiIO& io);
    void Convert();
    const Camera* TopScreenCamera() const;

    struct Context;
    std::unique_ptr<Context> context_;
    std::vector<Entry> entries_;
    std::vector<Batch> batches_;
    std::vector<Ref<Mesh>> spare_;
    Ref<Texture2D> fontTexture_;
    Ref<Material> material_;
    static constexpr std::array<KeyCode, 8> kGuiPresses{
        KeyCode::Mouse0,    KeyCode::Mouse1,     KeyCode::Mouse2,    KeyCode::Backspace,
        KeyCode::Delete,    KeyCode::Return,     KeyCode::LeftArrow, KeyCode::RightArrow};
    std::deque<Input::Stroke> strokes_;
    int nextId_ = 1;
    int frameWidth_ = 0, frameHeight_ = 0;

    static inline Handle<DebugGui> instance_;
};

/// One of the GUI skin's named styles, applied to the windows and areas begun while it lives:
/// "textarea" (a framed dark window) and "box" (a framed area; names match without regard to
/// case). An unknown name changes nothing.
class DebugGuiStyle {
public:
    explicit DebugGuiStyle(std::string_view name);
    ~DebugGuiStyle();
    DebugGuiStyle(const DebugGuiStyle&) = delete;
    DebugGuiStyle& operator=(const DebugGuiStyle&) = delete;

private:
    int colours_ = 0;
    int sizes_ = 0;
};

}  // namespace mavo
