#include "debug/debug_gui.h"

#include <imgui.h>

#include <algorithm>
#include <filesystem>

#include "platform/engine/application.h"
#include "platform/engine/input.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/shader.h"
#include "platform/graphics/texture.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"

namespace mavo {
namespace {

// Over every scene draw, and in front of the near plane's geometry.
constexpr int kOverlayQueue = 5000;
constexpr float kNearNdc = -0.999f;

// The non-Latin glyphs the console and the test screens use; building the atlas from these
// few keeps it small where a whole CJK range would take megabytes.
constexpr const char* kCaptionGlyphs =
    "总内存已占用空闲中卸载未使的资源垃圾回收托管堆操作系统处理器数量显卡类型标识供应商码设备模式名称"
    "分辨率全屏最低高图形质降一级提升项目版本公司退出程序多语言文本主线任务支分碰撞对象速度";

Color ColorOf(ImU32 packed) {
    return Color(float(packed & 0xFF) / 255.0f, float((packed >> 8) & 0xFF) / 255.0f,
                 float((packed >> 16) & 0xFF) / 255.0f, float((packed >> 24) & 0xFF) / 255.0f);
}

/// Maps ImGui pixels (origin top left) straight onto the camera's clip space: the camera's
/// view-projection is undone so that the pass's own transform lands exactly here.
Matrix4x4 PixelsToWorld(const Camera& camera, float width, float height) {
    Matrix4x4 toNdc;
    toNdc(0, 0) = 2.0f / width;
    toNdc(0, 3) = -1.0f;
    toNdc(1, 1) = -2.0f / height;
    toNdc(1, 3) = 1.0f;
    toNdc(2, 2) = 0.0f;
    toNdc(2, 3) = kNearNdc;
    return camera.ViewProjection().Inverse() * toNdc;
}

}  // namespace

struct DebugGui::Context {
    ImGuiContext* imgui = nullptr;
};

DebugGui::DebugGui() : context_(std::make_unique<Context>()) {
    IMGUI_CHECKVERSION();
    context_->imgui = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_->imgui);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the console keeps no files
    io.LogFilename = nullptr;
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    // The key table indexes the engine's own key codes.
    io.KeyMap[ImGuiKey_Backspace] = static_cast<int>(KeyCode::Backspace);
    io.KeyMap[ImGuiKey_Delete] = static_cast<int>(KeyCode::Delete);
    io.KeyMap[ImGuiKey_Enter] = static_cast<int>(KeyCode::Return);
    io.KeyMap[ImGuiKey_LeftArrow] = static_cast<int>(KeyCode::LeftArrow);
    io.KeyMap[ImGuiKey_RightArrow] = static_cast<int>(KeyCode::RightArrow);
    ImGui::StyleColorsDark();
    BuildFonts();
}

DebugGui::~DebugGui() {
    if (context_->imgui) ImGui::DestroyContext(context_->imgui);
}

DebugGui& DebugGui::Instance() {
    if (DebugGui* live = instance_.Get()) return *live;
    Ref<SceneObject> host = SceneObject::Create("DebugGui");
    SceneManager::DontDestroyOnLoad(*host);
    host->hideFlags = HideFlags::NotEditable;
    DebugGui& gui = host->AddComponent<DebugGui>();
    instance_ = &gui;
    return gui;
}

int DebugGui::Add(const Object& owner, DrawFunction draw) {
    DebugGui& gui = Instance();
    int id = gui.nextId_++;
    gui.entries_.push_back({id, Handle<Object>(&owner), std::move(draw)});
    return id;
}

void DebugGui::Remove(int id) {
    DebugGui* gui = instance_.Get();
    if (!gui) return;
    std::erase_if(gui->entries_, [id](const Entry& e) { return e.id == id; });
}

bool DebugGui::HasDrawers() {
    DebugGui* gui = instance_.Get();
    return gui && std::any_of(gui->entries_.begin(), gui->entries_.end(), [](const Entry& e) { return bool(e.owner); });
}

