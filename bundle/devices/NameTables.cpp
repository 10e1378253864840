/*
 * Checks at compile time that the shared name tables are sorted, and raises the exception for a
 * key that a lookup misses.
 */
#include "devices/NameTables.h"

#include "support/Exceptions.h"

namespace {

template <class Row, size_t kCount>
constexpr bool IsSorted(const Row (&table)[kCount]) {
    return std::ranges::is_sorted(table, {}, &Row::key);
}

// LookupInTable bisects, so an unsorted table could hide a key that it holds.
static_assert(IsSorted(kSeverityTable) && IsSorted(kSizeUnitsTable) && IsSorted(kJobStateTable));

[[noreturn]] void ThrowMiss(const std::string& key) {
    throw AQVNotFoundException("Element not found in LookupInTable: " + key);
}

}  // namespace

void ThrowNotInTable(std::u16string_view name) {
    ThrowMiss(AQVString(name.data(), name.size(), kQVStringCategoryImmutable).ToUTF8());
}

void ThrowNotInTable(SInt32 number) { ThrowMiss(std::to_string(static_cast<UInt16>(number))); }
