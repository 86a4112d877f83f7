// The wait for a page's late content: screens asking meanwhile go on in order once
// it has arrived, the fetch is asked for once when the first screen is up, and a
// desktop build never waits.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/ContentArrival.h"

namespace {

using engine::ContentArrival;

TEST(ContentArrival, WaitersGoOnInOrderOnceTheRestHasArrived) {
    ASSERT_TRUE(ContentArrival::complete()) << "a desktop build has everything";
    std::string trace;
    ContentArrival::whenComplete([&] { trace += "now "; });
    EXPECT_EQ(trace, "now ");

    int fetches = 0;
    ContentArrival::expectMore([&] { ++fetches; });
    EXPECT_FALSE(ContentArrival::complete());
    ContentArrival::whenComplete([&] { trace += "first "; });
    ContentArrival::whenComplete([&] {
        trace += "second ";
        ContentArrival::whenComplete([&] { trace += "inner "; });
    });
    ContentArrival::firstScreenShown();
    ContentArrival::firstScreenShown();
    EXPECT_EQ(fetches, 1) << "the rest is fetched once";
    EXPECT_EQ(trace, "now ");
    ContentArrival::arrived();
    EXPECT_TRUE(ContentArrival::complete());
    EXPECT_EQ(trace, "now first second inner ");
    ContentArrival::arrived();
    EXPECT_EQ(trace, "now first second inner ") << "told once";
}

}  // namespace
