// A VM started in the background against the probe class: the calls made meanwhile.
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "engine/platform/BackgroundVmStart.h"
#include "engine/platform/JniHelper.h"
#include "support/JniTestSupport.h"

using engine::BackgroundVmStart;
using engine::JniHelper;

namespace {

constexpr const char* kProbe = "moxalo/probe/Probe";

void note(const std::string& text) {
    JniHelper::callStaticVoidMethod(kProbe, "note", "(Ljava/lang/String;)V", text);
}

TEST(BackgroundVmStartTest, CallsMadeDuringTheStartReachTheHostInTheirOrder) {
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    std::vector<std::string> events;
    BackgroundVmStart::begin(
        MOXALO_PROBE_JAR, {"-Djava.awt.headless=true"},
        [gate] {
            gate.wait();
            // The starting thread calls in itself and is never made to wait for its own start.
            return JniHelper::callStaticBooleanMethod(kProbe, "yes", "()Z");
        },
        [&events](BackgroundVmStart::Outcome outcome) {
            events.push_back(outcome == BackgroundVmStart::Outcome::Started ? "started" : "failed");
        });
    note("a");
    {
        // A C string goes into the queue as a copy: its buffer is gone before the call.
        std::string temporary = "b";
        JniHelper::callStaticVoidMethod(kProbe, "note", "(Ljava/lang/String;)V", temporary.c_str());
        temporary.assign(64, 'x');
    }
    BackgroundVmStart::completeIfDone();  // still starting: nothing happens
    EXPECT_TRUE(BackgroundVmStart::pending());
    EXPECT_TRUE(events.empty());

    release.set_value();
    // A call with a result waits for the start; the queued calls are made before it.
    EXPECT_EQ(JniHelper::callStaticStringMethod(kProbe, "last", "()Ljava/lang/String;"), "ab");
    EXPECT_EQ(events, std::vector<std::string>{"started"});
    EXPECT_FALSE(BackgroundVmStart::pending());
    note("c");  // made at once now
    EXPECT_EQ(JniHelper::callStaticStringMethod(kProbe, "last", "()Ljava/lang/String;"), "c");
}

}  // namespace
