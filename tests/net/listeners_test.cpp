// Host listeners by message id, and the registry that decodes bodies for them.
#include <gtest/gtest.h>

#include "messages/wire_schemas.h"
#include "net/byte_stream.h"
#include "net/frame.h"
#include "net/net_event_dispatcher.h"
#include "net/net_log.h"
#include "net/proto_msg_manager.h"
#include "platform/runtime/log.h"

namespace mavo {
namespace {

/// A listener with an identity of its own, as a host method is.
struct Listener final : Object {
    // The hook runs last, after the count and the event are stored, so a test can change the
    // listener list or dispatch again from inside a callback.
    void OnEvent(const NetEventData& event) {
        ++calls;
        last = event;
        if (then) then();
    }
    // Callbacks from separate calls compare equal, as they bind the same object and method. The
    // tests rely on this when they add twice and when they remove with a fresh one.
    EventCallBack Callback() {
        EventCallBack callBack;
        callBack.Add(this, &Listener::OnEvent);
        return callBack;
    }
    int calls = 0;
    NetEventData last;
    std::function<void()> then;
};

TEST(NetEventDispatcher, AddsOnceRemovesTheFirstEqual) {
    auto dispatcher = Make<NetEventDispatcher>();
    auto a = Make<Listener>();
    dispatcher->AddEventListener(5, a->Callback());
    // An equal callback under the same id isn't added again, so the dispatch below makes one call.
    dispatcher->AddEventListener(5, a->Callback());
    // Id 6 has no listeners; removing from it gives false and doesn't raise.
    EXPECT_FALSE(dispatcher->RemoveEventListener(6, a->Callback()));
    auto message = Make<NetMsgData>();
    dispatcher->DispatcherEvent(5, message);
    EXPECT_EQ(a->calls, 1);
    EXPECT_EQ(a->last.eventType, 5);
    EXPECT_EQ(a->last.data.Get(), message.Get());
    EXPECT_EQ(a->last.eventSource.Get(), dispatcher.Get());

    EXPECT_TRUE(dispatcher->HasEventListener(5));
    EXPECT_TRUE(dispatcher->RemoveEventListener(5, a->Callback()));
    // Finding nothing here also confirms that the second add left no copy behind.
    EXPECT_FALSE(dispatcher->RemoveEventListener(5, a->Callback()));
    EXPECT_FALSE(dispatcher->HasEventListener(5));
    // The emptied list stays.
    EXPECT_NE(dispatcher->GetCallBackList(5, false), nullptr);
    // An id that never had a listener gives null when the second argument is false, unlike id 5,
    // whose list exists but is empty.
    EXPECT_EQ(dispatcher->GetCallBackList(7, false), nullptr);
}

TEST(NetEventDispatcher, ADispatchCallsTheListenersItStartedWith) {
    auto dispatcher = Make<NetEventDispatcher>();
    auto first = Make<Listener>();
    auto second = Make<Listener>();
    auto late = Make<Listener>();
    // Runs in the middle of the first dispatch and changes the very list being walked: it takes
    // out both listeners and puts in a third.
    first->then = [&] {
        dispatcher->RemoveEventListener(9, first->Callback());
        dispatcher->RemoveEventListener(9, second->Callback());
        dispatcher->AddEventListener(9, late->Callback());
    };
    dispatcher->AddEventListener(9, first->Callback());
    dispatcher->AddEventListener(9, second->Callback());
    dispatcher->DispatcherEvent(9, nullptr);
    EXPECT_EQ(first->calls, 1);
    // It was removed before its turn came and is called all the same, since the dispatch keeps to
    // the listeners it began with. The added one has to wait for the next dispatch.
    EXPECT_EQ(second->calls, 1);
    EXPECT_EQ(late->calls, 0);
    dispatcher->DispatcherEvent(9, nullptr);
    EXPECT_EQ(first->calls, 1);
    EXPECT_EQ(second->calls, 1);
    EXPECT_EQ(late->calls, 1);
}

TEST(NetEventDispatcher, ANestedDispatchLeavesTheOuterSnapshotAlone) {
    auto dispatcher = Make<NetEventDispatcher>();
    auto outer = Make<Listener>();
    auto after = Make<Listener>();
    auto inner = Make<Listener>();
    // Dispatches id 2 between the two listeners of id 1. If both dispatches shared one snapshot,
    // the inner one would overwrite it, and the second listener of id 1 could be skipped or handed
    // the wrong event.
    outer->then = [&] { dispatcher->DispatcherEvent(2, nullptr); };
    dispatcher->AddEventListener(1, outer->Callback());
    dispatcher->AddEventListener(1, after->Callback());
    dispatcher->AddEventListener(2, inner->Callback());
    dispatcher->DispatcherEvent(1, nullptr);
    EXPECT_EQ(inner->calls, 1);
    EXPECT_EQ(after->calls, 1);
    EXPECT_EQ(after->last.eventType, 1);
}

TEST(ProtoMsgManager, RegistersBySixteenBitsAndDecodes) {
    const RecordType& position = WireSchemas().Get("role.Position");
    // -25536 and 40000 are the same sixteen bits, as 65536 - 25536 = 40000, so a type registered
    // under the signed form is found by the unsigned id.
    ProtoMsgManager::RegisterMsgType(-25536, position);
    EXPECT_EQ(ProtoMsgManager::TypeOf(40000), &position);

    auto record = position.New();
    record->SetNumber("x", 3.5);
    std::string body = record->Encode();
    ByteUtil::ByteStream stream;
    stream.WriteBytes(std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()), 0,
                      static_cast<int>(body.size()));
    // The body is read from the current position, which the write left at the end.
    stream.SetPosition(0);
    Ref<Record> decoded = ProtoMsgManager::DeserializeObj(40000, stream);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->GetNumber("x"), 3.5);
    // y was never set and so isn't in the body; it reads as its default.
    EXPECT_EQ(decoded->GetNumber("y"), 9999999.0);

