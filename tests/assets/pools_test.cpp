// The object pools: limits, keys, what letting go does, and pooled template copies.

#include "assets/asset_container.h"
#include "assets/general_object_pool.h"
#include "assets/object_pool_by_key.h"
#include "assets/object_pool_util.h"
#include "assets/prefab_pool_util.h"
#include "assets_fixture.h"
#include "platform/content/prefab.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"

namespace mavo::testing {
namespace {

// A poolable object that records what the pools do to it: the key they assign, and how many times
// they release it through Dispose.
class Item final : public Object, public ICacheObject<std::string>, public IDisposable {
public:
    std::string key;
    int disposed = 0;
    std::string GetCacheKey() const override { return key; }
    void SetCacheKey(std::string k) override { key = std::move(k); }
    void Dispose() override { ++disposed; }
};

// A bare component, used to see what happens to the scene object that carries it when the pool
// lets the component go.
class Marker final : public Behaviour {};

class PoolsTest : public AssetsTest {};

TEST_F(PoolsTest, PlainPoolsKeepTheirLimitsAndOrder) {
    ObjectPoolUtil<Ref<Item>> pool;
    // With a limit of 2, a and b are accepted and c is refused. The object returned first is
    // handed out first, so a comes back and b is the one left for Clear to dispose.
    pool.maxCacheCount = 2;
    Ref<Item> a = Make<Item>(), b = Make<Item>(), c = Make<Item>();
    EXPECT_TRUE(pool.RecoverObject(a));
    EXPECT_TRUE(pool.RecoverObject(b));
    EXPECT_FALSE(pool.RecoverObject(c));
    EXPECT_EQ(pool.CreateObject(), a);
    pool.Clear();
    EXPECT_EQ(b->disposed, 1);  // its own release operation
    // The pool is empty after Clear, so it has to make an object itself; further down,
    // fnCreateItem takes over that job.
    EXPECT_TRUE(pool.CreateObject());  // made with its constructor
    int made = 0;
    pool.fnCreateItem = [&] {
        ++made;
        return Make<Item>();
    };
    pool.CreateObject();
    EXPECT_EQ(made, 1);

    ObjectPoolByKey<Ref<Item>> keyed;
    // A keyed list accepts an object while it holds no more than the limit. Items 0, 1 and 2 meet
    // lists of 0, 1 and 2 entries and go in; item 3 meets 3 entries and is refused. Returning item
    // 0 again does not add a second entry.
    keyed.maxCacheCount = 2;
    std::vector<Ref<Item>> items;
    for (int i = 0; i < 4; ++i) items.push_back(keyed.CreateObject("fx"));
    EXPECT_EQ(items[0]->key, "fx");
    EXPECT_TRUE(keyed.RecoverObject(items[0]));
    EXPECT_TRUE(keyed.RecoverObject(items[0]));  // already listed: once, still true
    EXPECT_TRUE(keyed.RecoverObject(items[1]));
    EXPECT_TRUE(keyed.RecoverObject(items[2]));
    EXPECT_FALSE(keyed.RecoverObject(items[3]));  // a list reaches the limit plus one
    EXPECT_FALSE(keyed.RecoverObject(nullptr));
    EXPECT_EQ(keyed.dicCache.at("fx").size(), 3u);
    // Null entries are skipped; an empty list makes a new item with the key set.
    keyed.dicCache["other"] = {nullptr, nullptr};
    Ref<Item> fresh = keyed.CreateObject("other");
    EXPECT_EQ(fresh->key, "other");
    // The search for a usable object removed both null entries on its way.
    EXPECT_TRUE(keyed.dicCache.at("other").empty());
    std::vector<Item*> cleared;
    // The callback is told of each pooled object in the order of return. Item 3 was refused, so it
    // is not among them.
    keyed.fnClearTitem = [&](Ref<Item> item) { cleared.push_back(item.Get()); };
    keyed.ClearPool();
    EXPECT_EQ(cleared, (std::vector<Item*>{items[0].Get(), items[1].Get(), items[2].Get()}));
    EXPECT_EQ(keyed.Count(), 0);
}

// Objects are pooled under their run-time type: the marker is handed over as a plain Object and is
// later found under Marker. ClearAllPool just forgets what it holds, whereas ClearPool for a type
// destroys the component's scene object or calls Dispose.
TEST_F(PoolsTest, TheGeneralPoolDestroysOnlyWhenClearedByType) {
    Ref<SceneObject> holder = SceneObject::Create("holder");
    Marker& marker = holder->AddComponent<Marker>();
    GeneralObjectPool::RecoverObject(Ref<Object>(&marker));
    Ref<Item> item = Make<Item>();
    GeneralObjectPool::RecoverObject(item);
    EXPECT_EQ(GeneralObjectPool::CreateObject<Item>(), item);
    EXPECT_TRUE(GeneralObjectPool::CreateObject<Item>());
    GeneralObjectPool::RecoverObject(item);
    GeneralObjectPool::ClearAllPool();
    // Destruction takes effect with the frame, so one has to pass before the check can tell that
    // the holder was spared.
    Frames(1);
    EXPECT_FALSE(holder->IsDestroyed());
    EXPECT_EQ(item->disposed, 0);

    GeneralObjectPool::RecoverObject(Ref<Object>(&marker));
    GeneralObjectPool::RecoverObject(item);
    GeneralObjectPool::ClearPool(typeid(Marker));
    GeneralObjectPool::ClearPool(typeid(Item));
    Frames(1);
    EXPECT_TRUE(holder->IsDestroyed());
    EXPECT_EQ(item->disposed, 1);
    EXPECT_TRUE(GeneralObjectPool::GetCache(typeid(Item)).empty());
    // The pools are static and outlast the test, so they are emptied for whatever runs next.
    GeneralObjectPool::ClearAllPool();
}

TEST_F(PoolsTest, TemplateCopiesComeBackToTheirKey) {
    GameLoader& loader = PackedLoader();
    Heard heard;
    loader.Load("UI/Panels.bundle.mavo3d", heard.Complete());
    ASSERT_TRUE(PumpUntil([&] { return heard.finished; }));
    Ref<PrefabPoolUtil> pool = Make<PrefabPoolUtil>("pool");
    SceneObject* tips = pool->LoadGameObject("UI/Panels.bundle.mavo3d", "Tips");
    ASSERT_TRUE(tips);
    EXPECT_EQ(tips->name(), "Tips");
    // Returning a copy switches it off and hangs it under cacheRoot. The next request for the same
    // bundle and template gets this very object back, switched on again.
    pool->RecoverObj(tips);
    EXPECT_FALSE(tips->activeSelf());
    EXPECT_EQ(tips->transform().parent(), &pool->cacheRoot->transform());
    EXPECT_EQ(pool->LoadGameObject("UI/Panels.bundle.mavo3d", "Tips"), tips);
    EXPECT_TRUE(tips->activeSelf());

    // An object already inactive stays where it is, still handed out.
    tips->SetActive(false);
    pool->RecoverObj(tips);
    EXPECT_FALSE(tips->IsDestroyed());
    // RecoverObj takes an inactive object as one not to be pooled, so the copy remains in dicObj,
    // the record of what is handed out.
    EXPECT_TRUE(pool->dicObj.contains(tips));

    // The idle list of a key holds at most a hundred; the next copy is destroyed.
    std::vector<Handle<SceneObject>> copies;
    // All 101 copies are out at the same time, so each is a separate object. They are returned in
    // order, which makes the last one meet a full list and be destroyed.
    for (int i = 0; i < 101; ++i) copies.emplace_back(pool->LoadGameObject("UI/Panels.bundle.mavo3d", "Main"));
    for (const Handle<SceneObject>& copy : copies) pool->RecoverObj(copy.Get());
    Frames(1);
    // An idle list is found by the bundle name and the template name joined with an @ sign.
    EXPECT_EQ(pool->dicCache.at("UI/Panels.bundle.mavo3d@Main").size(), 100u);
    // A handle does not keep its object alive and turns false once the object is destroyed, unlike
    // the references used elsewhere in these tests.
    EXPECT_FALSE(copies.back());
    EXPECT_TRUE(copies.front());

    // Objects not from this pool are destroyed; a missing template is an error.
    Ref<SceneObject> stranger = SceneObject::Create("stranger");
    pool->RecoverObj(stranger.Get());
    Frames(1);
    EXPECT_TRUE(stranger->IsDestroyed());
    EXPECT_THROW(pool->LoadGameObject("UI/Panels.bundle.mavo3d", "Nothing"), ArgumentError);
    pool->Clear();
    Frames(1);
    EXPECT_FALSE(copies.front());
}

// Handed-out copies destroyed by other code free their memory after the frame, and the
// allocator soon places new objects at those addresses: every such stranger handed back to the
// pool is destroyed, never kept as an idle copy of the template.
TEST_F(PoolsTest, StrangersWhereDestroyedCopiesStoodAreNoClaimOnThePool) {
    // A pool that recognised its copies by address alone would accept a new object placed where a
    // destroyed copy had stood.
    GameLoader& loader = PackedLoader();
    Heard heard;
    loader.Load("UI/Panels.bundle.mavo3d", heard.Complete());
    ASSERT_TRUE(PumpUntil([&] { return heard.finished; }));
    Ref<PrefabPoolUtil> pool = Make<PrefabPoolUtil>("pool");
    for (int i = 0; i < 8; ++i) DestroyImmediate(pool->LoadGameObject("UI/Panels.bundle.mavo3d", "Tips"));
    Frames(1);
    std::vector<Ref<SceneObject>> strangers;
    // All the strangers are held at once, so each has its own address. With 200 of them against 8
    // freed copies, reuse of a freed address is likely.
    for (int i = 0; i < 200; ++i) strangers.push_back(SceneObject::Create("stranger"));
    for (const Ref<SceneObject>& stranger : strangers) pool->RecoverObj(stranger.Get());
    Frames(1);
    for (const Ref<SceneObject>& stranger : strangers) EXPECT_TRUE(stranger->IsDestroyed()) << "kept as an idle copy";
    // The index operator makes an empty list if the key has none, so a key without a list passes
    // here as well.
    EXPECT_TRUE(pool->dicCache["UI/Panels.bundle.mavo3d@Tips"].empty());
    EXPECT_EQ(pool->LoadGameObject("UI/Panels.bundle.mavo3d", "Tips")->name(), "Tips");
}

TEST_F(PoolsTest, AContainerKeepsTheLaterOfTwoTemplatesNamedAlike) {
    // The templates share a file name but carry different root names, so RootName tells which one
    // the container kept.
    Write(root / "src" / "UI" / "Twice.bundle.mavo3d" / "a" / "Same.prefab", PrefabText("first"));
    Write(root / "src" / "UI" / "Twice.bundle.mavo3d" / "b" / "Same.prefab", PrefabText("second"));
    ASSERT_EQ(Pack(root / "src", package), 0);
    GameLoader& loader = MakeLoader(package.string() + "/");
    int warnings = 0;
    Log::OnMessage().Add([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Warning && text.find("已经存在资源: Same") != std::string::npos) ++warnings;
    });
    Heard heard;
    loader.Load("UI/Twice.bundle.mavo3d", heard.Complete(), {}, {}, heard.Error());
    ASSERT_TRUE(PumpUntil([&] { return heard.finished; }));
    // The handler refers to the local counter, so it is removed before the test ends.
    Log::OnMessage().Clear();
    auto* container = loader.GetData_Obj<AssetContainer>("UI/Twice.bundle.mavo3d");
    ASSERT_TRUE(container);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(container->LoadAsset("Same")->RootName(), "second");
}

}  // namespace
}  // namespace mavo::testing
