// Plot blobs as the authoring tool writes them, read through the configuration reader:
// missing required members, negative times, packed lists, members of later versions.

#include <gtest/gtest.h>

#include "config/config_manager.h"
#include "story/plot_records.h"
#include "story_stage.h"

namespace mavo::testing {
namespace {

// Hand-written wire bytes, so that the cases the tool's writer would never make are there.
std::string Varint(uint64_t value) {
    std::string out;
    // Seven bits go out per byte, lowest first, with the top bit set while more follow: 300
    // becomes 0xAC 0x02. The loop tests at its end so that 0 still gives one byte.
    do {
        uint8_t byte = value & 0x7f;
        value >>= 7;
        out.push_back(static_cast<char>(value ? byte | 0x80 : byte));
    } while (value);
    return out;
}
// The field number sits above three bits of wire type; field 3 of type 2 gives 3 << 3 | 2 = 26.
std::string Tag(int number, int wireType) { return Varint(static_cast<uint64_t>(number << 3 | wireType)); }
std::string Field(int number, const std::string& body) { return Tag(number, 2) + Varint(body.size()) + body; }
// The cast from a signed 64-bit value fills the upper bits of a negative number with ones, so -300
// takes all ten bytes.
std::string Int(int number, int64_t value) { return Tag(number, 0) + Varint(static_cast<uint64_t>(value)); }

TEST(PlotRecords, BlobsReadWhatIsThereAndKeepWhatIsUnknown) {
    // The length 8 is passed because the text holds zero bytes, at which a plain C string would
    // end.
    const std::string executeAct = Int(1, 4) + Int(2, 1) + Field(7, std::string("\0\0\x80\x3f\0\0\0\x40", 8)) +
                                   Int(99, 5);  // movePos packed [1, 2]; tag 99 is of a later version
    const std::string node = Int(2, 1) + Int(3, -300) + Field(4, executeAct) + Int(20, 2) + Int(20, 1);
    const std::string emptyNode = Int(1, 6);  // neither type nor time
    const std::string plot = Int(1, 42) + Field(3, node) + Field(3, emptyNode) + Field(77, "later");
    const std::string blob = Field(2, plot);
    ConfigManager::datas["StoryPlot"] = Bytes(blob.begin(), blob.end());

    Ref<StoryProto> story = StoryProto::ReadBlob("StoryPlot");
    EXPECT_EQ(story->saveTime, "") << "a required text that is missing reads empty";
    ASSERT_EQ(story->storys.size(), 1u);
    const SingleStoryProto& single = *story->storys[0];
    EXPECT_EQ(single.storyID, 42);
    EXPECT_EQ(single.trigger, nullptr);
    // An unknown field is kept whole, with its tag and length, not just its body.
    EXPECT_EQ(single.extension, Field(77, "later"));
    ASSERT_EQ(single.nodeList.size(), 2u);

    const NodeProto& first = *single.nodeList[0];
    EXPECT_EQ(first.nodeID, 0);
    EXPECT_EQ(first.executeTime, -300) << "a ten-byte negative varint";
    EXPECT_EQ(first.disposeIds, (std::vector<int32_t>{2, 1}));
    ASSERT_TRUE(first.HasPayload());
    EXPECT_EQ(first.executeAct->executorID, 4);
    EXPECT_EQ(first.executeAct->actionName, "");
    EXPECT_EQ(first.executeAct->movePos, (std::vector<float>{1, 2})) << "a packed list is read too";
    EXPECT_FALSE(PlotXYZ(first.executeAct->movePos)) << "two numbers are no position";
    EXPECT_EQ(first.executeAct->extension, Int(99, 5));

    const NodeProto& second = *single.nodeList[1];
    EXPECT_EQ(second.nodeID, 6);
    EXPECT_EQ(second.nodeType, 0);
    EXPECT_FALSE(second.HasPayload());
    // Positions count from zero, and -1 means that no node has the id.
    EXPECT_EQ(single.FindNodePosition(6), 1);
    EXPECT_EQ(single.FindNodePosition(5), -1);
}

TEST(PlotRecords, AMissingBlobIsTheReadersError) {
    // The table of blobs outlives a single test, so the entry is taken out first in case something
    // has already filled it.
    ConfigManager::datas.erase("AnimationPlot");
    try {
        StoryProto::ReadBlob("AnimationPlot");
        // This line is reached only if ReadBlob() returned without throwing.
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "db error AnimationPlot");
    }
}

}  // namespace
}  // namespace mavo::testing
