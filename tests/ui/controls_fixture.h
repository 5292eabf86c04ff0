#pragma once
// A booted host for the controls: the widget game, plus Lua helpers that build small view
// templates (a sized sprite with a component) the way view templates would carry them.

#include "platform/toolkit/ui_camera.h"
#include "widget_game.h"

namespace mavo::testing {

inline constexpr const char* kControlsLua = R"lua(
    -- Templates live under an inactive holder, so they never show while their copies do.
    templates = Engine.SceneObject("Templates")
    templates:SetActive(false)
    function Child(parent, name, x, y)
        local o = Engine.SceneObject(name)
        if parent then o.transform:SetParent(parent.transform, false) end
        o.transform.localPosition = Engine.Vector3(x or 0, y or 0, 0)
        return o
    end
    function Box(parent, name, w, h, x, y)
        local o = Child(parent, name, x, y)
        local s = o:AddComponent(TypeOf(UISprite))
        s:SetDimensions(w, h)
        return o, s
    end
    -- A text input with its label, and a chat entry driving one: `field` and `chat`.
    function Field(name)
        local o = Child(nil, name)
        local field = o:AddComponent(TypeOf(UIInput))
        field.label = Child(o, "Label"):AddComponent(TypeOf(UILabel))
        return field
    end
    function ChatInput()
        field = Field("Chat")
        chat = field.sceneObject:AddComponent(TypeOf(RichInput))
        chat.labInput = field
    end
    function Template(name, w, h, component)
        local o = Box(templates, name, w, h)
        o:AddComponent(TypeOf(UIBoxCollider))
        return o, o:AddComponent(TypeOf(component))
    end
)lua";

class ControlsGame : public WidgetGame {
protected:
    void SetUp() override {
        WidgetGame::SetUp();
        Run(kControlsLua);
    }
    double Number(const std::string& expression) { return std::stod(Text(expression)); }
    /// Sends a pointer event to a named object as the input camera does.
    static void Notify(const char* objectName, const char* event, const Value& arg = Value()) {
        SceneObject* object = SceneObject::Find(objectName);
        ASSERT_TRUE(object) << objectName;
        UICamera::Notify(object, event, arg);
    }
};

}  // namespace mavo::testing
