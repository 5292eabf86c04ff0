-- The chat text services and a straight flight: a line of chat is filtered and its faces
-- turned into placeholders, then a fighter flies across the stage and reports its landing.
local demo = { title = "Chat text, the word filter and a straight flight" }

demo.results = {}

local function note(key, value)
    demo.results[key] = value
    print("[tools demo] " .. key .. ": " .. tostring(value))
end

function demo.Chat()
    local line = "[ff8000]well[-] d.a.r.n it [smile], rats! [icon]coin[/icon]"
    local filter = StringFilterLogic.ins
    note("contains", filter:containsFilterWords(line, true))
    note("masked", filter:replaceFilterWords(line, true))
    note("plain", ChatUtil.ReplaceAllRichTag(line))
    local faces = ChatUtil.FindFaceFromText(line, 20, 400)
    note("faces", faces and faces.faces.Count or 0)
    note("placeholders", faces and faces.newText or "")
    note("smileKey", ChatUtil.GetKeyFromName("Smile"))
    note("signature", StringFilterLogic.GenSignature("demo", { { "role", "7" }, { "chat", "hi" } }))
end

-- A straight flight of a fighter across the stage, in real seconds, no navigation mesh.
function demo.Flight()
    local stage = Engine.SceneObject("ToolsDemoStage")
    local pilot = Engine.SceneObject("ToolsDemoPilot")
    pilot.transform:SetParent(stage.transform, false)
    local fighter = pilot:AddComponent(DummyCharacter)
    fighter:FlyGotoPosition(Engine.Vector3(0, 0, 0), Engine.Vector3(6, 2, 0), function()
        note("landed", string.format("%.1f,%.1f,%.1f", pilot.transform.localPosition.x,
            pilot.transform.localPosition.y, pilot.transform.localPosition.z))
    end)
    note("flying", true)
    demo.pilot = pilot
end

function demo.Start()
    demo.Chat()
    demo.Flight()
end

return demo
