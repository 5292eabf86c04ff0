/*
 * Supplies the record tests with a schema set loaded once, converters between hex text and bytes,
 * and a filled sample record. That record is created from the shared set, so its type matches the
 * one tests look up through Fixtures().
 */
#include "fixtures.h"

#include <fmt/format.h>

namespace mavo::test {

RecordSchemas& Fixtures() {
    // Initialized on the first call; if Load throws, the next call tries again.
    static Ref<RecordSchemas> schemas = [] {
        Ref<RecordSchemas> loaded = Make<RecordSchemas>();
        loaded->Load(FixtureDescriptorSet());
        return loaded;
    }();
    return *schemas;
}

std::string Hex(std::string_view pairs) {
    std::string out;
    int high = -1;
    for (char c : pairs) {
        if (c == ' ') continue;
        // Digits sort before letters in ASCII, and OR with 0x20 lowers the case, so AC gives 10
        // and 12, joined below as 10 * 16 + 12 = 172.
        int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        if (high < 0) {
            high = digit;
        } else {
            out.push_back(static_cast<char>(high * 16 + digit));
            high = -1;
        }
    }
    return out;
}

std::string ToHex(std::string_view bytes) {
    std::string out;
    for (unsigned char c : bytes) out += fmt::format("{:02X} ", c);
    // Drops the space after the last pair; pop_back on an empty string is undefined.
    if (!out.empty()) out.pop_back();
    return out;
}

}  // namespace mavo::test

namespace mavo::test {

Ref<Record> FilledEverything() {
    Ref<Record> r = Fixtures().Get("sample.Everything").New();
    r->SetInt("id", 7);
    r->SetText("name", "hero");
    // Zero is away from the default of 1, so the field is written; delta and title also avoid
    // their defaults.
    r->SetInt("level", 0);
    r->SetInt("delta", -2);
    r->SetInt("offset", -2);
    r->SetUInt("bigId", UINT64_MAX);
    r->SetInt("balance", INT64_MIN);
    r->SetNumber("x", 1.5);
    r->SetNumber("seed", 0.25);
    r->SetBool("active", false);
    r->SetText("note", "hi");
    r->SetText("blob", std::string("\x01\x02", 2));
    r->GetList("counts").AddInt(1);
    r->GetList("counts").AddInt(300);
    r->GetList("tags").AddText("a");
    r->GetList("tags").AddText("b");
    Record& first = r->GetList("items").AddRecord();
    first.SetInt("m_id", 1);
    first.SetInt("m_level", 0);
    first.GetList("gems").AddRecord().SetInt("slot", 2);
    // m_level stays unset here, so a round trip must still read its default of 1.
    r->GetList("items").AddRecord().SetInt("m_id", 2);
    r->MutableRecord("best").SetInt("m_id", 3);
    Record& attrib = r->GetList("attribs").AddRecord();
    attrib.SetInt("key", 5);
    attrib.SetInt("value", -1);
    r->SetInt("kind", 2);
    r->SetBool("flag", true);
    r->GetList("weights").AddNumber(0.5);
    r->GetList("chunks").AddText("");
    r->SetUInt("stamp", 4000000000u);
    r->SetInt("mark", -3);
    r->SetText("token", "t");
    r->SetText("title", "");
    return r;
}

}  // namespace mavo::test