    // Registering a type doesn't register the id for Lua; the two are kept apart.
    EXPECT_FALSE(ProtoMsgManager::HasLuaCallBack(40000));
    ProtoMsgManager::RegisterLuaMsg(40000);
    EXPECT_TRUE(ProtoMsgManager::HasLuaCallBack(40000));
}

TEST(ProtoMsgManager, UnknownIdsAndBrokenBodies) {
    std::vector<std::string> errors;
    // The sink writes to a local vector, so it has to be taken out again before that vector goes
    // away.
    Log::SetSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    // An unknown id logs an error and gives an empty result, whereas a broken body of a known id,
    // further down, raises.
    EXPECT_FALSE(ProtoMsgManager::DeserializeObj(77, std::span<const uint8_t>()));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "协议类型没注册\tmsgId77");
    Log::SetSink(nullptr);

    // Id 1 has a name, which the text of the exception must end with.
    ProtoMsgManager::RegisterMsgType(1, WireSchemas().Get("role.Position"));
    const uint8_t truncated[] = {0x0D, 0x00, 0x00};  // tag 1 float with one byte of four
    try {
        ProtoMsgManager::DeserializeObj(1, truncated);
        FAIL() << "a broken body must raise";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "Deserialize Error\tSC_TestNet");
    }
}

TEST(NetConst, NamesOnlyTheTestIds) {
    EXPECT_EQ(NetConst::GetPbIdStrName(0), "CS_TestNet");
    EXPECT_EQ(NetConst::GetPbIdStrName(1), "SC_TestNet");
    // Id 2 has no name and gets a fixed text, not an empty one.
    EXPECT_EQ(NetConst::GetPbIdStrName(2), "没找到协议id变量");
}

TEST(FrameHeader, LittleEndianHeaderAndTheBodyFromTheMessageLength) {
    ByteUtil::ByteStream stream;
    FrameHeader::Write(stream, 7, 3, true);
    // The length passed in is that of the body, and the header's own 10 bytes are added to it: 3 +
    // 10 = 13 = 0x0D.
    EXPECT_EQ(stream.ToArray(), (Bytes{0x07, 0x00, 0x0D, 0x00, 0x00, 0x00, 0xBC, 0x00, 0x00, 0x00}));
    // The form no caller asks for goes through the stream's big-endian writers.
    ByteUtil::ByteStream big;
    FrameHeader::Write(big, 7, 3, false);
    EXPECT_EQ(big.ToArray(), (Bytes{0x00, 0x07, 0x00, 0x00, 0x00, 0x0D, 0x00, 0x00, 0x00, 0xBC}));

    // Nine bytes are one short of a header, so there is no result.
    EXPECT_FALSE(FrameHeader::Read(Bytes(9, 0)));
    // Length and constant are read but not believed.
    Bytes message = {0x40, 0x9C, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4, 'a', 'b'};
    auto header = FrameHeader::Read(message);
    ASSERT_TRUE(header);
    // 0x40, 0x9C read as little-endian is 0x9C40 = 40000.
    EXPECT_EQ(header->id, 40000);
    EXPECT_EQ(header->length, 0xFFFFFFFFu);
    // 12 bytes less 10 of header leave 2. The body goes by the size of the message, whatever the
    // length field claims.
    EXPECT_EQ(FrameHeader::Body(message).size(), 2u);
}

TEST(NetLog, TheDumpMasksPasswords) {
    auto submit = WireSchemas().Get("login.LoginSubmit").New();
    for (const RecordField& field : submit->Type().Fields()) {
        if (field.kind == FieldKind::String)
            submit->Set(field, Value(field.name == "password" ? "hunter2" : "x"));
    }
    std::string dump = DumpMessage(Value(submit));
    EXPECT_EQ(dump.find("hunter2"), std::string::npos) << dump;
    // The field must still be listed, with asterisks for its value; leaving it out would pass the
    // check above but not this one.
    EXPECT_NE(dump.find("password : ******"), std::string::npos) << dump;

    auto role = WireSchemas().Get("role.Position").New();
    // Fields that were never set are dumped too, with their defaults.
    EXPECT_EQ(DumpMessage(Value(role)), "x : 9999999,\ny : 9999999,\n");
    EXPECT_EQ(DumpMessage(Value()), "Null");
}

}  // namespace
}  // namespace mavo
