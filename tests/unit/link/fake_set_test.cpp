// The fake set stops a program that polls it in a loop going nowhere, and
// only that: polls that see bytes or a moving clock never trip it.
#include <gtest/gtest.h>

#include <vector>

#include "unit/link/fake_set.h"

namespace kt3::test {
namespace {

class FakeSetPolls : public ::testing::Test {
  protected:
    FakeSetPolls() { set.open("/dev/fake0", {}); }
    void poll(int times) {
        for (int i = 0; i < times; ++i) {
            std::vector<std::uint8_t> bytes;
            set.readAvailable(bytes);
        }
    }
    VirtualClock clock;
    FakeSet set{clock};
};

TEST_F(FakeSetPolls, ReadsAndWaitsThatChangeNothingFailTheTest) {
    set.maxIdlePolls = 50;
    poll(50);
    EXPECT_THROW(poll(1), NoProgress);
    // A wait that cannot wait (nothing to come, none of its time left) counts too.
    poll(50);
    EXPECT_THROW(set.wait(nullptr, 0), NoProgress);
}

TEST_F(FakeSetPolls, BytesOrTimeBetweenPollsAreProgress) {
    set.maxIdlePolls = 50;
    for (int i = 0; i < 200; ++i) {
        poll(40);
        if (i % 2 == 0)
            clock.advance(1);
        else
            set.send("x", 0);
    }
    SUCCEED();
}

}  // namespace
}  // namespace kt3::test