void DebugGui::BuildFonts() {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->AddFontDefault();
    std::error_code error;
    if (std::filesystem::is_regular_file(fontPath, error)) {
        static ImVector<ImWchar> ranges;
        if (ranges.empty()) {
            ImFontGlyphRangesBuilder builder;
            builder.AddRanges(io.Fonts->GetGlyphRangesDefault());
            builder.AddText(kCaptionGlyphs);
            builder.AddText("：［］[]");
            builder.BuildRanges(&ranges);
        }
        ImFontConfig merge;
        merge.MergeMode = true;
        io.Fonts->AddFontFromFileTTF(fontPath.c_str(), 15.0f, &merge, ranges.Data);
    }
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    fontTexture_ = Make<Texture2D>(width, height);
    fontTexture_->SetName("DebugGuiFont");
    fontTexture_->MutablePixels().assign(pixels, pixels + size_t(width) * size_t(height) * 4);
    fontTexture_->Apply(false);
    io.Fonts->SetTexID(static_cast<ImTextureID>(fontTexture_.Get()));
    material_ = Material::Create(Shader::Find("Mavo/UI"));
    material_->SetTexture("_MainTex", Ref<Texture>(fontTexture_.Get()));
}

void DebugGui::FeedInput() {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(std::max(1, Screen::width())), float(std::max(1, Screen::height())));
    io.DeltaTime = std::max(Time::unscaledDeltaTime(), 1.0f / 1000.0f);
    // The engine's pointer has its origin at the bottom left; ImGui's at the top left.
    if (Input::touchCount() > 0) {
        const Touch touch = Input::GetTouch(0);
        io.MousePos = ImVec2(touch.position.x, io.DisplaySize.y - touch.position.y);
        io.MouseDown[0] = touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
        return;
    }
    Vector3 mouse = Input::mousePosition();
    io.MousePos = ImVec2(mouse.x, io.DisplaySize.y - mouse.y);
    Vector2 wheel = Input::mouseScrollDelta();
    io.MouseWheelH = wheel.x;
    io.MouseWheel = wheel.y;
    FeedStrokes(io);
}

void DebugGui::FeedStrokes(ImGuiIO& io) {
    // The GUI reads keys and buttons as held or not once a frame, so a tap that went down and
    // up between two frames would never be seen, and of several taps only one. So strokes
    // queue here and reach the GUI in the order they came: text at once, a press as a frame
    // with its key down (after a frame with it up, when it was down), and what follows a press
    // waits for the next frame.
    const auto& fresh = Input::strokes();
    strokes_.insert(strokes_.end(), fresh.begin(), fresh.end());
    auto slot = [&](KeyCode key) -> bool* {
        if (std::find(kGuiPresses.begin(), kGuiPresses.end(), key) == kGuiPresses.end()) return nullptr;
        const int button = static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0);
        return button >= 0 ? &io.MouseDown[button] : &io.KeysDown[static_cast<int>(key)];
    };
    KeyCode fed = KeyCode::None;
    while (!strokes_.empty()) {
        const Input::Stroke& stroke = strokes_.front();
        if (stroke.key == KeyCode::None) {
            io.AddInputCharactersUTF8(stroke.text.c_str());
            strokes_.pop_front();
            continue;
        }
        bool* down = slot(stroke.key);
        if (!down) {
            strokes_.pop_front();  // a key the GUI does not edit with
            continue;
        }
        fed = stroke.key;
        if (*down) {
            *down = false;  // let go first, so that the press is a press
        } else {
            *down = true;
            strokes_.pop_front();
        }
        break;
    }
    for (KeyCode key : kGuiPresses) {
        if (key == fed) continue;
        // Held down, it stays down (and repeats); a press still waiting keeps it up till its turn.
        const bool waiting = std::any_of(strokes_.begin(), strokes_.end(),
                                         [&](const Input::Stroke& s) { return s.key == key; });
        *slot(key) = Input::GetKey(key) && !waiting;
    }
}

void DebugGui::LateUpdate() {
    std::erase_if(entries_, [](const Entry& e) { return !e.owner; });
    for (Batch& b : batches_) spare_.push_back(std::move(b.mesh));
    batches_.clear();
    if (entries_.empty()) return;
    // Sources are drawn by the cameras that see their layer: follow the top camera's mask.
    if (const Camera* top = TopScreenCamera()) {
        for (int bit = 0; bit < 32; ++bit) {
            if (top->cullingMask & (1 << bit)) {
                if (layer() != bit) sceneObject().SetLayer(bit);
                break;
            }
        }
    }
    ImGui::SetCurrentContext(context_->imgui);
    FeedInput();
    frameWidth_ = int(ImGui::GetIO().DisplaySize.x);
    frameHeight_ = int(ImGui::GetIO().DisplaySize.y);
    ImGui::NewFrame();
    // A drawer may destroy its owner or add another drawer: run from a snapshot.
    std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
        if (!e.owner) continue;
        try {
            e.draw();
        } catch (const std::exception& error) {
            Log::Exception(error.what());
        }
    }
    ImGui::Render();
    Convert();
}

