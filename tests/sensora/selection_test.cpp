// Which ids the camera library takes when the webcam list is something other
// than a plain file.

#include "sensora/interface/CameraSelection.h"

#include "formats/ListFiles.h"

#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const char* const kPipedLine = "*Piped#0471#0308\r\n";

class WithVariable {
public:
    explicit WithVariable(const char* value) { ::setenv("WCT_DEVICE", value, 1); }
    ~WithVariable() { ::unsetenv("WCT_DEVICE"); }
};

} // namespace

TEST(ChoosingIds, AListThatIsNoPlainFileIsNotReadAndTheVariableDecides)
{
    ScopedWorkDir dir;
    WithVariable variable("46d,8b0");
    for (SpecialFile kind : kSpecialFiles) {
        SCOPED_TRACE(describe(kind));
        ScopedSpecialFile special("ListeWebCam.txt", kind, kPipedLine);
        ASSERT_TRUE(special.made());
        const CameraIds ids = cam_choose_ids("ListeWebCam.txt");
        EXPECT_EQ(ids.vendor, 0x046Du);
        EXPECT_EQ(ids.product, 0x08B0u);
    }
    // The same line in a plain file is the one chosen.
    writeBytes("ListeWebCam.txt", kPipedLine);
    const CameraIds ids = cam_choose_ids("ListeWebCam.txt");
    EXPECT_EQ(ids.vendor, 0x0471u);
    EXPECT_EQ(ids.product, 0x0308u);
}

TEST(ChoosingIds, AListLargerThanAnyListIsNotReadAndTheVariableDecides)
{
    ScopedWorkDir dir;
    WithVariable variable("46d,8b0");
    // Sparse files, the chosen line at their start: gigabytes made at once.
    for (long long size : {kLargestListFile + 1, 1LL << 31, (1LL << 32) + 1}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(writeSparseFile("ListeWebCam.txt", size, kPipedLine));
        const CameraIds ids = cam_choose_ids("ListeWebCam.txt");
        ASSERT_EQ(ids.vendor, 0x046Du); // the first size read would stop it all
        EXPECT_EQ(ids.product, 0x08B0u);
    }
}
