// Broken content is an error that names what is wrong, never a crash.

#include "content_fixture.h"
#include "platform/content/asset_bundle.h"
#include "platform/content/bundle_format.h"
#include "platform/content/prefab.h"
#include "platform/content/text_asset.h"
#include "platform/content/zip_archive.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/tasks.h"

namespace mavo::testing {
namespace {

// Breaks bundles and templates on purpose, nearly all of them built in memory, and checks that
// each fault comes back as a ContentError whose text leads to the culprit. BundleOf zips name and
// text pairs and wraps the archive, and PrefabWith supplies a template with one slot for the
// faulty fields. Faults surface at three stages: opening the bundle, loading the asset, or
// instantiating the template. Tests that read templates call RegisterTestTypes first, because the
// templates name Test.Mover. The last test covers intact bundles that were scrambled and must
// still open.
Bytes BundleOf(std::initializer_list<std::pair<const char*, std::string_view>> files) {
    ZipWriter zip;
    for (const auto& [name, text] : files) zip.Add(name, text);
    return bundle_format::Compose(zip.Finish());
}

// The argument is spliced in as raw JSON, so it must be a complete value such as {"speed": 1}. The
// sibling "Other" has no components, which makes it a node that exists but cannot satisfy a
// reference to a component.
std::string PrefabWith(const std::string& fields) {
    return R"({"name": "Root", "children": [{"name": "Child", "components": [{"type": "Test.Mover", "fields": )" + fields +
           R"(}]}, {"name": "Other"}]})";
}

TEST(BadContent, AFieldErrorNamesTheFileTheNodeAndTheField) {
    RegisterTestTypes();
    struct Case {
        std::string fields;
        std::string field;
        std::string problem;
    };
    // Each row breaks one field in one way. For a list the field name carries the index of the bad
    // element: in [[1, 2, 3], 4] element 0 is a good vector, so the error must say route[1].
    const Case cases[] = {
        {R"({"speed": "fast"})", "speed", "expected a number"},
        {R"({"count": 1.5})", "count", "whole number"},
        {R"({"offset": [1, 2, 3, 4]})", "offset", "members"},
        {R"({"offset": {"w": 1}})", "offset", "no member \"w\""},
        {R"({"target": {"node": "Nowhere"}})", "target", "not found"},
        {R"({"icon": {"asset": "missing.png"}})", "icon", "missing.png"},
        {R"({"colour": 1})", "colour", "no such field"},
        {R"({"icon": {"asset": "notes.txt"}})", "icon", "TextAsset \"notes\" is not of type Engine.ImageData"},
        {R"({"gait": "Fly"})", "gait", "\"Fly\" is not a value of Test.Gait"},
        {R"({"gait": true})", "gait", "expected an enumeration name or number"},
        {R"({"route": {"x": 1}})", "route", "expected a list"},
        {R"({"route": [[1, 2, 3], 4]})", "route[1]", "expected Vector3 as a list or an object"},
        {R"({"route": [{"w": 1}]})", "route[0]", "no member \"w\""},
    };
    for (const auto& c : cases) {
        // notes.txt is packed so that one icon row finds a real asset of the wrong type, while
        // missing.png finds nothing. The template lies in ui/ but is loaded as "bad", so the
        // message has to supply the full path itself.
        auto bundle = AssetBundle::LoadFromMemory(BundleOf({{"ui/bad.prefab", PrefabWith(c.fields)}, {"notes.txt", "x"}}), "ui.mavo3d");
        try {
            bundle->LoadAsset("bad");
            // ADD_FAILURE records the failure and goes on, so one accepted row does not hide the
            // rows after it.
            ADD_FAILURE() << c.fields << " was accepted";
        } catch (const ContentError& e) {
            std::string message = e.what();
            // The parts are searched for one by one, which leaves the wording between them free.
            // The field part has no closing quote, so a longer path that starts with the same name
            // also matches.
            for (const std::string& part : {std::string("ui.mavo3d: ui/bad.prefab"), std::string("node \"Child\""),
                                            "field \"" + c.field, c.problem}) {
                EXPECT_NE(message.find(part), std::string::npos) << message << " lacks " << part;
            }
        }
        bundle->Unload(true);
    }
}

TEST(BadContent, AReferenceTheInstanceCannotMeetIsNamedWhenInstantiating) {
    RegisterTestTypes();
    auto bundle = AssetBundle::LoadFromMemory(
        BundleOf({{"bad.prefab", PrefabWith(R"({"other": {"node": "Other", "component": "Test.Mover"}})")}}), "b");
    // Loading succeeds, since the node "Other" exists; only building an instance shows that it has
    // no Test.Mover.
    auto prefab = bundle->LoadAsset<Prefab>("bad");
    ASSERT_TRUE(prefab);
    try {
        prefab->Instantiate();
        ADD_FAILURE() << "a node without the component was accepted";
    } catch (const ContentError& e) {
        // The whole chain is matched as one string here, so the order from bundle through file,
        // node, component and field to the problem is fixed too.
        EXPECT_NE(std::string(e.what()).find("b: bad.prefab: node \"Child\": component \"Test.Mover\": field \"other\": node \"Other\" has no Test.Mover"),
                  std::string::npos)
            << e.what();
    }
    // The half-built instance was taken down again.
    EXPECT_EQ(SceneObject::Find("Root"), nullptr);
}

TEST(BadContent, BadTemplateStructureIsNamed) {
    RegisterTestTypes();
    std::string deep;
    // The 300 nested nodes are closed again by the next loop, so the text is valid JSON and the
    // depth limit has to refuse it, not the parser.
    for (int i = 0; i < 300; ++i) deep += R"({"name": "n", "children": [)";
    for (int i = 0; i < 300; ++i) deep += "]}";
    // The misspelled keys "componets" and "feilds" are the faults under test; correcting them
    // would make those rows load.
    const std::pair<std::string, const char*> cases[] = {
        {deep, "deeper than"},
        {"{ not json", "not valid JSON"},
        {R"({"name": "Root", "components": [{"type": "Nope.Missing"}]})", "unknown component type \"Nope.Missing\""},
        {R"({"name": "Root", "layer": "NoSuchLayer"})", "unknown layer"},
        {R"({"name": "Root", "position": [1, 2]})", "\"position\""},
        {R"({"name": "Root", "children": [{"id": 1}, {"id": 1}]})", "id 1 is used twice"},
        {R"({"name": "Root", "componets": []})", "node \"Root\": unknown key \"componets\""},
        {R"({"name": "Root", "components": [{"type": "Test.Mover", "feilds": {}}]})", "unknown key \"feilds\""},
    };
    for (const auto& [text, problem] : cases) {
        // BundleOf receives views, not copies, so the text must live until the call returns.
        auto bundle = AssetBundle::LoadFromMemory(BundleOf({{"bad.prefab", std::string_view(text)}}), "b");
        try {
            bundle->LoadAsset("bad");
            // The nested case is 300 × 27 + 300 × 2 = 8700 characters long, hence the cut to 80.
            ADD_FAILURE() << text.substr(0, 80) << " was accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("b: bad.prefab"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(problem), std::string::npos) << e.what();
        }
        bundle->Unload(true);
    }
}

TEST(BadContent, ATemplateThatRefersToItselfIsAnError) {
    RegisterTestTypes();
    auto bundle = AssetBundle::LoadFromMemory(
        BundleOf({{"loop.prefab", PrefabWith(R"({"icon": {"asset": "loop.prefab"}})")}}), "b");
    // Only the exception type is checked. What matters is that loading ends in an error instead of
    // recursing without end.
    EXPECT_THROW(bundle->LoadAsset("loop"), ContentError);
}

TEST(BadContent, TruncatedOrGarbledBundlesFailWithTheirName) {
    RegisterTestTypes();
    std::string big(5000, 'x');
    Bytes good = BundleOf({{"a.txt", "hello"}, {"big.txt", big}, {"p.prefab", PrefabWith(R"({"speed": 1})")}});
    std::vector<Bytes> broken;
    // The cuts run from an empty input to one missing just its last byte. No length may exceed the
    // size of the good bundle, since it is used as an iterator offset.
    for (size_t length : {size_t{0}, size_t{10}, size_t{31}, size_t{32}, size_t{60}, good.size() / 2, good.size() - 1}) {
        broken.emplace_back(good.begin(), good.begin() + static_cast<long>(length));
    }
    // Windows of 16 bytes start every 13 bytes, so neighbours overlap by 3 (32 to 47, then 45 to
    // 60) and no byte from 32 on is left out. XOR with a nonzero value changes every byte it
    // touches.
    for (size_t at = 32; at < good.size(); at += 13) {
        Bytes garbled = good;
        for (size_t i = at; i < std::min(at + 16, garbled.size()); ++i) garbled[i] ^= 0x5A;
        broken.push_back(std::move(garbled));
    }
    Bytes wrongVersion = good;
    wrongVersion[8] = 9;
    broken.push_back(wrongVersion);

    int refused = 0;
    for (const Bytes& bytes : broken) {
        try {
            auto bundle = AssetBundle::LoadFromMemory(bytes, "broken.mavo3d");
            // Damage that the archive's directory does not show surfaces when an asset is read.
            bundle->LoadAllAssets();
            bundle->Unload(true);
        } catch (const ContentError& e) {
            ++refused;
            EXPECT_NE(std::string(e.what()).find("broken.mavo3d"), std::string::npos) << e.what();
        }
    }
    // Seven cuts and one wrong version make eight. A garbled copy may still load, so the total is
    // only a lower bound.
    EXPECT_GE(refused, 8);

    // Index 4 is the 60-byte cut. In the background the same kind of failure ends up in the
    // request's error text, with no exception to catch.
    auto request = AssetBundle::LoadFromMemoryAsync(broken[4], "broken.mavo3d");
    tasks::WaitForBackground();
    tasks::DrainMainThread();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->assetBundle, nullptr);
    EXPECT_NE(request->Error().find("broken.mavo3d"), std::string::npos);
}

TEST(BadContent, ScrambledBundlesOpenAndShortFilesAreLeftAlone) {
    // Text that does not compress, so that the bundle is long enough to be scrambled.
    std::string big;
    // A fixed start value gives the same text on every run, beginning "aq". The letters come from
    // the upper half of x because the low bits of such a generator repeat quickly. Unsigned
    // overflow wraps, which the sequence relies on.
    for (uint32_t x = 1; big.size() < 4000; x = x * 1103515245u + 12345u) big.push_back(static_cast<char>('a' + (x >> 16) % 26));
    Bytes plain = BundleOf({{"big.txt", big}});
    ASSERT_GE(plain.size(), 2048u);
    Bytes scrambled = plain;
    uint32_t seed = 7;
    // Scramble works in place and draws its numbers from the callback. Here 24 bits are divided by
    // 2^24, so the results stay at or above 0 and below 1.
    bundle_format::Scramble(scrambled, [&] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / 16777216.0;
    });
    EXPECT_TRUE(bundle_format::HasMarker(scrambled));
    EXPECT_NE(scrambled, plain);
    auto bundle = AssetBundle::LoadFromMemory(scrambled, "s");
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("big")->text(), big);
    Bytes restored = scrambled;
    bundle_format::Unscramble(restored);
    EXPECT_EQ(restored, plain);

    // At 2047 bytes this is one short of the 2048 asserted above, so it must come back unchanged.
    Bytes small(2047, 3);
    Bytes copy = small;
    bundle_format::Scramble(copy, [] { return 0.5; });
    EXPECT_EQ(copy, small);
}

}  // namespace
}  // namespace mavo::testing
