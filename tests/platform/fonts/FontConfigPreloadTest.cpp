// fontconfig's files read on a thread of their own: waiting for them is safe however often, and
// a preload that is never waited for is waited for as it goes (a thread left running would end
// the program).
#include <gtest/gtest.h>

#include "platform/fonts/FontConfigPreload.h"

namespace {

TEST(FontConfigPreload, MayBeWaitedForAnyNumberOfTimes) {
    { const TFontConfigPreload unwaited; }
    TFontConfigPreload preload;
    preload.Wait();
    preload.Wait();
}

}  // namespace
