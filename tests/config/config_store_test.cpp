// The configuration archive as the packer makes it, read into tables by name and id.

#include <random>

#include "config/config_info.h"
#include "config/config_manager.h"
#include "config/records/config_schemas.h"
#include "config/update_tools.h"
#include "config_fixture.h"
#include "platform/content/asset.h"
#include "platform/content/zip_archive.h"
#include "platform/records/record.h"

namespace mavo::test {

namespace {

// Every table the set-up caches, with the rows the tests look at.
const std::map<std::string, std::string> kTables{
    {"Conf/module.textproto", "list { moduleName: \"Login\" isLuaCode: true }\n"},
    {"Conf/EffectInfo.textproto", "dataList { id: 7 imgId: \"first\" }\ndataList { id: 8 }\ndataList { id: 7 imgId: \"later\" }\n"},
    {"Conf/herotemplate.textproto", "dataList { id: 1 name: \"hero\" avatarYs: 1.5 }\n"},
    {"Conf/BulletInfo.textproto", "dataList { id: 3 lifeTime: 2 }\n"},
    {"Conf/BoneVisibleTable.textproto", "dataList { id: 4 boneNames1: \"Bip01\" }\n"},
    {"Conf/DamageTips.textproto", "dataList { id: 5 alphaDealyTime: 0.25 }\n"},
    {"Conf/ClientParams.textproto", "dataList { id: 1000001 value: \"0.5\" }\n"},
    {"Conf/Extra.textproto", "# proto-message: ConfigData.DB_ClientParams\ndataList { id: 1 }\n"},
};

// Plays the loader's part: the store fetches the archive through one hook and gives it up through
// the other.
class ConfigStoreTest : public ConfigTest {
protected:
    // The fixture keeps the bytes because the hook hands out a pointer to them; they must stay in
    // place while the store may read.
    void UseArchive(Bytes bytes) {
        archive = std::move(bytes);
        ConfigManagerLinks::loadedData = [this](std::string_view item) -> const Bytes* {
            // Once released, the archive is reported as absent, so another set-up in the same test
            // needs the flag put back to false.
            return item == "Conf/data.txt" && !released ? &archive : nullptr;
        };
        // The flag holds the result of the latest call, so disposing of a different item
        // afterwards would turn it false again.
        ConfigManagerLinks::disposeData = [this](std::string_view item) { released = item == "Conf/data.txt"; };
    }
    void UsePackedTables(const std::map<std::string, std::string>& tables = kTables) {
        fs::path out = Pack(ScratchFolder("tables"), tables);
        UseArchive(*files::Read(out / "Conf" / "data.txt"));
    }

