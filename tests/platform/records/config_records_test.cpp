// The configuration records as the host reads them.
#include <gtest/gtest.h>

#include "config/records/config_schemas.h"
#include "fixtures.h"

namespace mavo::test {
namespace {

// The rows are given as raw bytes so that the body can hold a tag the schema lacks and leave out a
// required member; decoding has to accept both.
TEST(ConfigRecords, ModuleTableKeepsTagFiveAndNeverInsistsOnRequiredMembers) {
    const RecordType& table = ConfigSchemas().Get("ConfigData.DBModuleInfo");
    EXPECT_EQ(ConfigSchemas().Find("ConfigData.DB_ModuleInfo"), nullptr);
    // Two rows: the first with an unknown tag-5 member, the second without its required
    // isLuaCode.
    Ref<Record> modules = Record::Decode(table, Hex("0A 0C 0A 02 4C 6F 2A 01 78 40 01 3A 01 75  0A 03 0A 01 62"));
    const RecordList& rows = modules->GetList("list");
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows.At(0).GetText("moduleName"), "Lo");
    EXPECT_TRUE(rows.At(0).GetBool("isLuaCode"));
    EXPECT_EQ(rows.At(0).GetList("urlsList").Text(0), "u");
    EXPECT_EQ(rows.At(0).UnknownFields(), Hex("2A 01 78"));
    // Known fields are written in tag order, so tag 7 (3A) now precedes tag 8 (40) although it
    // arrived later; the unknown tag 5 (2A) goes last despite its lower number.
    EXPECT_EQ(ToHex(rows.At(0).Encode()), ToHex(Hex("0A 02 4C 6F 3A 01 75 40 01 2A 01 78")));
    EXPECT_FALSE(rows.At(1).GetBool("isLuaCode"));
    EXPECT_EQ(rows.At(1).GetText("className"), "");
}

TEST(ConfigRecords, VersionListAndSceneRows) {
    Ref<Record> version = ConfigSchemas().Get("ConfigData.DB_VersionInfo").New();
    version->SetText("versionId", "12");
    // This refers to the row inside the list, so fields set through it afterwards are still
    // encoded with the version.
    Record& file = version->GetList("dataList").AddRecord();
    file.SetText("name", "ui/a.mavo3d");
    file.SetInt("size", 5000000000);  // beyond 32 bits
    Ref<Record> back = Record::Decode(version->Type(), version->Encode());
    EXPECT_EQ(back->GetText("versionId"), "12");
    // Cut to 32 bits, the size would come back as 705032704.
    EXPECT_EQ(back->GetList("dataList").At(0).GetInt("size"), 5000000000);

    Ref<Record> scene = Record::Decode(ConfigSchemas().Get("ConfigData.GameSceneInfo"), std::string_view());
    EXPECT_EQ(scene->GetInt("layer"), 0);
    // An empty body leaves this text null, which is distinct from empty text.
    EXPECT_TRUE(scene->Get("mainModule").IsNull());
    EXPECT_EQ(scene->GetNumber("enterTime"), 0.0);
    for (const char* type : {"ConfigData.DB_BoneVisibleTable", "ConfigData.DB_BulletInfo", "ConfigData.DB_ClientParams",
                             "ConfigData.DB_DamageTips", "ConfigData.DB_EffectInfo", "ConfigData.DB_herotemplate",
                             "ConfigData.DB_MapConfig", "ConfigData.DB_GameSceneInfo"}) {
        // Find gives nullptr for an unknown name where Get would throw, so the loop goes on and
        // names each missing type.
        EXPECT_NE(ConfigSchemas().Find(type), nullptr) << type;
    }
    EXPECT_NE(ConfigSchemas().Get("ConfigData.DamageTips").FindField("alphaDealyTime"), nullptr);
}

}  // namespace
}  // namespace mavo::test
