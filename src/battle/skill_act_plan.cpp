/*
 * Copies a skill action record's sections and events into plain vectors for quick reading by
 * index. `Load` overwrites the previous plan in place.
 */
#include "battle/skill_act_plan.h"

#include "platform/records/record.h"

namespace mavo {

void SkillActPlan::Load(const Record* record) {
    sectionCount_ = 0;
    if (!record) return;
    const RecordList& sections = record->GetList("sectionList");
    // The vector grows but does not shrink. After a plan of three sections, one of a single
    // section leaves two old entries behind, which `SectionCount` keeps out of use.
    if (sections_.size() < static_cast<size_t>(sections.Count())) sections_.resize(static_cast<size_t>(sections.Count()));
    for (int i = 0; i < sections.Count(); ++i) {
        const Record& source = sections.At(i);
        Section& section = sections_[static_cast<size_t>(i)];
        section.totalTime = static_cast<float>(source.GetNumber("totalTime"));
        section.actTime = source.GetText("actTime");
        section.events.clear();
        const RecordList& events = source.GetList("eventList");
        for (int e = 0; e < events.Count(); ++e) {
            Record& event = events.At(e);
            section.events.push_back({Ref<Record>(&event), static_cast<float>(event.GetNumber("startTime"))});
        }
    }
    sectionCount_ = sections.Count();
}

}  // namespace mavo