    Bytes archive;
    bool released = false;
};

// Records when its LoadData runs and how many raw bytes it could read at that moment. The test
// only makes the object and keeps it; ReadyConfig finds it from there.
class CountingReader final : public ConfigInfo {
public:
    explicit CountingReader(std::vector<std::string>* order) : order_(order) {}
    void LoadData() override {
        order_->push_back("reader");
        // A reader reads its raw table through the store.
        rawSize = LoadRawBytes("Extra").size();
    }
    // Stays zero until LoadData has run and found bytes, so a positive value proves both.
    size_t rawSize = 0;

private:
    // Not owned; the vector has to outlive the reader.
    std::vector<std::string>* order_;
};

}  // namespace

TEST_F(ConfigStoreTest, ReadyConfigCachesEveryTableByIdAndReleasesTheArchive) {
    UsePackedTables();
    // Asking before the set-up gives null and does not throw.
    EXPECT_EQ(ConfigManager::GetConfigData_ItemById("ConfigData.ClientParams", 1000001), nullptr);

    ConfigManager::ReadyConfig();

    EXPECT_TRUE(released);
    // One entry for each packed source file.
    EXPECT_EQ(ConfigManager::datas.size(), kTables.size());
    Record* params = ConfigManager::GetConfigData_ItemById("ConfigData.ClientParams", 1000001);
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->GetText("value"), "0.5");
    // An id without a row gives null, although the table itself is loaded.
    EXPECT_EQ(ConfigManager::GetConfigData_ItemById("ConfigData.ClientParams", 1000002), nullptr);
    // Equal ids: the later row wins.
    EXPECT_EQ(ConfigManager::GetConfigData_ItemById("ConfigData.EffectInfo", 7)->GetText("imgId"), "later");
    // The three rows have ids 7, 8 and 7, so two entries remain.
    EXPECT_EQ(ConfigManager::GetConfigData_Dic("ConfigData.EffectInfo")->Count(), 2);
    EXPECT_FLOAT_EQ(ConfigManager::GetConfigData_ItemById("ConfigData.DamageTips", 5)->GetNumber("alphaDealyTime"), 0.25);
    // The member is written once in the source text but is read as a list, so its value is element
    // 0.
    EXPECT_EQ(ConfigManager::GetConfigData_ItemById("ConfigData.BoneVisibleTable", 4)->GetList("boneNames1").Text(0), "Bip01");
    EXPECT_TRUE(ConfigManager::IsConfigLoad("ConfigData.herotemplate"));
    EXPECT_TRUE(ConfigManager::IsConfigLoad("ConfigData.BulletInfo"));

    // The fight code adds rows of its own; a user may drop a table.
    ConfigManager::GetConfigData_Dic("ConfigData.BulletInfo")->Set(99, ConfigSchemas().Get("ConfigData.BulletInfo").New());
    EXPECT_NE(ConfigManager::GetConfigData_ItemById("ConfigData.BulletInfo", 99), nullptr);
    // After this the table counts as not loaded, and a lookup in it gives null just as before the
    // set-up.
    ConfigManager::ClearConfig("ConfigData.BoneVisibleTable");
    EXPECT_FALSE(ConfigManager::IsConfigLoad("ConfigData.BoneVisibleTable"));
    EXPECT_EQ(ConfigManager::GetConfigData_ItemById("ConfigData.BoneVisibleTable", 4), nullptr);

    // The module table's member is `list`, read whole.
    Ref<Record> modules = ConfigManager::ReadTable("module");
    // The loader hook already answers null here, so these rows come from what the store kept after
    // the archive was released.
    EXPECT_EQ(modules->GetList("list").At(0).GetText("moduleName"), "Login");
    EXPECT_TRUE(modules->GetList("list").At(0).GetBool("isLuaCode"));
    // No table of this name was packed, and ReadTable answers with an empty reference instead of
    // an exception.
    EXPECT_FALSE(ConfigManager::ReadTable("SceneData"));
}

TEST_F(ConfigStoreTest, ReadyStepsRunInTheirPhasesAroundTheTablesAndTheReaders) {
    UsePackedTables();
    std::vector<std::string> order;
    // Evaluated when a step runs, not when it is added, so the suffix shows whether the tables
    // were cached at that point.
    auto cached = [] { return ConfigManager::IsConfigLoad("ConfigData.EffectInfo") ? "+tables" : "-tables"; };
    // Added first but expected near the end: the phase decides the place, and the order of adding
    // counts only within a phase.
    ConfigManager::AddReadyStep("chat", ReadyPhase::AfterConfig, [&] { order.push_back(std::string("chat") + cached()); });
    ConfigManager::AddReadyStep("modules", ReadyPhase::BeforeTables, [&] { order.push_back(std::string("modules") + cached()); });
    ConfigManager::AddReadyStep("scenes", ReadyPhase::BeforeTables, [&] { order.push_back("scenes"); });
    ConfigManager::AddReadyStep("bones", ReadyPhase::AfterTables, [&] { order.push_back(std::string("bones") + cached()); });
    // A step added again under its name is replaced where it stood.
    ConfigManager::AddReadyStep("scenes", ReadyPhase::BeforeTables, [&] { order.push_back("scenes2"); });
    auto reader = Make<CountingReader>(&order);

    ConfigManager::ReadyConfig();

    // The two BeforeTables steps see no tables, the later phases do, and the reader comes after
    // the AfterConfig step. The replaced "scenes" step ran once, with its new body.
    EXPECT_EQ(order, (std::vector<std::string>{"modules-tables", "scenes2", "bones+tables", "chat+tables", "reader"}));
    EXPECT_GT(reader->rawSize, 0u);
}

