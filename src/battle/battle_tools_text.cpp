// The text side of the battle tools: vectors written "x,y,z" and the skill records'
// protocol vectors.

#include <charconv>

#include "battle/battle_tools.h"
#include "battle/records/fight_config_schemas.h"
#include "platform/records/record.h"
#include "platform/runtime/text.h"

namespace mavo {

namespace {

/// A plain decimal number, surrounding blanks and a leading '+' allowed; false otherwise.
template <class N>
bool ParseNumber(std::string_view s, N& out) {
    std::string trimmed = text::Trim(s);
    std::string_view digits = trimmed;
    // from_chars accepts a minus sign but rejects a plus, so "+1.5" is handed on as "1.5"; a lone
    // "+" becomes empty and fails below.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty()) return false;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    // The end check rejects partial matches: "12px" stops after 12 and fails. A value out of range
    // for N fails through the error code.
    return error == std::errc() && end == digits.data() + digits.size();
}

/// The first `count` comma-separated numbers of `content`; later parts are ignored.
template <size_t Count>
std::array<float, Count> ReadNumbers(std::string_view content) {
    std::vector<std::string> parts = text::Split(content, ',');
    // Too few parts throw, so "1,2" is an error where three numbers are wanted, while "1,2,3,4"
    // passes and drops the 4.
    if (parts.size() < Count) {
        throw ArgumentError("expected " + std::to_string(Count) + " comma-separated numbers in \"" +
                            std::string(content) + "\"");
    }
    std::array<float, Count> numbers{};
    for (size_t i = 0; i < Count; ++i) {
        if (!ParseNumber(parts[i], numbers[i])) {
            throw ArgumentError("\"" + parts[i] + "\" is not a number in \"" + std::string(content) + "\"");
        }
    }
    return numbers;
}

}  // namespace

// Bad text gives 0 here, where the vector readers throw. The flag decides, not the value, because
// a partial match such as "12px" has already written 12 to it.
float BattleTools::FixParseFloat(std::string_view s) {
    float value = 0;
    return ParseNumber(s, value) ? value : 0.0f;
}

// Whole numbers only: "3.7" stops at the point and so gives 0, not 3.
int BattleTools::FixParseInt(std::string_view s) {
    int value = 0;
    return ParseNumber(s, value) ? value : 0;
}

// Only an empty string stands for the zero vector; malformed text throws ArgumentError.
Vector3 BattleTools::ReadVector3ForStr(std::string_view str) {
    if (str.empty()) return Vector3::zero();
    auto n = ReadNumbers<3>(str);
    return {n[0], n[1], n[2]};
}

Vector3 BattleTools::ReadVector3(std::string_view content, bool defaultToOne) {
    // The text "0,0,0" counts as unset, so with defaultToOne it gives ones. The comparison is on
    // the exact text: "0.0,0,0" is parsed and gives a true zero vector.
    if (content.empty() || content == "0,0,0") return defaultToOne ? Vector3::one() : Vector3::zero();
    auto n = ReadNumbers<3>(content);
    return {n[0], n[1], n[2]};
}

Vector2 BattleTools::ReadVector2(std::string_view content, bool defaultToOne) {
    // Same rule as ReadVector3: empty text or exactly "0,0" takes the default.
    if (content.empty() || content == "0,0") return defaultToOne ? Vector2(1, 1) : Vector2(0, 0);
    auto n = ReadNumbers<2>(content);
    return {n[0], n[1]};
}

void BattleTools::ReadTransformInfo(std::string_view content, Vector3& position, Vector3& rotate, Vector3& scale) {
    // Empty text means no change of place, turn or size, hence a scale of one and not zero.
    if (content.empty()) {
        position = rotate = Vector3::zero();
        scale = Vector3::one();
        return;
    }
    // The nine numbers run position, rotation, scale. They are all parsed before an output is
    // assigned, so a throw leaves the caller's three vectors untouched.
    auto n = ReadNumbers<9>(content);
    position = {n[0], n[1], n[2]};
    rotate = {n[3], n[4], n[5]};
    scale = {n[6], n[7], n[8]};
}

Vector3 BattleTools::ConvertPVec3ToVec3(const Record* v) {
    if (!v) return Vector3::zero();
    return {static_cast<float>(v->GetNumber("x")), static_cast<float>(v->GetNumber("y")),
            static_cast<float>(v->GetNumber("z"))};
}

Vector2 BattleTools::ConvertPVec2ToVec2(const Record* v) {
    if (!v) return {0, 0};
    return {static_cast<float>(v->GetNumber("x")), static_cast<float>(v->GetNumber("y"))};
}

// Writes the same field names that ConvertPVec3ToVec3 reads, so the two must change together.
Ref<Record> BattleTools::ConvertVec3ToPVec3(Vector3 v) {
    Ref<Record> record = FightConfigSchemas().Get("PBFightConfig.PVector3").New();
    record->SetNumber("x", v.x);
    record->SetNumber("y", v.y);
    record->SetNumber("z", v.z);
    return record;
}

Ref<Record> BattleTools::ConvertVec2ToPVec2(Vector2 v) {
    Ref<Record> record = FightConfigSchemas().Get("PBFightConfig.PVector2").New();
    record->SetNumber("x", v.x);
    record->SetNumber("y", v.y);
    return record;
}

}  // namespace mavo
