/*
 * Holds a log line's stack text, either given at once or produced on the first read, in a record
 * that copies share.
 */
#include "platform/runtime/log_stack.h"

namespace mavo {

LogStack::LogStack(std::string text) {
    if (text.empty()) return;
    naming_ = std::make_shared<Naming>();
    naming_->text = std::move(text);
    naming_->named = true;
    // Spends the flag, so that Text never calls the empty name.
    std::call_once(naming_->once, [] {});
}

LogStack LogStack::Deferred(std::function<std::string()> name) {
    LogStack stack;
    stack.naming_ = std::make_shared<Naming>();
    stack.naming_->name = std::move(name);
    return stack;
}

const std::string& LogStack::Text() const {
    static const std::string none;
    if (!naming_) return none;
    Naming& naming = *naming_;
    std::call_once(naming.once, [&naming] {
        try {
            naming.text = naming.name();
        } catch (...) {
            // A naming that throws counts as done, with empty text; letting the exception out
            // would make call_once run it again.
            naming.text.clear();
        }
        naming.name = nullptr;
        naming.named = true;
    });
    return naming.text;
}

bool LogStack::IsNamed() const { return !naming_ || naming_->named; }

}  // namespace mavo