TEST_F(ConfigStoreTest, MissingTablesAndArchivesAreNamed) {
    // Before the set-up nothing is there.
    try {
        // A try block is used instead of EXPECT_THROW because the message matters too; reaching
        // the next line means that nothing was thrown.
        ConfigManager::GetConfigByte("EffectInfo");
        ADD_FAILURE() << "no error";
    } catch (const ConfigError& e) {
        EXPECT_STREQ(e.what(), "db error EffectInfo");
    }
    EXPECT_THROW(ConfigManager::ReadyConfig(), ConfigError);  // the loader holds no archive

    // A required table missing from the archive stops the set-up with its name.
    auto tables = kTables;
    // Works on a copy, so the shared table map stays complete for the other tests.
    tables.erase("Conf/DamageTips.textproto");
    UsePackedTables(tables);
    try {
        ConfigManager::ReadyConfig();
        ADD_FAILURE() << "no error";
    } catch (const ConfigError& e) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The outer error puts its own line before the inner one, and more text may follow.
        EXPECT_EQ(std::string(e.what()).rfind("DB error DamageTips\ndb error DamageTips", 0), 0u) << e.what();
    }
    // A member the rows do not have.
    try {
        ConfigManager::ReadDBDataDicById_Object("EffectInfo", "skillId", "ConfigData.DB_EffectInfo");
        ADD_FAILURE() << "no error";
    } catch (const ConfigError& e) {
        // Only the first line is fixed here: the table's name and the line break after it.
        EXPECT_EQ(std::string(e.what()).rfind("DB error EffectInfo\n", 0), 0u) << e.what();
    }
}

TEST_F(ConfigStoreTest, EntriesAreNamedByFileNameAndTheLaterWins) {
    ZipWriter zip;
    // Folder and extension are dropped from the key, so this entry and "tables/EffectInfo" share
    // the key "EffectInfo".
    zip.Add("EffectInfo.bytes", std::string_view("first"));
    zip.Add("tables/", Bytes{});
    zip.Add("tables/EffectInfo", std::string_view("second"));
    zip.Add("tables/more/ClientParams.xml", std::string_view("params"));
    auto tables = UpdateTools::UnPackConf(zip.Finish());
    // Four entries make three keys. The count is taken before the lookups below because operator[]
    // on a map inserts a key that is absent.
    EXPECT_EQ(tables.size(), 3u);
    EXPECT_EQ(std::string(tables["EffectInfo"].begin(), tables["EffectInfo"].end()), "second");
    EXPECT_EQ(std::string(tables["ClientParams"].begin(), tables["ClientParams"].end()), "params");
    EXPECT_TRUE(tables.contains(""));  // the folder entry
}

TEST_F(ConfigStoreTest, UnZipFileRefusesNamesThatLeaveTheFolder) {
    fs::path root = ScratchFolder("unzip");
    ZipWriter zip;
    zip.Add("a/b.txt", std::string_view("inside"));
    zip.Add("../escaped.txt", std::string_view("outside"));
    // This name starts inside the folder: "a/.." cancels out, and the second ".." then climbs
    // above it.
    zip.Add("a/../../escaped2.txt", std::string_view("outside"));
    // The result counts the one file written. The target is a subfolder of root, so a file that
    // climbed out by one level would land in root, where the checks below look.
    EXPECT_EQ(UpdateTools::UnZipFile(zip.Finish(), root / "out"), 1);
    EXPECT_EQ(files::ReadText(root / "out" / "a" / "b.txt").value_or(""), "inside");
    EXPECT_FALSE(fs::exists(root / "escaped.txt"));
    EXPECT_FALSE(fs::exists(root / "escaped2.txt"));
    EXPECT_EQ(LogsWith(LogLevel::Error, "refused"), 2);
}

