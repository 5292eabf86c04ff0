/*
 * Fixes how values turn into text and back: printing, number parsing, format patterns, UTF-8 to
 * UTF-16 conversion and small ASCII helpers. Most tests are tables of input and expected output.
 * Converting a number saturates, whereas unreadable text throws. Malformed UTF never throws but
 * becomes replacement characters. The last test covers a map whose values are bools.
 */
#include <gtest/gtest.h>

#include "platform/runtime/collections.h"
#include "platform/runtime/text.h"
#include "platform/runtime/value.h"

namespace mavo {
namespace {

TEST(Value, PrintsTheWayScriptsExpect) {
    struct Case {
        Value value;
        const char* text;
    };
    // A float prints with just the digits that identify it as a float: 0.1f gives 0.1, although
    // widened to double it would need many more. Negative zero keeps its sign, and exponents have
    // at least two digits. Null and empty text print alike, so printing cannot tell them apart.
    const Case cases[] = {
        {Value(12.0), "12"},     {Value(12.5), "12.5"},
        {Value(0.1f), "0.1"},    {Value(1.0f / 3), "0.33333334"},
        {Value(-0.0), "-0"},     {Value(1e20), "1E+20"},
        {Value(1e-5), "1E-05"},  {Value(true), "True"},
        {Value(false), "False"}, {Value(int64_t{-7}), "-7"},
        {Value(), ""},           {Value(""), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.ToString(), c.text) << c.text;
}

TEST(Value, NullTextDiffersFromEmptyText) {
    Value null, empty("");
    EXPECT_TRUE(null.IsNull());
    EXPECT_TRUE(empty.IsText());
    EXPECT_FALSE(null == empty);
    // Empty text counts as true, and so does any other value that is not null or false.
    EXPECT_TRUE(empty.ToBool());  // only null and false are false
    EXPECT_FALSE(null.ToBool());
    EXPECT_THROW(null.Text(), ArgumentError);
}

TEST(Value, NumbersCompareAcrossKindsAndConvertSafely) {
    EXPECT_TRUE(Value(3) == Value(3.0));
    EXPECT_TRUE(Value(0.5f) == Value(0.5));
    // A number too large for the target stops at the limit and NaN gives 0, while text that is too
    // large is refused further down.
    EXPECT_EQ(Value(1e300).ToInt(), INT64_MAX);
    EXPECT_EQ(Value(std::nan("")).ToInt(), 0);
    EXPECT_EQ(Value("42").ToInt(), 42);
    EXPECT_DOUBLE_EQ(Value("2.5").ToDouble(), 2.5);
    EXPECT_EQ(Value(" +7").ToInt(), 7);
    EXPECT_DOUBLE_EQ(Value("-1.5e3").ToDouble(), -1500);
    // Leading spaces and one sign are accepted, but trailing characters are not, even a space.
    // 1e999 is well formed yet exceeds a double, so it is refused too.
    for (const char* bad : {"42abc", "", "  ", "+-1", "1e999", "12 "}) {
        EXPECT_THROW(Value(bad).ToDouble(), ArgumentError) << bad;
    }
    EXPECT_THROW(Value("99999999999999999999").ToInt(), ArgumentError);
    // Text with a fraction is refused as an integer, not cut down to 4.
    EXPECT_THROW(Value("4.5").ToInt(), ArgumentError);
}

TEST(Format, ComposesItemsAndSpecifiers) {
    struct Case {
        const char* pattern;
        std::string expected;
    };
    // The patterns all get the same seven arguments, numbered from 0. Doubled braces stand for
    // literal ones, so three in a row are a literal brace around an item. D4 pads the digits and
    // leaves the sign out of the count: -42 becomes -0042. Null prints as nothing.
    const Case cases[] = {
        {"{0} has {1} hp", "Aya has 12 hp"},
        {"{1:F2}", "12.00"},
        {"{2:F1}", "0.1"},
        {"{{{0}}}", "{Aya}"},
        {"{3:D4}", "-0042"},
        {"{4:N0}", "1,234,567"},
        {"{5}", "True"},
        {"[{6}]", "[]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::Format(c.pattern, "Aya", 12.0, 0.1f, -42, 1234567, true, Value()), c.expected)
            << c.pattern;
    }
    // The magnitude of INT64_MIN does not fit into int64_t, so negating the number before printing
    // its digits would overflow.
    EXPECT_EQ(text::Format("{0:D3}", INT64_MIN), "-9223372036854775808");
}

TEST(Format, RefusesMissingOrBrokenItems) {
    EXPECT_THROW(text::Format("{1}", "only one"), ArgumentError);
    EXPECT_THROW(text::Format("{0", "x"), ArgumentError);
    EXPECT_THROW(text::Format("{x}", "x"), ArgumentError);
    EXPECT_THROW(text::Format("{-1}", "x"), ArgumentError);
}

TEST(Utf, RoundTripsAndCountsUtf16Units) {
    const std::string text = "a\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80z";  // a é 中 😀 z
    std::u16string units = text::ToUtf16(text);
    EXPECT_EQ(units, u"a\u00e9\u4e2d\U0001F600z");
    // Counted in units: 1 + 1 + 1 + 2 + 1 = 6, from 11 bytes of UTF-8.
    EXPECT_EQ(text::Utf16Length(text), 6);  // the emoji is a surrogate pair
    EXPECT_EQ(text::ToUtf8(units), text);
}

TEST(Utf, SubstringCountsUnitsAndReplacesCutPairs) {
    const std::string emoji = "\xf0\x9f\x98\x80", replacement = "\xef\xbf\xbd";
    const std::string text = "a" + emoji + "b";
    // The units are a, high half, low half, b, so start 1 with length 2 covers exactly the emoji.
    EXPECT_EQ(text::Utf16Substring(text, 1, 2), emoji);
    EXPECT_EQ(text::Utf16Substring(text, 3), "b");
    EXPECT_EQ(text::Utf16Substring(text, 1, 1), replacement);  // half a pair
    // Starts on the low half, which becomes a replacement; the length is cut at the end of the
    // text.
    EXPECT_EQ(text::Utf16Substring(text, 2, 5), replacement + "b");
    // A negative start counts as 0 and the length stays 2, so the range ends between the emoji's
    // halves.
    EXPECT_EQ(text::Utf16Substring(text, -3, 2), "a" + replacement);
    EXPECT_EQ(text::Utf16Substring(text, 10, 2), "");
    EXPECT_EQ(text::Utf16Substring(text, 0, -1), "");
}

TEST(Utf, MalformedBytesBecomeOneReplacementEachAndKeepWhatFollows) {
    struct Case {
        std::string bytes;
        std::u16string expected;
    };
    // Bytes that begin a valid character but break off share one replacement: e4 b8 gives one.
    // Bytes that can never begin or continue one get a replacement each, so f4 90 80 80 gives
    // four. Decoding resumes at the first byte that did not fit, which keeps the y after a cut
    // character.
    const Case cases[] = {
        {"x\xe4\xb8", u"x\ufffd"},  // cut at the end
        {"x\xe4y", u"x\ufffdy"},    // cut before an ASCII letter, near the end
        {"\xe4\xb8y\xe4\xb8\xad", u"\ufffdy\u4e2d"},
        {"\x80z", u"\ufffdz"},                              // a stray continuation byte
        {"\xc0\xaf", u"\ufffd\ufffd"},                      // an over-long '/' is not a slash
        {"\xed\xa0\x80", u"\ufffd\ufffd\ufffd"},            // an encoded surrogate
        {"\xf4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"},  // beyond U+10FFFF
    };
    for (const auto& c : cases) EXPECT_EQ(text::ToUtf16(c.bytes), c.expected);
    EXPECT_EQ(text::ToUtf8(u"a\xd800z"), "a\xef\xbf\xbdz");  // a lone surrogate
}

TEST(Text, AsciiHelpersIgnoreTheLocale) {
    EXPECT_EQ(text::ToLower("UI/Common.MAVO3D"), "ui/common.mavo3d");
    // Only the ASCII t changes; the bytes of the accented letters pass through, since changing one
    // alone would break the character.
    EXPECT_EQ(text::ToUpper("\xc3\xa9t\xc3\xa9"), "\xc3\xa9T\xc3\xa9");
    // Neighbouring separators yield an empty piece, so positions in the result stay meaningful.
    EXPECT_EQ(text::Split("a''b", '\''), (std::vector<std::string>{"a", "", "b"}));
    // Inserted text is not searched again, or this replacement would never end: three letters
    // become six.
    EXPECT_EQ(text::ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(text::Trim(" \t x y \n"), "x y");
}

}  // namespace
}  // namespace mavo

namespace mavo {
namespace {
TEST(MapOfBools, HoldsRealBoolsInOrder) {
    Map<int, bool> flags;
    flags[3] = true;
    flags[1] = false;
    flags.Set(2, true);
    EXPECT_TRUE(flags.Remove(1));
    EXPECT_EQ(flags.Keys(), (std::vector<int>{3, 2}));
    // Binding a plain bool reference rules out packed storage such as std::vector<bool>, whose
    // elements are proxies. The write has to reach the map itself, as the next check shows.
    bool& third = flags[3];
    third = false;
    EXPECT_FALSE(flags.At(3));
    EXPECT_EQ(flags.GetByValueKey(Value(2)).ToBool(), true);
}
}  // namespace
}  // namespace mavo
