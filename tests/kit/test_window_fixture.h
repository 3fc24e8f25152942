#pragma once
// The fixture of the kit's tests of modal windows: a shown main window "WinTest" of 100 × 50 to
// own them, and every window destroyed after each test.
#include "kit/main_window.h"
#include "kit/modal_window.h"
#include "kit/window.h"

#include <gtest/gtest.h>

#include <string>

namespace kit {

class TestWindowFixture : public testing::Test {
  protected:
    void SetUp() override {
        DefineMainWindow({.name = L"WinTest", .title = L"test", .width = 100, .height = 50});
        EndWindow();
        ShowWindow(WindowHandle(L"WinTest"), SW_SHOWNA);
    }
    void TearDown() override { DestroyAllWindows(); }

    // A modal window of 80 × 30 over "WinTest", defined and ended.
    static void Define(const std::wstring& name, bool user_may_close = true) {
        DefineModalWindow({.name = name,
                           .owner = L"WinTest",
                           .left = 10,
                           .top = 10,
                           .width = 80,
                           .height = 30,
                           .user_may_close = user_may_close});
        EndWindow();
    }
    // The modal window of that name is active.
    static bool Active(const std::wstring& name) {
        Window* window = FindWindowByName(name);
        return window && window->modal.active;
    }
};

} // namespace kit