TEST_F(ConfigStoreTest, DamagedArchivesGiveErrorsOnly) {
    UsePackedTables();
    Bytes original = archive;
    // A fixed seed gives the same damage on each run, so a failing round can be repeated.
    std::mt19937 random(20261228);
    for (int round = 0; round < 200; ++round) {
        Bytes damaged = original;
        int flips = 1 + static_cast<int>(random() % 8);
        // The mask lies between 1 and 255 and is never zero, so each step really changes its byte.
        // Between 1 and 8 steps are made per round, and two of them may hit the same byte.
        for (int i = 0; i < flips; ++i) damaged[random() % damaged.size()] ^= static_cast<uint8_t>(1 + random() % 255);
        // Every tenth round also cuts the archive to a length between 0 and one byte less than its
        // size.
        if (round % 10 == 0) damaged.resize(random() % damaged.size());
        ConfigManager::Reset();
        // A round that got as far as releasing the archive leaves the flag set; without this the
        // next round would only test an absent archive.
        released = false;
        UseArchive(damaged);
        try {
            // A round may also succeed, since damage need not be noticed. An exception of a type
            // not caught below ends the test as a failure.
            ConfigManager::ReadyConfig();
        } catch (const ConfigError&) {
        } catch (const ContentError&) {
        } catch (const RecordFormatError&) {
        }
    }
}

TEST_F(ConfigStoreTest, VectorTextsAndFieldReads) {
    struct Case {
        const char* text;
        Vector3 expected;
    };
    // Blanks around a number are accepted and parts after the third are ignored, so "4, 5 ,6,7"
    // gives 4, 5, 6.
    for (const Case& c : {Case{"1,2.5,-3", {1, 2.5f, -3}}, Case{"", {}}, Case{"4, 5 ,6,7", {4, 5, 6}}}) {
        Vector3 v = ConfigInfo::ReadVector3ForStr(c.text);
        EXPECT_EQ(v.x, c.expected.x) << c.text;
        EXPECT_EQ(v.y, c.expected.y) << c.text;
        EXPECT_EQ(v.z, c.expected.z) << c.text;
    }
    // Too few parts and a part that is not a number are both errors, unlike the integer field read
    // below, which falls back to 0.
    EXPECT_THROW(ConfigInfo::ReadVector3ForStr("1,2"), ArgumentError);
    EXPECT_THROW(ConfigInfo::ReadVector3ForStr("1,x,3"), ArgumentError);

    // Returns the field's name as its raw text, so ReadIntField("42") parses "42"; the name
    // "missing" plays a field that is absent.
    class Fields final : public ConfigInfo {
    public:
        std::optional<std::string> ReadFieldValue(std::string_view name) override {
            if (name == "missing") return std::nullopt;
            return std::string(name);
        }
    };
    auto fields = Make<Fields>();
    EXPECT_TRUE(fields->ReadBoolField("1"));
    // The word "true" does not count as true, while "1" does.
    EXPECT_FALSE(fields->ReadBoolField("true"));
    EXPECT_EQ(fields->ReadIntField("42"), 42);
    // Text that is only partly a number gives 0, not the leading 4.
    EXPECT_EQ(fields->ReadIntField("4x"), 0);
    EXPECT_EQ(fields->ReadFloatField("1.5"), 1.5f);
    EXPECT_EQ(fields->ReadFloatField("missing"), 0.0f);
}

}  // namespace mavo::test
