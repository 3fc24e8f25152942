/*
 * Finds a routine by name in a fixed table, comparing letters without regard to case, and runs it.
 * Call turns an unknown name into a BASE error with code 1001.
 */
#include "helpers/routines.h"

#include "helpers/record_routines.h"
#include "helpers/text_routines.h"
#include "kit/error.h"

#include <cwctype>

namespace helpers {

namespace {

struct NamedRoutine {
    std::wstring_view name;
    Routine routine;
};

constexpr NamedRoutine kRoutines[] = {
    {L"UPPERR", Upperr},           {L"LOWERR", Lowerr},
    {L"MASKBINDATA", MaskBinData}, {L"UNMASKBINDATA", UnmaskBinData},
    {L"CREATEID", CreateId},       {L"IDONLAST", IdOnLast},
    {L"LOCKTABLE", LockTable},
};

constexpr int kUndefinedFunctionCode = 1001;

// The table names are all capitals, so only the name looked up is upper-cased: "upperr" matches
// "UPPERR".
bool SameRoutineName(std::wstring_view upper_case, std::wstring_view name) {
    if (upper_case.size() != name.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (std::towupper(name[i]) != upper_case[i])
            return false;
    return true;
}

} // namespace

Routine FindRoutine(std::wstring_view name) {
    // The first match in table order is returned; the table holds no duplicate names.
    for (const NamedRoutine& entry : kRoutines)
        if (SameRoutineName(entry.name, name))
            return entry.routine;
    return nullptr;
}

Value Call(std::wstring_view name, const Arguments& arguments) {
    if (Routine routine = FindRoutine(name))
        return routine(arguments);
    throw kit::Error(L"BASE", kUndefinedFunctionCode, L"Undefined function", std::wstring(name));
}

} // namespace helpers
