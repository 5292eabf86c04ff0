// A send in the steady state allocates nothing: counted by replacing the global allocator.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "mvc_fixtures.h"

namespace {
bool counting = false;
int allocations = 0;

void* Allocate(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace mavo::mvc {
namespace {

class Quiet : public SimpleMediator {
public:
    using SimpleMediator::SimpleMediator;
    std::vector<std::string> ListNotificationInterests() const override {
        return {"LOADING_UPDATE_SCENE_PROGRESS", "OTHER"};
    }
    void HandleNotification(const Notification& n) override { sum += n.Body().ToDouble(); }
    double sum = 0;
};

TEST(FacadeAllocation, ASteadyStateSendAllocatesNothing) {
    auto facade = Make<Facade>();
    auto a = Make<Quiet>("a"), b = Make<Quiet>("b");
    facade->RegisterMediator(a);
    facade->RegisterMediator(b);
    int handled = 0;
    facade->RegisterCommand("LOADING_UPDATE_SCENE_PROGRESS", [&](const Notification&) { ++handled; });
    // A mediator that sends on: nested sends are part of the steady state too.
    auto relay = Make<testing::Recorder>("relay", std::vector<std::string>{"OTHER"});
    relay->onNotification = [&](const Notification& n) {
        facade->SendNotification("LOADING_UPDATE_SCENE_PROGRESS", n.Body(), "relayed by a long type name");
    };
    facade->RegisterMediator(relay);
    testing::Journal().reserve(1000);
    testing::Journal().clear();

    const std::string longName = "LOADING_UPDATE_SCENE_PROGRESS";
    counting = true;
    for (int i = 0; i < 100; ++i)
        facade->SendNotification(longName, Value(0.5), "progress of the scene load");
    facade->SendNotification("OTHER", Value(1.0));
    facade->SendNotification("NOBODY LISTENS TO THIS NAME");
    counting = false;
    testing::Journal().clear();

    EXPECT_EQ(allocations, 0);

    // The count is real: a text too long to be stored inline is one allocation.
    counting = true;
    testing::Journal().emplace_back(100, 'x');  // reserved above: only the text allocates
    counting = false;
    EXPECT_EQ(allocations, 1);
    EXPECT_EQ(handled, 101);
    EXPECT_DOUBLE_EQ(a->sum, 100 * 0.5 + 1.0 + 1.0);
}

}  // namespace
}  // namespace mavo::mvc
