#pragma once
// `SkillActPlan`: the sections of one skill action record read out once, so that a step
// looks up start times and section lengths without going through the record by name.
// A timeline keeps one plan and refills it at every start; its lists keep their capacity.

#include <string>
#include <vector>

#include "platform/runtime/object.h"

namespace mavo {

class Record;

class SkillActPlan final {
public:
    struct Event {
        Ref<Record> record;  // PBSkillEventData
        float startTime = 0;
    };
    struct Section {
        float totalTime = 0;
        std::string actTime;
        std::vector<Event> events;
    };

    /// Reads `record` (a `PBSkillActInfo`); a null record has no sections.
    void Load(const Record* record);
    int SectionCount() const { return sectionCount_; }
    const Section& SectionAt(int index) const { return sections_[static_cast<size_t>(index)]; }

private:
    std::vector<Section> sections_;  // the first `sectionCount_` are in use
    int sectionCount_ = 0;
};

}  // namespace mavo
