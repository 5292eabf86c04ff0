/*
 * Reads placements from two record shapes: nested vectors that may be missing, and flat effect
 * rows with one number per column.
 */
#include "effects/bind_info.h"

#include "platform/records/record.h"

namespace mavo {

namespace {

Vector3 VectorOf(const Record& record, std::string_view name) {
    // The type is asked first, so GetRecord is called only for a field that exists.
    const Record* v = record.Type().FindField(name) ? record.GetRecord(name) : nullptr;
    if (!v) return Vector3{};
    return Vector3(static_cast<float>(v->GetNumber("x")), static_cast<float>(v->GetNumber("y")),
                   static_cast<float>(v->GetNumber("z")));
}

float FloatOf(const Record& record, std::string_view name) { return static_cast<float>(record.GetNumber(name)); }

}  // namespace

BindInfo BindInfo::Create(const Record& pBindInfo) {
    BindInfo info;
    info.eulerAngle = VectorOf(pBindInfo, "eulerAngle");
    info.position = VectorOf(pBindInfo, "position");
    // Overwrites the default of one: an absent scale ends up as zero, and only FillData turns zero
    // into one.
    info.scale = VectorOf(pBindInfo, "scale");
    if (pBindInfo.Type().FindField("boneName")) info.boneName = pBindInfo.GetText("boneName");
    return info;
}

void BindInfo::FillData(const Record& effectInfo) {
    eulerAngle = Vector3(FloatOf(effectInfo, "angleX"), FloatOf(effectInfo, "angleY"), FloatOf(effectInfo, "angleZ"));
    position = Vector3(FloatOf(effectInfo, "posX"), FloatOf(effectInfo, "posY"), FloatOf(effectInfo, "posZ"));
    scale = Vector3(FloatOf(effectInfo, "scaleX"), FloatOf(effectInfo, "scaleY"), FloatOf(effectInfo, "scaleZ"));
    // The squared length is compared, so scales shorter than about 0.00001 count as zero; (0, 0,
    // 1) is kept.
    if (scale.SqrMagnitude() < 1e-10f) scale = Vector3::one();
    boneName = effectInfo.GetText("boneName");
}

}  // namespace mavo
