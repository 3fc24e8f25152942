/*
 * Reads a .lnk through the shell's ShellLink object. COM creates the object, its IPersistFile
 * interface loads the file, and each field is then copied into ShortcutFields. Both interfaces are
 * held by kit::UniqueInterface. Each failure is reported as a gtest failure and returns default
 * fields.
 */
#include "tests/support/shortcut_reader.h"

#include "kit/com.h"

#include <windows.h>

#include <objidl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

namespace testing_support {

ShortcutFields ReadShortcut(const std::wstring& path) {
    // CoCreateInstance needs COM initialised on this thread.
    kit::EnsureComInitialised();
    IShellLinkW* raw_link = nullptr;
    HRESULT made = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                    reinterpret_cast<void**>(&raw_link));
    EXPECT_EQ(made, S_OK);
    if (FAILED(made))
        return {};
    kit::UniqueInterface<IShellLinkW> link(raw_link);
    IPersistFile* raw_file = nullptr;
    EXPECT_EQ(link.get()->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&raw_file)),
              S_OK);
    // If QueryInterface fails, file stays empty and the check below reports the shortcut as
    // unloadable.
    kit::UniqueInterface<IPersistFile> file(raw_file);
    if (!file || file.get()->Load(path.c_str(), STGM_READ) != S_OK) {
        ADD_FAILURE() << "cannot load the shortcut";
        return {};
    }
    ShortcutFields fields;
    // One MAX_PATH buffer is reused: each getter overwrites it before it is copied into its field.
    wchar_t text[MAX_PATH] = {};
    // SLGP_RAWPATH gives the target as stored, without expanding environment strings.
    link.get()->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH);
    fields.target = text;
    link.get()->GetWorkingDirectory(text, MAX_PATH);
    fields.working_folder = text;
    link.get()->GetDescription(text, MAX_PATH);
    fields.description = text;
    link.get()->GetIconLocation(text, MAX_PATH, &fields.icon_index);
    fields.icon = text;
    link.get()->GetShowCmd(&fields.show);
    link.get()->GetArguments(text, MAX_PATH);
    fields.arguments = text;
    return fields;
}

} // namespace testing_support
