// A suite that ends early as an in-process suite does when a command raises an error: the kit's
// error handler shows its stop box, which the tests' box answerer closes like any box, and ends
// the process with exit code 0 before GoogleTest's summary. ctest runs it through the wrapper of
// every suite and passes only when that wrapper fails it (tests/support/expect_early_end.cmake).
#include "kit/error_handler.h"
#include "kit/image.h"
#include "tests/support/menu_item.h"

#include <gtest/gtest.h>

namespace {

TEST(EndsEarly, RunsBeforeTheError) {
    SUCCEED();
}

TEST(EndsEarly, RaisesAnErrorOfTheKit) {
    const vintrel::AnsweredBox box = vintrel::AnswerBoxDuring(
        [] { kit::Guarded([] { kit::SetPicture(L"WinNone", L"Image_X", L"DEF"); }); });
    ADD_FAILURE() << "the error handler returned; box shown: " << box.shown;
}

TEST(EndsEarly, NeverRuns) {
    ADD_FAILURE() << "ran after the error handler ended the process";
}

} // namespace
