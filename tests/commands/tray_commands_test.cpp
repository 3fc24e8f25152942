/*
 * Checks the clock's tray menu on the real, hidden clock: its colour table, its 22 entries in
 * order, their controls and commands, how each entry is measured and painted, and the marks that
 * start-up sets. Every entry is owner-drawn and carries a kit::MenuItemRecord pointer in its item
 * data. The fixture reads that pointer back by position and uses it to drive the clock window's
 * own WM_MEASUREITEM and WM_DRAWITEM handling. Paint measures an entry first, so the bitmap takes
 * the entry's height, and then draws it 160 pixels wide. TickShown counts black pixels in the
 * 22-pixel picture strip of such a painting to tell whether a check mark is drawn, and the
 * start-up test restarts the clock with chosen settings lines and a shortcut that startup_ clears.
 */
#include "commands/autostart.h"
#include "commands/tray_commands.h"
#include "kit/files.h"
#include "kit/menu_colours.h"
#include "kit/window.h"
#include "tests/support/bitmap_pixels.h"
#include "tests/support/clock_fixture.h"
#include "tests/support/menu_item.h"
#include "tests/support/path_exists.h"
#include "tests/support/startup_folder.h"

#include <vector>

namespace vintrel {
namespace {

class TrayMenuTest : public ClockFixture {
  protected:
    // The clock's shortcut in the real Startup folder, which the start-up marks read: cleared
    // before the clock is built and after the test.
    testing_support::StartupPlace startup_;

    // The menu belongs to the main window's record; get() only borrows it.
    HMENU Menu() const { return kit::FindWindowByName(kWinMain)->tray.menu.get(); }

    kit::MenuItemRecord& Record(int position) const {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_DATA;
        GetMenuItemInfoW(Menu(), position, TRUE, &info);
        // The item data is a pointer to the entry's record, so the reference points into the
        // menu's own records rather than to a copy.
        return *reinterpret_cast<kit::MenuItemRecord*>(info.dwItemData);
    }

