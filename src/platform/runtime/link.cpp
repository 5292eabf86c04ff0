#include "platform/runtime/link.h"

#include <algorithm>

namespace mavo {

namespace {

// Never freed: links live in static storage and may be made and dropped in any order
// around the list's own lifetime.
std::vector<const LinkSlot*>& List() {
    static auto* list = new std::vector<const LinkSlot*>;
    return *list;
}

}  // namespace

LinkSlot::LinkSlot(std::string_view name, LinkRole role) : name_(name), role_(role) {
    List().push_back(this);
}

LinkSlot::~LinkSlot() {
    std::erase(List(), this);
}

const std::vector<const LinkSlot*>& LinkSlot::All() {
    return List();
}

}  // namespace mavo
