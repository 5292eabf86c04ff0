// Bound classes as scripts see them.

#include "script_fixture.h"

namespace mavo::test {
namespace {

TEST_F(ScriptTest, ConstructorsOverloadsDefaultsAndOutArguments) {
    // Overloads are picked by the number and type of arguments: one number, one string or two
    // numbers, and a boolean fits none of them. Default arguments fill in from the right, so
    // Load("p", 4) still loads async. Out arguments come back as extra results after the return
    // value: TryGet(7) gives true, 70 and k7. The parentheses around TryGet(-1) cut its results
    // down to the first.
    Run(R"lua(
        local B = Test.Badge
        expectEq("", B().label, "no-argument constructor")
        expectEq("gold", B("gold").label, "constructor by argument")
        expectEq("gold", B.New("gold").label, "New")
        local b = B()
        expectEq("int", b:Add(1))
        expectEq("string:x", b:Add("x"))
        expectEq("two:5", b:Add(2, 3))
        expectError("no overload takes (boolean)", function() b:Add(true) end)
        expectEq("p/0/async", b:Load("p"), "both defaults")
        expectEq("p/4/async", b:Load("p", 4), "one default")
        expectEq("p/4/sync", b:Load("p", 4, false), "no default")
        expectError("Badge.Load: takes 1 to 3 arguments, got 0", function() b:Load() end)
        local found, value, text = b:TryGet(7)
        expectEq(true, found); expectEq(70, value); expectEq("k7", text)
        expectEq(false, (b:TryGet(-1)))
        -- Not constructible: no public constructor was declared.
        expectError("attempt to call", function() Test.Factory() end)
    )lua");
}

TEST_F(ScriptTest, WrongArgumentsAreErrorsThatNameTheMember) {
    // Arguments are numbered after the object, so #1 is the first value inside the parentheses of
    // a colon call. A wrong object has messages of its own: a number in its place suggests a call
    // with a dot, while nil is reported as a nil Badge. Fields use the same wording as methods,
    // with the assigned value as argument #1. The error from Fail shows that a failure raised
    // inside a bound method also reaches Lua with the member's name in front.
    Run(R"lua(
        local b = Test.Badge()
        expectError("Badge.Load: bad argument #1 (string expected, got table)", function() b:Load({}) end)
        expectError("Badge.Load: bad argument #2 (number expected, got string)", function() b:Load("p", "x") end)
        expectError("Badge.Take: bad argument #1 (Widget expected, got Vec3)", function() b:Take(Test.Vec3()) end)
        expectError("Badge.Take: bad argument #1 (object is null)", function() b:Take(nil) end)
        expectError("Badge.numbers: bad argument #1 (List<int> expected, got Badge)", function() b.numbers = b end)
        expectError("call methods with ':'", function() b.SetCount(5) end)
        expectError("Badge.SetCount: the Badge is nil", function() b.SetCount(nil, 5) end)
        expectError("Badge has no member 'Missing'", function() return b.Missing end)
        expectError("Badge.readOnlyCount cannot be set", function() b.readOnlyCount = 1 end)
        expectError("Badge.count: bad argument #1 (number expected, got string)", function() b.count = "many" end)
        expectError("Badge.Fail: the badge refuses", function() b:Fail() end)
    )lua");
}

// Looks for crashes and vague messages, not for particular results: a call may succeed, but if it
// fails the error must be a string that contains the member's name.
TEST_F(ScriptTest, AnyJunkFromLuaIsAnErrorNamingTheMember) {
    // The loops run one past the end of junk, where the read gives nil, so nil is tried as well.
    // With 19 values that makes 20 * 20 = 400 pairs, each passed once after a real badge and once
    // with junk in the badge's place, or 800 calls for each method. The search for the name is a
    // plain one, not a Lua pattern. The same badge is used throughout, so later calls also meet
    // whatever earlier ones managed to store.
    Run(R"lua(
        local lpeg = require "lpeg"
        local junk = { false, true, 0, -1, 2^40, 0/0, "s", "", {}, function() end, Test.Vec3(), Test.Widget(),
                       Int64("99999999999999999"), coroutine.create(function() end), io.stdout, lpeg.P("a"),
                       TypeOf(Test.Badge), Test.Badge, Mood }
        junk[#junk + 1] = nil
        local methods = { "SetCount", "Add", "Load", "TryGet", "Take", "Reverse", "Twice", "EchoId", "CallBack",
                          "Hit", "Kind", "Shout" }
        local fields = { "label", "mood", "offset", "target", "owned", "onChange", "numbers", "scores", "bag",
                         "count", "name", "hits" }
        local b = Test.Badge()
        local function check(name, ok, err)
            if not ok then
                expectEq("string", type(err), name)
                if not err:find(name, 1, true) then error("error without the member's name: " .. err) end
            end
        end
        for _, name in ipairs(methods) do
            local f = b[name]
            for i = 1, #junk + 1 do
                for j = 1, #junk + 1 do
                    check(name, pcall(f, b, junk[i], junk[j]))
                    check(name, pcall(f, junk[i], junk[j]))
                end
            end
        end
        for _, name in ipairs(fields) do
            for i = 1, #junk + 1 do
                check(name, pcall(function() b[name] = junk[i] end))
                check(name, pcall(function() return b[name] end))
            end
        end
    )lua");
}

TEST_F(ScriptTest, FieldsPropertiesAndWritableStatics) {
    // This reference keeps the badge alive after the script sets the static instance to nil, so
    // the host can still inspect it below.
    auto badge = Make<Badge>("host");
    Badge::instance = badge;
    Badge::limit = 5;
    // The script starts from values set by the host and leaves changes for the host to check,
    // which proves that both sides use the same variables and not copies. The doubled property
    // works on count in both directions: 9 reads as 18, and writing 8 leaves 4. Count is then set
    // back to 9 for the check after the script. A static name that does not exist is an error, so
    // a typing mistake cannot quietly create a new entry in the class table.
    Run(R"lua(
        local B = Test.Badge
        local b = B.instance
        expectEq("host", b.label)
        b.label = "script"; b.name = "n"; b.hits = 3
        b.count = 9
        expectEq(9, b.count); expectEq(9, b.readOnlyCount)
        expectEq(18, b.doubled, "a property made of free functions")
        b.doubled = 8
        expectEq(4, b.count)
        b.count = 9
        expectEq(5, B.limit); B.limit = 8
        expectEq(b, B.Find("script"), "static method")
        expectEq(nil, B.Find("none"))
        expectEq(true, B.created >= 1, "static property")
        expectError("Badge has no static field 'nothing'", function() B.nothing = 1 end)
        local w = Test.Widget()
        b.target = w; b.owned = w
        expectEq(w, b.target); expectEq(w, b.owned)
        b.target = nil
        expectEq(nil, b.target)
        B.instance = nil
    )lua");
    EXPECT_EQ(badge->label, "script");
    EXPECT_EQ(badge->name, "n");
    EXPECT_EQ(badge->hits, 3);
    EXPECT_EQ(badge->GetCount(), 9);
    EXPECT_EQ(Badge::limit, 8);
    EXPECT_FALSE(Badge::instance);
    // The script's widget lives on through this field, while target was set back to nil.
    EXPECT_TRUE(badge->owned);
    EXPECT_FALSE(badge->target);
}

TEST_F(ScriptTest, InheritedMembersUnboundClassesExtensionsAndLazyClasses) {
    // An object whose class is not bound shows up as its nearest bound base. The secret badge
    // therefore has label and SetCount, while the opaque object is a plain Object without members
    // of that kind and is refused where a Widget is expected. LazyThing is bound on first use:
    // rawget skips the metatable and so looks without triggering the binding, and the ordinary
    // read that follows does trigger it and leaves the class in the table. TypeOf gives the same
    // type for a class and for its instance.
    Run(R"lua(
        local b = Test.Badge()
        expectEq(5, b:Hit(5), "inherited method")
        expectEq("badge", b:Kind(), "virtual call")
        expectEq("widget: hi", b:Shout("hi"), "extension method on the base")
        local secret = Test.Factory.MakeSecret()
        expectEq("Badge", tostring(TypeOf(secret)):match("[^.]+$"), "unbound subclass shows as its base")
        expectEq("", secret.label)
        secret:SetCount(2)
        expectEq(2, secret.count)
        local opaque = Test.Factory.MakeOpaque()
        expectEq("Object", tostring(TypeOf(opaque)))
        expectError("Object has no member 'label'", function() return opaque.label end)
        expectError("Badge.Take: bad argument #1 (Widget expected, got Object)", function() b:Take(opaque) end)
        expectEq(nil, rawget(Test, "LazyThing"), "lazy class unbound before first use")
        local thing = Test.LazyThing()
        expectEq(42, thing:Answer())
        expectEq(1, thing:Hit(1))
        expectEq(true, rawget(Test, "LazyThing") ~= nil)
        expectEq(TypeOf(Test.Badge), TypeOf(b))
        expectEq("Test.Badge", TypeOf(Test.Badge).FullName)
    )lua");
}

TEST_F(ScriptTest, EnumerationsAndValueRecords) {
    auto badge = Make<Badge>();
    Badge::instance = badge;
    // Enumeration values are plain numbers in Lua, so Mood.Angry reads back as 7 and 3 can stand
    // for Mood.Dizzy. Value records are copied on the way in and on the way out. Changing v.x to
    // 100 after the assignment leaves the badge's offset at 2, and so does changing the copy read
    // from it; a script that wants to change a record in a field has to assign the whole record
    // back. Methods such as Scale do change the record they are called on.
    Run(R"lua(
        expectEq(3, Mood.Dizzy)
        local b = Test.Badge.instance
        b.mood = Mood.Angry
        expectEq(7, b.mood)
        b.mood = 3
        expectEq(Mood.Dizzy, b.mood, "an enumeration accepts its number")
        expectEq(Mood.Angry, Test.Factory.Next(3))
        local v = Test.Vec3(1, 2, 3)
        expectEq(14, v:Dot(v))
        v:Scale(2)
        expectEq(4, v.y)
        expectEq(Test.Vec3(2, 4, 6), v, "records compare by value")
        expectEq("(2, 4, 6)", tostring(v))
        b.offset = v
        v.x = 100
        expectEq(2, b.offset.x, "records are copied in")
        local copy = b.offset
        copy.x = 50
        expectEq(2, b.offset.x, "records are copied out")
        expectError("Vec3 has no member 'w'", function() return v.w end)
    )lua");
    EXPECT_EQ(badge->mood, Mood::Dizzy);
    // Neither the 100 nor the 50 written by the script reached the field.
    EXPECT_EQ(badge->offset, (Vec3{2, 4, 6}));
}

TEST_F(ScriptTest, OneUserdataPerObjectAndEquality) {
    auto badge = Make<Badge>();
    auto widget = Make<Widget>();
    badge->owned = widget;
    // One field is a strong reference and the other a weak handle, so the same widget reaches Lua
    // by two different routes.
    badge->target = Handle<Widget>(widget.Get());
    Badge::instance = badge;
    // Lua finds table keys that are userdata by raw identity and does not consult an equality
    // metamethod. If the two fields gave separate userdata for one widget, a table filled through
    // one would miss when read through the other. The rawequal checks rule that out, where an
    // ordinary comparison could hide it.
    Run(R"lua(
        local b = Test.Badge.instance
        expectEq(true, rawequal(b.owned, b.target), "one userdata for one object")
        expectEq(true, rawequal(b, Test.Badge.instance))
        expectEq(false, b.owned == b)
        local t = {}
        t[b.owned] = 1
        expectEq(1, t[b.target], "usable as a table key")
    )lua");
}

TEST_F(ScriptTest, DestroyedAndRemovedObjectsReadAsNull) {
    auto badge = Make<Badge>();
    Badge::instance = badge;
    // The variable held is a global on purpose, because the second script below has to use the
    // same userdata. After Destroy the object still sits in the pool, so errors can say that it
    // was destroyed. IsNull already answers true at this stage, and both reads and writes of a
    // field are refused.
    Run(R"lua(
        held = Test.Badge.instance
        expectEq(false, IsNull(held))
        expectEq(true, IsNull(nil))
        held:Destroy()
        expectEq(true, IsNull(held))
        expectEq("null", tostring(held))
        expectError("Badge.label: the Badge was destroyed", function() return held.label end)
        expectError("Badge.SetCount: the Badge was destroyed", function() held:SetCount(1) end)
        expectError("Badge.Hit: the Badge was destroyed", function() held:Hit(1) end)
        expectError("Badge.label: the Badge was destroyed", function() held.label = "x" end)
    )lua");
    // A sweep drops the destroyed object's slot; its userdata then reads as null.
    LuaObjectPool& pool = state->Pool();
    int removed = 0;
    for (int slot = 0; slot < pool.SlotCount(); ++slot) {
        if (pool.IsSlotDestroyed(slot)) {
            // Takes the object out of the pool while Lua still has a userdata for it, the state
            // the second script looks at.
            pool.RemoveSlot(slot);
            ++removed;
        }
    }
    EXPECT_EQ(removed, 1);
    Badge::instance.Reset();
    // The static reference was dropped just above, so the local one is the last. A higher count
    // would mean that the pool or the userdata still held the badge.
    EXPECT_EQ(badge->RefCount(), 1) << "the pool let go of the object";
    // With the slot gone there is no object left to ask, so the message changes from was destroyed
    // to is null. The userdata must still know its class to name the member.
    Run(R"lua(
        expectEq(true, IsNull(held))
        expectError("Badge.label: the Badge is null", function() return held.label end)
        expectError("Badge.SetCount: the Badge is null", function() held:SetCount(1) end)
    )lua");
}

TEST_F(ScriptTest, AnObjectSweptDuringItsOwnCallOutlivesTheCall) {
    Badge::instance = Make<Badge>();
    // The object loses its place in the pool while one of its own methods is running, so the call
    // has to hold a reference of its own until the method returns. The result 10 shows that the
    // method finished, and IsNull that the userdata was cut off from the object.
    Run(R"lua(
        local b = Test.Badge.instance
        expectEq(10, b:DestroyAndSweep())
        expectEq(true, IsNull(b))
    )lua");
}

TEST_F(ScriptTest, PoolCountsObjectsAndFreesCollectedOnes) {
    // Counts are compared with this starting value, so objects already in the pool do not matter.
    int before = state->Pool().Count();
    auto kept = Make<Badge>();
    Badge::instance = kept;
    // The global keep stays reachable, while each widget becomes garbage as soon as its turn of
    // the loop ends.
    Run(R"lua(
        keep = Test.Badge.instance
        for i = 1, 50 do local w = Test.Widget() end
    )lua");
    // The collector may have run during the loop, so the number of widgets still in the pool is
    // open; only the kept badge is certain.
    EXPECT_GE(state->Pool().Count(), before + 1);
    state->FullGC();
    EXPECT_EQ(state->Pool().Count(), before + 1) << "only the object held by a global stays";
    Badge::instance.Reset();
    // One reference is the local kept, the other the pool's. Dropping the static one must not take
    // the object away from a script that can still reach it.
    EXPECT_EQ(kept->RefCount(), 2) << "the pool holds a reference while Lua can reach it";
    // The host can drop one object's entry (an enumerator that finished its walk).
    state->Pool().Remove(kept.Get());
    // The global still has its userdata, but with the pool entry gone it reads as null.
    Run("expectEq(true, IsNull(keep))");
    EXPECT_EQ(kept->RefCount(), 1);
    Run("keep = nil");
    // The userdata is collected after its entry was already removed. The count must return to the
    // starting value and not fall below it, which would mean the entry had been released twice.
    state->FullGC();
    EXPECT_EQ(state->Pool().Count(), before);
}

TEST_F(ScriptTest, ListsAndMapsAreLiveWithEnumerators) {
    auto badge = Make<Badge>();
    badge->numbers->Add(10);
    badge->numbers->Add(20);
    badge->scores->Set("a", 1);
    Badge::instance = badge;
    // The script works on the badge's own containers, not on copies. Lists index from 0, unlike
    // Lua tables, and brackets do the same as get_Item. Enumerators stand before the first
    // element, so MoveNext comes before Current: 11 + 20 + 30 = 61. A missing map key reads as
    // nil, whereas a list index out of range is an error. An enumerator that has finished keeps
    // answering false. The bag takes any Lua value and gives back the very same table, as rawequal
    // shows.
    Run(R"lua(
        local b = Test.Badge.instance
        local list = b.numbers
        expectEq(2, list.Count)
        expectEq(10, list[0], "lists index from 0")
        expectEq(20, list:get_Item(1))
        list:Add(30)
        list[0] = 11
        expectError("List.get_Item: index 3 out of range (count 3)", function() return list[3] end)
        local sum, e = 0, list:GetEnumerator()
        while e:MoveNext() do sum = sum + e.Current end
        expectEq(61, sum)
        local map = b.scores
        map:set_Item("b", 2)
        map.c = 3
        expectEq(1, map:get_Item("a")); expectEq(3, map["c"]); expectEq(nil, map:get_Item("zz"))
        expectEq(true, map:ContainsKey("b"))
        local keys, me = "", map:GetEnumerator()
        while me:MoveNext() do keys = keys .. me.Key .. "=" .. me.Value .. ";" end
        expectEq("a=1;b=2;c=3;", keys, "maps keep insertion order")
        expectEq(false, me:MoveNext())
        -- A list of any values keeps Lua tables, functions and records as they are.
        local t, f = {}, print
        b.bag:Add(t); b.bag:Add(f); b.bag:Add(Test.Vec3(1, 2, 3)); b.bag:Add("s")
        expectEq(true, rawequal(t, b.bag[0]))
        expectEq(f, b.bag[1])
        expectEq(Test.Vec3(1, 2, 3), b.bag[2])
        expectEq("s", b.bag[3])
    )lua");
    // The first element is the 11 written by the script, and the 30 it added is there too.
    EXPECT_EQ(badge->numbers->items, (std::vector<int>{11, 20, 30}));
    EXPECT_EQ(badge->scores->Count(), 3);
    ASSERT_EQ(badge->bag->Count(), 4);
    // The record arrived as a real Vec3 inside the value, so the host can unpack it without going
    // through Lua.
    EXPECT_EQ(*badge->bag->GetValue(2).AsBoxed<Vec3>(), (Vec3{1, 2, 3}));
    // The host's changes show through the same Lua object.
    badge->numbers->Add(40);
    Run("expectEq(4, Test.Badge.instance.numbers.Count)");
}

TEST_F(ScriptTest, BytesAnd64BitIntegersAndUnsignedIds) {
    // Lua numbers are doubles and hold whole numbers exactly only up to 2^53. Twice(2^51) is 2^52
    // and stays a number, while Twice(2^53) is 2^54 and comes back as an Int64. Adding 1 to that
    // must give a final digit of 5, which a double of this size cannot represent. Strings are
    // passed with their length, so a zero byte does not end them. The bit library returns signed
    // 32-bit results, so bit.bor(0xffffffff, 0) is -1 and has to arrive as the id 4294967295.
    Run(R"lua(
        local b = Test.Badge()
        expectEq("c\0b\0a", b:Reverse("a\0b\0c"), "byte strings keep NULs")
        expectEq(2^52, b:Twice(2^51), "exact as a number up to 2^53")
        local big = b:Twice(2^53)
        expectEq(true, Int64.IsInt64(big))
        expectEq("18014398509481984", tostring(big))
        expectEq("18014398509481985", tostring(big + 1))
        expectEq(Int64("36028797018963970"), big * 2 + 2)
        expectEq(true, big < big + 1)
        expectEq(2^53 + 0, Int64("9007199254740992"), "small values come back as numbers")
        expectEq("x=18014398509481984", "x=" .. big)
        expectEq(3000000000, b:EchoId(3000000000), "ids above 2^31 stay positive")
        expectEq(4294967295, b:EchoId(bit.bor(0xffffffff, 0)), "a negative id from the bit library")
    )lua");
}

TEST_F(ScriptTest, LuaFunctionsAsCallbacksHaveIdentity) {
    auto badge = Make<Badge>();
    Badge::instance = badge;
    // A Lua function is its own identity, so adding f twice leaves one entry, and Remove finds it
    // again without any handle. Count 1 fires f and g, then f is removed and count 2 fires only g.
    // Assigning a function drops the earlier entries, and assigning nil empties the callback, yet
    // the field can still be read and has a Count of 0. A delegate from Changed behaves like a
    // single function: adding it twice gives one entry, and it can also be called directly.
    Run(R"lua(
        local b = Test.Badge.instance
        seen = {}
        local function f(v) seen[#seen + 1] = "f" .. v end
        local function g(v) seen[#seen + 1] = "g" .. v end
        b.onChange:Add(f)
        b.onChange:Add(f)
        expectEq(1, b.onChange.Count, "a function wrapped twice is one entry")
        b.onChange:Add(g)
        b:SetCount(1)
        b.onChange:Remove(f)
        b:SetCount(2)
        expectEq("f1,g1,g2", table.concat(seen, ","))
        b.onChange = f
        b:SetCount(3)
        expectEq("f3", seen[4], "assigning a function replaces the callback")
        expectEq(1, b.onChange.Count)
        b.onChange = nil
        expectEq(0, b.onChange.Count, "nil clears")
        expectEq(8, b:CallBack(function(x) return x * 2 end, 4))
        -- A delegate made by its factory is one callback that can be kept and removed.
        local d = Test.Badge.Changed(function(v) seen[#seen + 1] = "d" .. v end)
        b.onChange:Add(d)
        b.onChange:Add(d)
        b:SetCount(5)
        expectEq("d5", seen[#seen])
        expectEq(1, b.onChange.Count)
        b.onChange:Remove(d)
        expectEq(0, b.onChange.Count)
        d(6)
        expectEq("d6", seen[#seen], "a delegate can be called")
        expectError("bad argument #1 (function expected, got number)", Test.Badge.Changed, 1)
    )lua");
    // From the host: the same Lua function gives the same identity.
    auto f = state->GetFunction("print");
    // The comma expression pushes the function first and then yields -1, the index of the value on
    // top of the stack. Arguments are evaluated before the call, so Check finds the function in
    // place.
    Callback<void(int)> a = LuaType<Callback<void(int)>>::Check(state->Raw(), (f.Push(state->Raw()), -1));
    // The function is still on the stack, so this wraps the same one a second time; the Pop after
    // it takes it off.
    Callback<void(int)> b = LuaType<Callback<void(int)>>::Check(state->Raw(), -1);
    lua::Pop(state->Raw(), 1);
    ASSERT_EQ(a.Entries().size(), 1u);
    EXPECT_EQ(a.Entries()[0].identity, b.Entries()[0].identity);
}

// A callback read from a field is what the field held then: a script that keeps it and puts
// its own function in the field chains (rather than calling itself) and can put it back.
TEST_F(ScriptTest, ACallbackReadFromAFieldKeepsWhatTheFieldHeld) {
    auto badge = Make<Badge>();
    Badge::instance = badge;
    // Calling before runs what the field held when it was read, so the new function reaches the
    // old one and gives new1,old1. If before followed the field, the new function would call
    // itself without end. Add is different: called on the callback just read, it changes the field
    // itself, so count 3 fires old3 and added3. These are entries 4 and 5 of seen, hence the start
    // index in concat. The class-wide callback onAny goes through the same steps.
    Run(R"lua(
        local b = Test.Badge.instance
        seen = {}
        b.onChange = function(v) seen[#seen + 1] = "old" .. v end
        local before = b.onChange
        b.onChange = function(v) seen[#seen + 1] = "new" .. v; before(v) end
        b:SetCount(1)
        expectEq("new1,old1", table.concat(seen, ","), "the kept callback is the earlier one")
        b.onChange = before
        b:SetCount(2)
        expectEq("new1,old1,old2", table.concat(seen, ","), "and it can be put back")
        local live = b.onChange
        live:Add(function(v) seen[#seen + 1] = "added" .. v end)
        expectEq(2, b.onChange.Count, "Add changes the field it was read from")
        b:SetCount(3)
        expectEq("old3,added3", table.concat(seen, ",", 4))
        -- The same for a class-wide callback.
        Test.Badge.onAny:Add(function(v) seen[#seen + 1] = "any" .. v end)
        Test.Badge.FireAny(4)
        expectEq("any4", seen[#seen], "Add reaches the class-wide field")
        local kept = Test.Badge.onAny
        Test.Badge.onAny = function(v) seen[#seen + 1] = "wrap" .. v; kept(v) end
        Test.Badge.FireAny(5)
        expectEq("wrap5,any5", table.concat(seen, ",", #seen - 1))
    )lua");
    // This callback is static and outlives the test, while the functions in it belong to this
    // test's script state.
    Badge::onAny.Clear();
}

TEST_F(ScriptTest, TypeTablesServeTheHostToo) {
    auto badge = Make<Badge>();
    const TypeInfo* type = TypeOf<Badge>();
    ASSERT_NE(type, nullptr);
    // Messages by name and templates go through the same tables.
    Value args[] = {Value(4)};
    // The host calls the method by its name and passes plain values, and true means that a method
    // was found to take them.
    EXPECT_TRUE(SendMessageTo(*badge, "SetCount", args));
    EXPECT_EQ(badge->GetCount(), 4);
    const MemberInfo* label = type->FindMember("label");
    // Accessors get their own member entry as the first argument and the object as an Object
    // pointer, hence the explicit cast from Badge.
    label->set(*label, static_cast<Object*>(badge.Get()), Value("set by name"));
    EXPECT_EQ(label->get(*label, static_cast<Object*>(badge.Get())).ToString(), "set by name");
    const MemberInfo* load = type->FindMember("Load");
    Value path[] = {Value("x")};
    // Only the path is given, so the defaults fill in 0 and async here just as they do for a
    // script.
    EXPECT_EQ(load->invoke(*load, static_cast<Object*>(badge.Get()), std::span<const Value>(path)).ToString(),
              "x/0/async");
    // The shape tells the host what kind of storage a field has: a weak handle, a record held by
    // value or a list object.
    EXPECT_EQ(type->FindMember("target")->shape, FieldShape::ObjectHandle);
    EXPECT_EQ(type->FindMember("offset")->shape, FieldShape::ValueRecord);
    EXPECT_EQ(type->FindMember("numbers")->shape, FieldShape::ObjectList);
    // Create looks the class up by its full name with the Test prefix, while Name further down
    // gives the short one.
    Ref<Object> made = TypeRegistry::Instance().Create("Test.Badge");
    EXPECT_NE(dynamic_cast<Badge*>(made.Get()), nullptr);
    // Only a class that redeclares Update is called by the frame loop.
    EXPECT_EQ(TypeOf<Widget>()->frameCallbacks, 0);
    // Comparing for equality shows that Update is the only frame callback recorded for Badge.
    EXPECT_EQ(type->frameCallbacks, kHasUpdate);
    EXPECT_EQ(TypeOf<LazyThing>()->frameCallbacks, 0);
    // The lookup goes by the object's real class, and as SecretBadge is not bound it answers with
    // the base, as it does for scripts. The temporary object lives until the end of the full
    // expression, long enough for Name to be read.
    EXPECT_EQ(TypeRegistry::Instance().Of(*Make<SecretBadge>()).Name(), "Badge");
}

}  // namespace
}  // namespace mavo::test