    // Paints the item at that menu position into a bitmap the item's measured size.
    testing_support::Pixels Paint(int position, bool selected) const {
        kit::MenuItemRecord& record = Record(position);
        // The fields, in order, are the menu type, control id 0, the entry's command, width and
        // height left at 0 for the handler to fill, and the record as item data.
        MEASUREITEMSTRUCT measure{ODT_MENU, 0, record.command,
                                  0,        0, reinterpret_cast<ULONG_PTR>(&record)};
        SendMessageW(app.hwin, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
        // The width of 160 is fixed here; only the height comes from the measuring.
        return testing_support::PaintedPixels(
            160, static_cast<int>(measure.itemHeight), [&](HDC dc, const RECT& area) {
                // The entry is drawn whole, with ODS_SELECTED alone standing for the highlight,
                // into the bitmap's DC and area.
                DRAWITEMSTRUCT draw{ODT_MENU,
                                    0,
                                    record.command,
                                    ODA_DRAWENTIRE,
                                    static_cast<UINT>(selected ? ODS_SELECTED : 0),
                                    nullptr,
                                    dc,
                                    area,
                                    reinterpret_cast<ULONG_PTR>(&record)};
                SendMessageW(app.hwin, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
            });
    }

    // Whether the item at that menu position shows the check mark's 24 black pixels in its strip.
    bool TickShown(int position) const {
        auto pixels = Paint(position, false);
        int black = 0;
        // Columns 0 to 21 are the picture strip, where the tick is drawn; the caption area starts
        // at 22.
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < 22; ++x)
                black += pixels.at(x, y) == RGB(0, 0, 0);
        // Any count other than 0 or 24 means a partial tick or some other black in the strip, and
        // it fails here instead of reading as unticked.
        EXPECT_TRUE(black == 0 || black == 24) << black << " black pixels at " << position;
        return black == 24;
    }
};

TEST_F(TrayMenuTest, ColourTableAfterTheClockThemes) {
    // The table is compared whole and in order, so a colour moved within it fails as surely as a
    // changed one.
    std::vector<long long> expected = {16777215, 14474460, 0,        16777215, 10790052, 14473160,
                                       14473160, 0,        16777215, 10790052, 16777215, 14474460,
                                       14473160, 14473160, 16777215, 14474460, 14473160, 16777215,
                                       10725800, 16777215, 6956042,  6956042,  6956042,  6956042,
                                       0,        14736600, 13136960, 8421504};
    EXPECT_EQ(kit::GetMenuColours(), expected);
}

TEST_F(TrayMenuTest, EighteenItemsAndFourSeparatorsInOrder) {
    // nullptr marks a separator, at positions 8, 11, 16 and 19 of the 22.
    const wchar_t* expected[] = {L"Красный фон",       L"Зеленый фон",    L"Синий фон",
                                 L"Серый фон",         L"Голубой фон",    L"Фиолетовый фон",
                                 L"Коричневый фон",    L"Прозрачный фон", nullptr,
                                 L"Обрамление",        L"Прозрачность",   nullptr,
                                 L"Автозагрузка",      L"Звукой сигнал",  L"Поверх окон",
                                 L"Установка времени", nullptr,           L"Описание программы",
                                 L"Моя страница",      nullptr,           L"Убрать с экрана",
                                 L"Завершить работу"};
    ASSERT_EQ(GetMenuItemCount(Menu()), tray_position::kEntryCount);
    for (int i = 0; i < tray_position::kEntryCount; ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE;
        GetMenuItemInfoW(Menu(), i, TRUE, &info);
        // Separators are owner-drawn too; their record's flag and the menu's MFT_SEPARATOR type
        // must agree.
        EXPECT_TRUE(info.fType & MFT_OWNERDRAW) << i;
        EXPECT_EQ(Record(i).separator, expected[i] == nullptr) << i;
        EXPECT_EQ((info.fType & MFT_SEPARATOR) != 0, expected[i] == nullptr) << i;
        if (expected[i]) {
            EXPECT_EQ(Record(i).caption, expected[i]) << i;
        }
    }
}

// Items without a name of their own are "DummyMenuName" + their control index; separators are
// no controls, so they take no index.
TEST_F(TrayMenuTest, ItemsAreNamedControlsAndSeparatorsAreNot) {
    // The dummy numbers run from 1 to 18 over the 18 items alone, named ones included, so Hide and
    // Quit, the 17th and 18th items, get 17 and 18.
    const struct {
        int position;
        const wchar_t* name;
    } items[] = {
        {tray_position::kRed, L"DummyMenuName1"},
        {tray_position::kGreen, L"DummyMenuName2"},
        {tray_position::kBlue, L"DummyMenuName3"},
        {tray_position::kGrey, L"DummyMenuName4"},
        {tray_position::kLightBlue, L"DummyMenuName5"},
        {tray_position::kViolet, L"DummyMenuName6"},
        {tray_position::kBrown, L"DummyMenuName7"},
        {tray_position::kSeeThrough, L"DummyMenuName8"},
        {tray_position::kBorder, L"mBorder"},
        {tray_position::kTransparency, L"mTraClock"},
        {tray_position::kStartUp, L"mStartUp"},
        {tray_position::kAlarm, L"mAlarm"},
        {tray_position::kTopMost, L"mTopMost"},
        {tray_position::kSetTime, L"mSetTime"},
        {tray_position::kAbout, L"A6"},
        {tray_position::kMyPage, L"A7"},
        {tray_position::kHide, L"DummyMenuName17"},
        {tray_position::kQuit, L"DummyMenuName18"},
    };
    for (const auto& item : items) {
        const kit::Control* control = kit::FindControl(*kit::FindWindowByName(kWinMain), item.name);
        ASSERT_TRUE(control) << "no control named " << std::wstring(item.name).c_str();
        // The control's id must be both the record's command and the menu entry's id, so that
        // choosing the entry reaches that control.
        EXPECT_EQ(control->id, Record(item.position).command) << item.position;
        EXPECT_EQ(GetMenuItemID(Menu(), item.position), control->id) << item.position;
    }
    for (int separator : tray_position::kSeparators) {
        // Separators carry command 0, both in their record and in the menu.
        EXPECT_EQ(Record(separator).command, 0u) << separator;
        EXPECT_EQ(GetMenuItemID(Menu(), separator), 0u) << separator;
    }
    // These names would exist if separators took indices; none of them may.
    for (const wchar_t* taken_by_separators_before :
         {L"DummyMenuName9", L"DummyMenuName19", L"DummyMenuName22"})
        EXPECT_FALSE(kit::FindControl(*kit::FindWindowByName(kWinMain), taken_by_separators_before))
            << std::wstring(taken_by_separators_before).c_str();
}

TEST_F(TrayMenuTest, ItemsAreMeasuredFromTheirCaption) {
    HDC dc = GetDC(app.hwin);
    // Expected sizes are measured here in DEFAULT_GUI_FONT, so the test holds only while the
    // handler measures captions in that same font.
    HGDIOBJ previous = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    // One separator and three items with captions of different lengths.
    for (int position : {tray_position::kRed, tray_position::kSeparators[0],
                         tray_position::kSetTime, tray_position::kQuit}) {
        kit::MenuItemRecord& record = Record(position);
        MEASUREITEMSTRUCT measure{ODT_MENU, 0, record.command,
                                  0,        0, reinterpret_cast<ULONG_PTR>(&record)};
        SendMessageW(app.hwin, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
        if (record.separator) {
            // A separator is 8 pixels high and asks for no width.
            EXPECT_EQ(measure.itemHeight, 8u);
            EXPECT_EQ(measure.itemWidth, 0u);
            continue;
        }
        SIZE text{};
        GetTextExtentPoint32W(dc, record.caption.c_str(), static_cast<int>(record.caption.size()),
                              &text);
        // The width is the caption's width plus 32, and the height is the caption's height raised
        // to at least 20, plus 4, so it is never below 24: a 13-pixel caption gives 24, a 22-pixel
        // one 26.
        EXPECT_EQ(measure.itemWidth, static_cast<UINT>(text.cx + 32)) << position;
        EXPECT_EQ(measure.itemHeight, static_cast<UINT>(std::max<LONG>(text.cy, 20) + 4))
            << position;
        EXPECT_GE(measure.itemHeight, 24u);
    }
    // The previous font goes back into the DC before the DC is released.
    SelectObject(dc, previous);
    ReleaseDC(app.hwin, dc);
}

TEST_F(TrayMenuTest, PlainHighlightedAndSeparatorPaint) {
    // c3 is the strip's colour at its left edge and the whole fill of a highlighted item.
    const COLORREF c3 = RGB(200, 215, 220), white = RGB(255, 255, 255);
    auto plain = Paint(tray_position::kRed, false);
    EXPECT_EQ(plain.at(0, 2), c3) << "the picture strip starts at {200,215,220}";
    EXPECT_EQ(plain.at(22, 2), white) << "the caption area starts white";
    // Only the red channel is checked, within 2 of 220 at the right edge, to allow for the
    // gradient's last step.
    EXPECT_NEAR(GetRValue(plain.at(plain.width - 1, 2)), 220, 2) << "and shades to {220,220,220}";
    // Two strip points that differ show that the strip is shaded, not flat.
    EXPECT_NE(plain.at(10, 2), plain.at(21, 2)) << "the strip is a gradient";

    auto selected = Paint(tray_position::kRed, true);
    EXPECT_EQ(selected.at(0, 0), c3);
    // The outline lies one pixel in from the edges, at (1, 1) and at (width - 2, height - 2).
    EXPECT_EQ(selected.at(1, 1), RGB(10, 36, 106)) << "outline";
    EXPECT_EQ(selected.at(selected.width - 2, selected.height - 2), RGB(10, 36, 106));
    EXPECT_EQ(selected.at(5, selected.height / 2), c3) << "flat over the picture strip too";
    bool white_caption = false;
    // Somewhere inside the outline, the highlighted caption area must still contain white.
    for (int x = 26; x < selected.width - 2; ++x)
        for (int y = 2; y < selected.height - 2; ++y)
            white_caption |= selected.at(x, y) == white;
    EXPECT_TRUE(white_caption);

    auto separator = Paint(tray_position::kSeparators[0], false);
    // A separator paints a grey line on row 4 and white on row 5 across its whole width.
    ASSERT_EQ(separator.height, 8);
    for (int x : {0, 10, 30, separator.width - 1}) {
        EXPECT_EQ(separator.at(x, 4), RGB(168, 169, 163)) << x;
        EXPECT_EQ(separator.at(x, 5), white) << x;
    }
}

TEST_F(TrayMenuTest, CheckMarkShowsABlackTickInTheStrip) {
    auto count_black = [](const testing_support::Pixels& pixels) {
        int black = 0;
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < 22; ++x)
                black += pixels.at(x, y) == RGB(0, 0, 0);
        return black;
    };
    // The mark is turned off first, so the count of 24 after turning it on cannot come from an
    // earlier state.
    SetMenuMark(L"mAlarm", false);
    EXPECT_EQ(count_black(Paint(tray_position::kAlarm, false)), 0) << "UNCHECK shows nothing";
    SetMenuMark(L"mAlarm", true);
    auto checked = Paint(tray_position::kAlarm, false);
    EXPECT_EQ(count_black(checked), 24) << "the tick's 24 pixels";
    // The tick's rows and columns start 2 pixels right and 4 down in the item, so row 3, column 12
    // is pixel (14, 7).
    EXPECT_EQ(checked.at(2 + 12, 4 + 3), RGB(0, 0, 0)) << "row 3 column 12";
    EXPECT_EQ(checked.at(2 + 7, 4 + 10), RGB(0, 0, 0)) << "row 10 column 7";
}

// The start-up marks follow the alarm switch and the always-on-top flag read from the file, and
// the Startup shortcut's presence, each its own item.
TEST_F(TrayMenuTest, StartupMarksShowTheSavedStateAndTheShortcut) {
    // startup_ must have found the Startup folder and cleared the clock's shortcut; otherwise the
    // no-tick check below could read a leftover shortcut.
    ASSERT_TRUE(startup_.ready()) << "no Startup folder";
    const std::wstring shortcut = StartupShortcutPath();
    ASSERT_EQ(shortcut, startup_.shortcut()) << "the clock's shortcut is the one cleared";
    ASSERT_FALSE(testing_support::PathExists(shortcut)) << "the shortcut's place stays taken";
    // With no settings file and no shortcut, no item is ticked; TickShown also fails on a partial
    // tick.
    EXPECT_FALSE(TickShown(tray_position::kAlarm) || TickShown(tray_position::kTopMost) ||
                 TickShown(tray_position::kStartUp))
        << "no file, no shortcut: no tick";
    // Each pair of items differs in one case at least, so no item shows another's state.
    const struct {
        bool alarm, topmost, shortcut;
    } cases[] = {{true, true, true}, {true, false, true}, {false, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "alarm " << c.alarm << ", on top " << c.topmost
                                        << ", shortcut " << c.shortcut);
        if (c.shortcut) {
            // The shortcut is written as an empty file, because the mark depends only on its
            // presence at start-up.
            CreateDirectoryW(app.pathstup.c_str(), nullptr); // may be there already
            ASSERT_TRUE(kit::WriteWholeFile(shortcut, ""));
        }
        // The seventh field sets the alarm switch and the eighth the always-on-top flag, written
        // the same way as in the topmost test.
        RestartWithSettings(std::string("5,100,1,0,0,05:12,") + (c.alarm ? "1" : "0") + "," +
                            (c.topmost ? "1" : "0") + ",0");
        // The shortcut is cleared right after the restart has read it, so the next case and the
        // teardown begin without it.
        ASSERT_TRUE(startup_.Clear()) << "the shortcut's place stays taken";
        EXPECT_EQ(TickShown(tray_position::kAlarm), c.alarm) << "mAlarm";
        EXPECT_EQ(TickShown(tray_position::kTopMost), c.topmost) << "mTopMost";
        EXPECT_EQ(TickShown(tray_position::kStartUp), c.shortcut) << "mStartUp";
    }
}

} // namespace
} // namespace vintrel
