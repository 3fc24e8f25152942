/*
 * Checks the Russian long date: the day with "-е", the month in the genitive, the year with "г."
 * and the weekday, where the last argument runs from 1 for Sunday to 7 for Saturday.
 */
#include "app/logic/date_text.h"

#include <gtest/gtest.h>

namespace vintrel {
namespace {

TEST(DateText, WorkedExamples) {
    EXPECT_EQ(DateText(5, 3, 2020, 5), L"5-е марта 2020 г. Четверг");
    // 25 characters pins the spacing, with no padding of the day.
    EXPECT_EQ(DateText(5, 3, 2020, 5).size(), 25u);
    EXPECT_EQ(DateText(31, 12, 2024, 3), L"31-е декабря 2024 г. Вторник");
}

TEST(DateText, EveryMonthAndWeekdayName) {
    const wchar_t* months[] = {L"января",   L"февраля", L"марта",  L"апреля",
                               L"мая",      L"июня",    L"июля",   L"августа",
                               L"сентября", L"октября", L"ноября", L"декабря"};
    // Weekday 1 is passed for every month and Sunday expected every time, so the weekday comes
    // from the argument, not from the date.
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(DateText(1, m, 2000, 1),
                  std::wstring(L"1-е ") + months[m - 1] + L" 2000 г. Воскресенье")
            << "month " << m;
    const wchar_t* days[] = {L"Воскресенье", L"Понедельник", L"Вторник", L"Среда",
                             L"Четверг",     L"Пятница",     L"Суббота"};
    for (int d = 1; d <= 7; ++d)
        EXPECT_EQ(DateText(9, 1, 2001, d), std::wstring(L"9-е января 2001 г. ") + days[d - 1])
            << "weekday " << d;
}

} // namespace
} // namespace vintrel
