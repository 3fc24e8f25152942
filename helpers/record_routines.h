#pragma once
// Record identifiers and whole-table locking with retries.
#include "helpers/value.h"

namespace helpers {

// CREATEID(prefix): the prefix and ten digits from today's date and the time of day; a prefix
// that is not a text is a run-time argument error.
Value CreateId(const Arguments& arguments);
// IDONLAST(alias, width): the number after the "ID_" text of the table's last record, deleted
// or not, zero-filled to the width. Leaves hide-deleted on and the table on its last record.
Value IdOnLast(const Arguments& arguments);
// LOCKTABLE(aliases, attempts): true when every listed table is locked; after the attempts
// (5 when no value is given) have failed, a stop box tells the user and the result is false.
Value LockTable(const Arguments& arguments);

} // namespace helpers
