#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/LogCapture.h"

namespace {

using platform::engine::Log;
using platform::engine::LogLevel;

// A message of several lines never leaves a line without its level, in the captured log as on the console.
TEST(Log, EveryLineOfAMessageCarriesItsLevel) {
    {
        tests::LogCapture log;
        Log::warning("current state 0 \n new game state 1\n");
        ASSERT_EQ(log.lines().size(), 2u);
        EXPECT_EQ(log.lines()[0].text, "current state 0 ");
        EXPECT_EQ(log.lines()[1].text, " new game state 1");
        EXPECT_EQ(log.lines()[1].level, LogLevel::Warning);
    }
    const Log::Sink none = Log::setSink({});
    testing::internal::CaptureStderr();
    Log::error("a\nb");
    const std::string console = testing::internal::GetCapturedStderr();
    Log::setSink(none);
    EXPECT_EQ(console, "[error] a\n[error] b\n");
}

}  // namespace
