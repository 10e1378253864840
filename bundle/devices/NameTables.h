// The names that the device tool uses for numbers, and the lookup in such tables.
#pragma once

#include <algorithm>
#include <string_view>

#include "support/AQVString.h"

enum AlertSeverity : UInt32 {
    kSeverityNone = 0,
    kSeverityDebug = 1,
    kSeverityInfo = 2,
    kSeverityWarning = 3,
    kSeverityError = 4,
    kSeverityFatal = 5,
};

// The state of work that the printer does on its own, such as a calibration.
enum JobState : UInt32 {
    kJobStateNotDone = 0,
    kJobStateCompleted = 1,
    kJobStateCanceled = 2,
    kJobStatePending = 3,
    kJobStateProcessing = 4,
    kJobStateObsoleted = 5,
    kJobStateNone = 6,
};

// A table is sorted by its keys.
template <class Key, class Value>
struct TableRow {
    Key key;
    Value value;
};

template <class Value>
using NamedRow = TableRow<std::u16string_view, Value>;
using NumberedRow = TableRow<SInt32, const char*>;

inline constexpr NamedRow<AlertSeverity> kSeverityTable[] = {
    {u"Debug", kSeverityDebug}, {u"Error", kSeverityError},     {u"Fatal", kSeverityFatal},
    {u"Info", kSeverityInfo},   {u"Warning", kSeverityWarning},
};

// Points per unit.
inline constexpr NamedRow<float> kSizeUnitsTable[] = {
    {u"meters", 72 / 0.0254},
    {u"micrometers", 72 / 25400.0},
    {u"tenThousandthsOfInches", 72 / 10000.0},
};

inline constexpr NamedRow<JobState> kJobStateTable[] = {
    {u"canceled", kJobStateCanceled},   {u"completed", kJobStateCompleted}, {u"notDone", kJobStateNotDone},
    {u"obsoleted", kJobStateObsoleted}, {u"pending", kJobStatePending},     {u"processing", kJobStateProcessing},
};

// By how many points the job's paper may exceed the loaded medium: 1 mm and 3 mm.
inline constexpr float kMediaWidthTolerance = 72 / 25.4;
inline constexpr float kMediaLengthTolerance = 3 * 72 / 25.4;

[[noreturn]] void ThrowNotInTable(std::u16string_view name);
[[noreturn]] void ThrowNotInTable(SInt32 number);

// Raises AQVNotFoundException for a key without a row.
template <class Key, class Value, size_t kCount>
Value LookupInTable(std::type_identity_t<Key> key, const TableRow<Key, Value> (&table)[kCount]) {
    const auto row = std::ranges::lower_bound(table, key, {}, &TableRow<Key, Value>::key);
    if (row == std::end(table) || row->key != key) ThrowNotInTable(key);
    return row->value;
}

template <class Value, size_t kCount>
Value LookupInTable(const AQVString& name, const NamedRow<Value> (&table)[kCount]) {
    return LookupInTable(name.View(), table);
}
