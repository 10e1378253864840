/*
 * Counts the live instances of each factory under the text of its UUID, so that separate objects
 * for the same UUID share a count.
 */
#include "foundation/CFPlugIn.h"

#include <map>

#include "foundation/Internal.h"

namespace {

// A factory not seen before starts at zero.
CFIndex& InstanceCount(CFUUIDRef factory) {
    static const Immortal<std::map<std::string, CFIndex>> counts;
    return (*counts)[CFStringGetUTF8(AdoptCF(CFUUIDCreateString(nullptr, factory)).Get())];
}

}  // namespace

void CFPlugInAddInstanceForFactory(CFUUIDRef factory) { ++InstanceCount(factory); }

void CFPlugInRemoveInstanceForFactory(CFUUIDRef factory) {
    // A removal without a matching addition leaves the count at zero.
    if (CFIndex& count = InstanceCount(factory); count > 0) --count;
}

CFIndex CFPlugInGetInstanceCount(CFUUIDRef factory) { return InstanceCount(factory); }
