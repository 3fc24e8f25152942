/*
 * Makes a kit window of any kind. The record goes into the window table first, then gets a window
 * class of its own and a hidden platform window bound to the record, then a tooltip control. Last,
 * the record becomes the innermost open definition, which a later EndDefinition must close.
 */
#include "kit/window_creation.h"

#include "kit/error.h"
#include "kit/named_image.h"
#include "kit/tooltip.h"
#include "kit/window_class_name.h"
#include "kit/window_procedure.h"

namespace kit {

namespace {

std::wstring RegisterWindowClass(const std::wstring& window_name, HBRUSH background,
                                 const std::wstring& icon, UINT style) {
    std::wstring class_name = WindowClassName(window_name);
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.style = style;
    window_class.lpfnWndProc = WindowProcedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    // Class icons live as long as the process; the platform's default icon where none loads.
    window_class.hIcon = LoadNamedIcon(icon, GetSystemMetrics(SM_CXICON)).release();
    window_class.hIconSm = LoadNamedIcon(icon, GetSystemMetrics(SM_CXSMICON)).release();
    // A missing small icon needs no fallback: the platform derives one from the large icon.
    if (!window_class.hIcon)
        window_class.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = background;
    window_class.lpszClassName = class_name.c_str();
    Created(RegisterClassExW(&window_class), L"", window_name);
    return class_name;
}

} // namespace

Window& CreateKitWindow(std::unique_ptr<Window> record, const KitWindowDef& def) {
    record->name = def.name;
    record->kind = def.kind;
    record->background = def.background;
    // If AddWindow throws on a taken name, the record and this brush are destroyed together; no
    // class has been registered yet.
    record->background_brush.reset(CreateSolidBrush(def.background));
    // Added before its class is registered: AddWindow first frees ended windows, whose destructors
    // unregister a class of the same name that RegisterClassExW would otherwise refuse.
    Window& added = AddWindow(std::move(record));
    added.class_name =
        RegisterWindowClass(def.name, added.background_brush.get(), def.icon, def.class_style);
    // The window procedure stores the handle in the window at WM_NCCREATE.
    Created(CreateWindowExW(0, added.class_name.c_str(), def.title.c_str(), def.style, def.left,
                            def.top, def.width, def.height, def.owner, nullptr,
                            GetModuleHandleW(nullptr), &added),
            L"", def.name);
    added.tooltip = CreateTooltipControl(added);
    // Opened last, so that controls defined next attach to this window only once it is fully made.
    OpenDefinition(added);
    return added;
}

} // namespace kit
