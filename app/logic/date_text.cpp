/*
 * Builds the date text from numeric parts by looking up month and weekday names in two 1-based
 * tables.
 */
#include "app/logic/date_text.h"

namespace vintrel {

const wchar_t* const AMSP[13] = {L"",        L"января", L"февраля", L"марта",   L"апреля",
                                 L"мая",     L"июня",   L"июля",    L"августа", L"сентября",
                                 L"октября", L"ноября", L"декабря"};

const wchar_t* const ADAY[8] = {L"",      L"Воскресенье", L"Понедельник", L"Вторник",
                                L"Среда", L"Четверг",     L"Пятница",     L"Суббота"};

std::wstring DateText(int day, int month, int year, int weekday) {
    // Month and weekday index the tables directly, so they must lie in 1..12 and 1..7. An index of
    // 0 gives an empty name.
    return std::to_wstring(day) + L"-е " + AMSP[month] + L" " + std::to_wstring(year) + L" г. " +
           ADAY[weekday];
}

} // namespace vintrel
