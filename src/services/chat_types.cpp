// The chat text services as the scripts see them: `ChatUtil` (statics; its face results and
// patterns nested under it), `StringFilterLogic` and the face record of the face table.

#include "services/chat_types.h"

#include "config/records/config_schemas.h"
#include "platform/records/record.h"
#include "platform/script/types.h"
#include "services/chat_util.h"
#include "services/word_filter_logic.h"

namespace mavo {

namespace {

// Gives the scripts the pattern class and the face results under names nested in "ChatUtil". The
// quoted names are what scripts use, so renaming a C++ member needs no change on their side as
// long as its string stays. The two result classes get a constructor and can be made by scripts;
// `ChatPattern` and `FaceWordsUtil` get none here, and scripts reach them through the static
// fields of "ChatUtil".
void RegisterFaceResults(Types& types) {
    types.Class<ChatPattern>("ChatUtil.Pattern")
        .Property("pattern", &ChatPattern::pattern)
        .Method("IsMatch", &ChatPattern::IsMatch)
        .Method("Replace", &ChatPattern::Replace);
    types.Class<FaceIndexInfo>("ChatUtil.FaceIndexInfo")
        .Constructor<>()
        .Field("faceInfo", &FaceIndexInfo::faceInfo)
        .Field("face_index", &FaceIndexInfo::face_index)
        .Field("face_text_index", &FaceIndexInfo::face_text_index)
        .Field("face_url", &FaceIndexInfo::face_url)
        .Field("face_spaceW", &FaceIndexInfo::face_spaceW)
        .Field("face_key", &FaceIndexInfo::face_key)
        .Field("isIcon", &FaceIndexInfo::isIcon);
    types.Class<FaceTextInfo>("ChatUtil.FaceTextInfo")
        .Constructor<>()
        .Field("faces", &FaceTextInfo::faces)
        .Field("needHeight", &FaceTextInfo::needHeight)
        .Field("oldText", &FaceTextInfo::oldText)
        .Field("newText", &FaceTextInfo::newText);
    // `GetFaceIndexInfo` has two overloads, so the cast is needed to name one; it picks the
    // version taking a `std::string`, which converts to UTF-16 itself.
    types.Class<FaceWordsUtil>("ChatUtil.FaceWordsUtil")
        .Method("RegFilterWords", &FaceWordsUtil::RegFilterWords)
        .Method("GetFaceIndexInfo", static_cast<Ref<FaceIndexInfo> (FaceWordsUtil::*)(const std::string&) const>(
                                        &FaceWordsUtil::GetFaceIndexInfo))
        .Method("IsFaceWords", &FaceWordsUtil::IsFaceWords);
}

// Gives the scripts the statics of `ChatUtil`. The fields are bound by address, so registration
// doesn't depend on `ChatUtil::instance` having run; `faceProto` and `faceWordsUtil` are null
// until then. The casts choose the UTF-8 overloads. The one of `GetRichTagIndexs` returns the
// shared `helpDic` itself, so a script that keeps the result sees it change with the next call;
// `GetRichTagIndexsToList` hands out fresh lists instead.
void RegisterChatUtil(Types& types) {
    types.Statics("ChatUtil")
        .StaticField("chatInfo", &ChatUtil::chatInfo)
        .StaticField("faceProto", &ChatUtil::faceProto)
        .StaticField("isInstance", &ChatUtil::isInstance)
        .StaticField("faceWordsUtil", &ChatUtil::faceWordsUtil)
        .StaticField("CHNAGE_ROL", &ChatUtil::CHNAGE_ROL)
        .StaticField("regN", &ChatUtil::regN)
        .StaticField("strColor", &ChatUtil::strColor)
        .StaticField("strEnd", &ChatUtil::strEnd)
        .StaticField("strSingle", &ChatUtil::strSingle)
        .StaticField("strSubp", &ChatUtil::strSubp)
        .StaticField("strUrl", &ChatUtil::strUrl)
        .StaticField("strUrlEnd", &ChatUtil::strUrlEnd)
        .StaticField("strUrlAll", &ChatUtil::strUrlAll)
        .StaticField("strEquip", &ChatUtil::strEquip)
        .StaticField("strFace", &ChatUtil::strFace)
        .StaticField("strIcon", &ChatUtil::strIcon)
        .StaticField("regColor", &ChatUtil::regColor)
        .StaticField("regEnd", &ChatUtil::regEnd)
        .StaticField("regSingle", &ChatUtil::regSingle)
        .StaticField("regSubp", &ChatUtil::regSubp)
        .StaticField("regUrl", &ChatUtil::regUrl)
        .StaticField("regUrlEnd", &ChatUtil::regUrlEnd)
        .StaticField("regUrlAll", &ChatUtil::regUrlAll)
        .StaticField("regEquip", &ChatUtil::regEquip)
        .StaticField("regFace", &ChatUtil::regFace)
        .StaticField("regIcon", &ChatUtil::regIcon)
        .StaticField("helpDic", &ChatUtil::helpDic)
        .Static("GetChatFaces", &ChatUtil::GetChatFaces)
        .Static("GetKeyFromName", &ChatUtil::GetKeyFromName)
        .Static("ReplaceAllRichTag", static_cast<std::string (*)(const std::string&)>(&ChatUtil::ReplaceAllRichTag))
        .Static("GetRichTagIndexs", static_cast<Ref<TagSpans> (*)(const std::string&)>(&ChatUtil::GetRichTagIndexs))
        .Static("GetRichTagIndexsToList", &ChatUtil::GetRichTagIndexsToList)
        .Static("FindFaceFromText", &ChatUtil::FindFaceFromText)
        .Static("CheckIsBigEmoji", &ChatUtil::CheckIsBigEmoji);
}

// Gives the scripts the word filter. `ins` is a static property computed by a function that
// returns the address of the one shared instance, so scripts work on the same filter as the C++
// code. The unary plus turns the lambda, which captures nothing, into a plain function pointer.
void RegisterWordFilter(Types& types) {
    types.Class<StringFilterLogic>("StringFilterLogic")
        .StaticProperty("ins", +[] { return &StringFilterLogic::ins(); })
        .Field("filterWords", &StringFilterLogic::filterWords)
        .Method("CreateFilterWords", &StringFilterLogic::CreateFilterWords, {Value(0)})
        .Method("containsFilterWords", &StringFilterLogic::containsFilterWords, {Value(false)})
        .Method("replaceFilterWords", &StringFilterLogic::replaceFilterWords, {Value(false)})
        .Method("insertFilterWords", &StringFilterLogic::insertFilterWords)
        .Static("GenSignature", &StringFilterLogic::GenSignature);
}

}  // namespace

// Registers the types in this file with `types`. The face record has no C++ class of its own, so
// its entry is made of statics: "Type" hands out the schema and "New" makes a record from it. Both
// look the schema up inside their lambdas, when a script uses them, and not while registering.
void RegisterChatTypes(Types& types) {
    RegisterFaceResults(types);
    RegisterChatUtil(types);
    RegisterWordFilter(types);
    // The face table's record: its five fields are read and written by name on the record.
    types.Statics("com.zark.proto.FaceInfoProto")
        .StaticProperty("Type", +[] { return ConfigSchemas().Share("com.zark.proto.FaceInfoProto"); })
        .Static("New", +[] { return ConfigSchemas().Get("com.zark.proto.FaceInfoProto").New(); });
}

}  // namespace mavo