void DebugGui::Convert() {
    const ImDrawData* data = ImGui::GetDrawData();
    if (!data) return;
    const float height = float(frameHeight_);
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* commands = data->CmdLists[n];
        std::vector<Vector3> positions;
        std::vector<Vector2> uvs;
        std::vector<Color> colors;
        positions.reserve(size_t(commands->VtxBuffer.Size));
        for (const ImDrawVert& v : commands->VtxBuffer) {
            positions.emplace_back(v.pos.x, v.pos.y, 0.0f);
            uvs.emplace_back(v.uv.x, v.uv.y);
            colors.push_back(ColorOf(v.col));
        }
        for (const ImDrawCmd& cmd : commands->CmdBuffer) {
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            Ref<Mesh> mesh = spare_.empty() ? Make<Mesh>() : std::move(spare_.back());
            if (!spare_.empty()) spare_.pop_back();
            mesh->MarkDynamic();
            mesh->Clear();
            mesh->SetVertices(positions);
            mesh->SetUVs(uvs);
            mesh->SetColors(colors);
            std::vector<uint32_t> indices;
            indices.reserve(cmd.ElemCount);
            for (unsigned i = 0; i < cmd.ElemCount; ++i) {
                indices.push_back(cmd.VtxOffset + commands->IdxBuffer[int(cmd.IdxOffset + i)]);
            }
            mesh->SetTriangles(std::move(indices));
            const ImVec4& c = cmd.ClipRect;
            batches_.push_back({mesh, Rect(c.x, height - c.w, c.z - c.x, c.w - c.y)});
        }
    }
}

const Camera* DebugGui::TopScreenCamera() const {
    const Camera* top = nullptr;
    for (const Camera* camera : Camera::allCameras()) {
        if (!camera->IsActiveAndEnabled() || camera->targetTexture) continue;
        if (!top || camera->depth >= top->depth) top = camera;
    }
    return top;
}

void DebugGui::CollectDraws(const Camera& camera, DrawList& list) {
    if (batches_.empty() || &camera != TopScreenCamera()) return;
    Matrix4x4 matrix = PixelsToWorld(camera, float(std::max(1, frameWidth_)), float(std::max(1, frameHeight_)));
    int order = 0;
    for (const Batch& batch : batches_) {
        RenderQueueItem item;
        item.queue = kOverlayQueue;
        item.material = material_.Get();
        item.mesh = batch.mesh.Get();
        item.matrix = matrix;
        item.clip = batch.clip;
        item.sortingOrder = order++;
        item.receiveShadows = item.castShadows = false;
        list.Add(item);
    }
}

namespace {

/// A named style of the GUI skin: its background, its frame and the room inside it.
struct SkinStyle {
    const char* name;
    ImGuiCol background;
    ImVec4 backgroundColour;
    ImGuiStyleVar frameWidth;
    ImVec2 padding;
};

const ImVec4 kFrameColour{0.45f, 0.45f, 0.5f, 1.0f};

// "textarea" frames a whole window, "box" an area inside one.
const SkinStyle kSkinStyles[] = {
    {"textarea", ImGuiCol_WindowBg, {0.06f, 0.06f, 0.07f, 0.94f}, ImGuiStyleVar_WindowBorderSize, {6, 4}},
    {"box", ImGuiCol_ChildBg, {0.1f, 0.1f, 0.12f, 0.8f}, ImGuiStyleVar_ChildBorderSize, {4, 4}},
};

}  // namespace

DebugGuiStyle::DebugGuiStyle(std::string_view name) {
    const std::string key = text::ToLower(std::string(name));
    for (const SkinStyle& style : kSkinStyles) {
        if (key != style.name) continue;
        ImGui::PushStyleColor(style.background, style.backgroundColour);
        ImGui::PushStyleColor(ImGuiCol_Border, kFrameColour);
        colours_ = 2;
        ImGui::PushStyleVar(style.frameWidth, 1.0f);
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, style.padding);
        sizes_ = 2;
        return;
    }
}

DebugGuiStyle::~DebugGuiStyle() {
    ImGui::PopStyleVar(sizes_);
    ImGui::PopStyleColor(colours_);
}

}  // namespace mavo
