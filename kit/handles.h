#pragma once
// Owning handles: one template, a closer per handle kind. Borrowed handles stay raw.
#include <windows.h>

#include <objidl.h>
#include <uxtheme.h>

#include <utility>

namespace kit {

template <typename Handle, typename Closer> class UniqueHandle {
  public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle) : handle_(handle) {}
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        reset(other.release());
        return *this;
    }
    ~UniqueHandle() { reset(); }

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != Handle{}; }
    Handle release() { return std::exchange(handle_, Handle{}); }
    void reset(Handle handle = Handle{}) {
        Handle old = std::exchange(handle_, handle);
        if (old != Handle{})
            Closer{}(old);
    }

  private:
    Handle handle_{};
};

struct GdiObjectCloser {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
struct DcCloser {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
struct KernelHandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
struct IconCloser {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
struct MenuCloser {
    void operator()(HMENU menu) const { DestroyMenu(menu); }
};
struct FindCloser {
    void operator()(HANDLE search) const { FindClose(search); }
};
struct GlobalMemoryCloser {
    void operator()(HGLOBAL memory) const { GlobalFree(memory); }
};
struct InterfaceReleaser {
    void operator()(IUnknown* object) const { object->Release(); }
};
struct ThemeCloser {
    void operator()(HTHEME theme) const { CloseThemeData(theme); }
};

using UniqueBitmap = UniqueHandle<HBITMAP, GdiObjectCloser>;
using UniqueBrush = UniqueHandle<HBRUSH, GdiObjectCloser>;
using UniquePen = UniqueHandle<HPEN, GdiObjectCloser>;
using UniqueFont = UniqueHandle<HFONT, GdiObjectCloser>;
using UniqueRegion = UniqueHandle<HRGN, GdiObjectCloser>;
using UniqueMemoryDc = UniqueHandle<HDC, DcCloser>;
using UniqueKernelHandle = UniqueHandle<HANDLE, KernelHandleCloser>;
using UniqueIcon = UniqueHandle<HICON, IconCloser>;
using UniqueMenu = UniqueHandle<HMENU, MenuCloser>;
using UniqueSearch = UniqueHandle<HANDLE, FindCloser>;
using UniqueGlobalMemory = UniqueHandle<HGLOBAL, GlobalMemoryCloser>;
// Owns one reference to a COM interface.
template <typename Interface> using UniqueInterface = UniqueHandle<Interface*, InterfaceReleaser>;
using UniqueTheme = UniqueHandle<HTHEME, ThemeCloser>;

// Owns what CreateFileW returned; its failure value INVALID_HANDLE_VALUE is held as no handle.
inline UniqueKernelHandle OwnedFile(HANDLE created) {
    return UniqueKernelHandle(created == INVALID_HANDLE_VALUE ? nullptr : created);
}

// Owns what FindFirstFileW returned; its failure value INVALID_HANDLE_VALUE is held as none.
inline UniqueSearch OwnedSearch(HANDLE found) {
    return UniqueSearch(found == INVALID_HANDLE_VALUE ? nullptr : found);
}

// GetDC / ReleaseDC of a window.
class WindowDc {
  public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    ~WindowDc() {
        if (dc_)
            ReleaseDC(window_, dc_);
    }
    HDC get() const { return dc_; }

  private:
    HWND window_;
    HDC dc_;
};

// SelectObject with the previous object put back at scope end. Declare the owned object
// before its selection so it outlives it.
class SelectionGuard {
  public:
    SelectionGuard(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    SelectionGuard(const SelectionGuard&) = delete;
    SelectionGuard& operator=(const SelectionGuard&) = delete;
    ~SelectionGuard() { SelectObject(dc_, previous_); }

  private:
    HDC dc_;
    HGDIOBJ previous_;
};

} // namespace kit
