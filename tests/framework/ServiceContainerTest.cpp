/*
 * Checks a process-wide registry that maps a contract type to one service object. Services are
 * registered under the template argument, either as a borrowed pointer or as an owning shared_ptr,
 * and looked up by the same type. Since the tests share one instance, the fixture clears it around
 * each of them.
 */
#include "framework/saving/ServiceContainer.h"

#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

using Framework::Utility::ServiceContainer;

namespace {

struct IGreeter {
    virtual ~IGreeter() = default;
    virtual int Id() const = 0;
};
struct Greeter : IGreeter {
    explicit Greeter(int id) : _id(id) {}
    int Id() const override { return _id; }
    int _id;
};
struct INeverRegistered {
    virtual ~INeverRegistered() = default;
};

class ServiceContainerTest : public ::testing::Test {
protected:
    // Tests register pointers to their own locals, so an entry left behind would dangle in the
    // next test.
    void SetUp() override { ServiceContainer::Instance().Clear(); }
    void TearDown() override { ServiceContainer::Instance().Clear(); }
    ServiceContainer& Container() { return ServiceContainer::Instance(); }
};

TEST_F(ServiceContainerTest, SecondRegistrationReplacesTheFirst) {
    Greeter first(1), second(2);
    Container().AddService<IGreeter>(&first);
    Container().AddService<IGreeter>(&second);
    ASSERT_NE(Container().GetService<IGreeter>(), nullptr);
    EXPECT_EQ(Container().GetService<IGreeter>()->Id(), 2);
}

TEST_F(ServiceContainerTest, RemoveOnlyTakesOutTheRegisteredObject) {
    Greeter older(1), newer(2);
    Container().AddService<IGreeter>(&older);
    Container().AddService<IGreeter>(&newer);

    // Removal compares the object as well as the contract; otherwise the late call would take out
    // the newer service.
    Container().RemoveService<IGreeter>(&older); // the older component is destroyed late
    EXPECT_EQ(Container().GetService<IGreeter>(), &newer);

    Container().RemoveService<IGreeter>(&newer);
    EXPECT_EQ(Container().GetService<IGreeter>(), nullptr);
}

TEST_F(ServiceContainerTest, TheKeyIsTheContractNotTheImplementation) {
    Greeter greeter(7);
    Container().AddService<IGreeter>(&greeter);
    // Greeter implements IGreeter but was not registered under its own type, and lookup does not
    // search by inheritance.
    EXPECT_EQ(Container().GetService<Greeter>(), nullptr);
    EXPECT_EQ(Container().GetService<IGreeter>(), &greeter);
}

TEST_F(ServiceContainerTest, UnregisteredContractGivesNullAndFalse) {
    // A non-null start value shows that a failed fill resets the pointer.
    INeverRegistered* found = reinterpret_cast<INeverRegistered*>(&found); // anything but null
    EXPECT_EQ(Container().GetService<INeverRegistered>(), nullptr);
    EXPECT_FALSE(Container().FillService(found));
    EXPECT_EQ(found, nullptr);

    Greeter greeter(3);
    Container().AddService<IGreeter>(&greeter);
    IGreeter* filled = nullptr;
    EXPECT_TRUE(Container().FillService(filled));
    EXPECT_EQ(filled, &greeter);
}

TEST_F(ServiceContainerTest, OwnedServiceLivesUntilRemovedOrReplaced) {
    auto owned = std::make_shared<Greeter>(5);
    std::weak_ptr<Greeter> watch = owned;
    // Moving hands over the sole strong reference, so watch now tells whether the container still
    // keeps the object alive.
    Container().AddService<IGreeter>(std::move(owned));
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(Container().GetService<IGreeter>()->Id(), 5);

    Greeter borrowed(6);
    Container().AddService<IGreeter>(&borrowed);
    EXPECT_TRUE(watch.expired());
}

TEST_F(ServiceContainerTest, ConcurrentCallersAlwaysSeeAWholeRegistration) {
    Greeter a(1), b(2);
    // Registered before the threads start, so a reader has no valid reason to see null.
    Container().AddService<IGreeter>(&a);
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                // Threads 0 and 2 keep swapping the registration while 1 and 3 read it. A
                // replacement must look like one step: a moment of null between old and new would
                // count as wrong.
                if (t % 2 == 0) {
                    Container().AddService<IGreeter>(i % 2 ? &a : &b);
                } else if (auto* found = Container().GetService<IGreeter>(); found != &a && found != &b) {
                    ++wrong;
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
