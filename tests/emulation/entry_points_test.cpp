// The library's exports, as the program finds them by name.

#include "tests/emulation/EmulationSupport.h"

namespace {

TEST(EntryPoints, EachEntryHasItsPlainAndItsCxxNameForTheSameCode)
{
    const ClientRun run = RunClient("exports");

    ASSERT_CLIENT_OK(run);
    EXPECT_EQ(run.text("OnWebCam"), "same code");
    EXPECT_EQ(run.text("OnScanUSB"), "same code");
    EXPECT_EQ(run.text("OnTest"), "same code");
}

TEST(EntryPoints, OnTestGivesToto)
{
    const ClientRun run = RunClient("test");

    ASSERT_CLIENT_OK(run);
    EXPECT_EQ(run.text("text"), "Toto");
}

} // namespace
