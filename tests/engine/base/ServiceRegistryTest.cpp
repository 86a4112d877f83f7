#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/ServiceRegistry.h"

namespace {

using engine::ServiceRegistry;

// Services that write down when they are made and torn down. Each kind is its own
// type; `Mid` reaches for `Low` while it is being built, and `High` for `Mid`.
std::vector<std::string> gEvents;

template <int Kind>
struct Service {
    explicit Service(std::string name) : name(std::move(name)) {
        gEvents.push_back("+" + this->name);
    }
    ~Service() { gEvents.push_back("-" + name); }
    std::string name;
};
using Low = Service<0>;
using Mid = Service<1>;
using High = Service<2>;
using Other = Service<3>;

Low* low() {
    return ServiceRegistry::obtain<Low>([] { return std::make_shared<Low>("low"); }).get();
}
Mid* mid() {
    return ServiceRegistry::obtain<Mid>([] {
               low();
               return std::make_shared<Mid>("mid");
           })
        .get();
}
High* high() {
    return ServiceRegistry::obtain<High>([] {
               mid();
               return std::make_shared<High>("high");
           })
        .get();
}
Other* other() {
    return ServiceRegistry::obtain<Other>([] { return std::make_shared<Other>("other"); }).get();
}

class ServiceRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ServiceRegistry::reset();
        gEvents.clear();
    }
    void TearDown() override { ServiceRegistry::reset(); }
};

TEST_F(ServiceRegistryTest, MakesEachServiceOnceAndTearsThemDownNewestFirst) {
    High* first = high();
    EXPECT_EQ(high(), first);
    other();
    EXPECT_EQ(mid(), ServiceRegistry::find<Mid>().get());
    // What a service reached for while being built was complete before it.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"+low", "+mid", "+high", "+other"}));
    gEvents.clear();
    ServiceRegistry::reset();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"-other", "-high", "-mid", "-low"}));
    EXPECT_FALSE(ServiceRegistry::find<Low>());
}

TEST_F(ServiceRegistryTest, AServiceComesBackNewAfterATeardown) {
    mid();
    ServiceRegistry::release<Low>();  // alone: the others stay
    EXPECT_TRUE(ServiceRegistry::find<Mid>());
    EXPECT_FALSE(ServiceRegistry::find<Low>());
    ServiceRegistry::release<Low>();  // nothing to do the second time
    low();
    ServiceRegistry::reset();
    mid();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"+low", "+mid", "-low", "+low", "-low", "-mid",
                                                 "+low", "+mid"}));
    // The one created again is newer than the one created first: it goes first now.
    gEvents.clear();
    ServiceRegistry::release<Low>();
    low();
    ServiceRegistry::reset();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"-low", "+low", "-low", "-mid"}));
}

TEST_F(ServiceRegistryTest, AResetToAMarkKeepsWhatCameBefore) {
    low();
    ServiceRegistry::Mark run = ServiceRegistry::mark();
    high();
    other();
    ServiceRegistry::reset(run);
    EXPECT_TRUE(ServiceRegistry::find<Low>());
    EXPECT_FALSE(ServiceRegistry::find<Mid>());
    EXPECT_FALSE(ServiceRegistry::find<Other>());
    // A service torn down and made again after the mark belongs to the new run.
    ServiceRegistry::release<Low>();
    low();
    ServiceRegistry::reset(run);
    EXPECT_FALSE(ServiceRegistry::find<Low>());
}

TEST_F(ServiceRegistryTest, AHolderOfASharedServiceKeepsItThroughATeardown) {
    std::shared_ptr<Low> kept =
        ServiceRegistry::obtain<Low>([] { return std::make_shared<Low>("low"); });
    ServiceRegistry::reset();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"+low"}));
    EXPECT_NE(low(), kept.get());  // a new one for the next caller
    kept.reset();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"+low", "+low", "-low"}));
}

// A service whose teardown reaches for another service: the registry is in a sound
// state during it, and what the teardown creates goes too.
struct Reaching {
    ~Reaching() {
        sawItself = ServiceRegistry::find<Reaching>() != nullptr;
        other();
    }
    static inline bool sawItself = true;
};

TEST_F(ServiceRegistryTest, ATeardownMayUseTheRegistry) {
    ServiceRegistry::obtain<Reaching>([] { return std::make_shared<Reaching>(); });
    low();
    ServiceRegistry::reset();
    EXPECT_FALSE(Reaching::sawItself);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"+low", "-low", "+other", "-other"}));
}

}  // namespace
