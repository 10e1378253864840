/*
 * Implements the counted plug-in object that comes before the PDE interface. The factory function
 * creates it for the printing dialog extension type only, and a query on it answers either the
 * object itself or a newly built PDE interface. The two are counted separately, so releasing one
 * does not release the other.
 */
#include "plugin/PlugInInstance.h"

#include <boost/noncopyable.hpp>
#include <type_traits>

#include "plugin/PDEInterface.h"
#include "support/BundlePaths.h"
#include "support/Exceptions.h"

namespace {

constexpr CFUUIDBytes kIUnknownID{{0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

HRESULT PlugInQueryInterface(void* instance, CFUUIDBytes interfaceID, void** outInterface) noexcept;
UInt32 PlugInAddRef(void* instance) noexcept;
UInt32 PlugInRelease(void* instance) noexcept;

// The first member points at the table inside the same object, the layout that COM-style callers
// expect, and one that a copy would break. Construction and destruction add and remove one
// instance for the factory, and the retained ID lasts until the removal is done.
struct PlugInInstance : boost::noncopyable {
    explicit PlugInInstance(CFUUIDRef factoryID) : fFactoryID(CFRef<CFUUIDRef>::Retain(factoryID)) {
        CFPlugInAddInstanceForFactory(factoryID);
    }
    ~PlugInInstance() { CFPlugInRemoveInstanceForFactory(fFactoryID.Get()); }

    const IUnknownVTbl* fInterface = &fTable;
    IUnknownVTbl fTable{nullptr, PlugInQueryInterface, PlugInAddRef, PlugInRelease};
    CFRef<CFUUIDRef> fFactoryID;
    UInt32 fRefCount = 1;
};
static_assert(std::is_standard_layout_v<PlugInInstance>, "The dialog finds the table through the first word.");

bool IsUUID(CFUUIDRef uuid, CFStringRef text) {
    const auto named = AdoptCF(CFUUIDCreateFromString(kCFAllocatorDefault, text));
    return named && CFEqual(uuid, named.Get());
}

HRESULT PlugInQueryInterface(void* instance, CFUUIDBytes interfaceID, void** outInterface) noexcept {
    if (outInterface) *outInterface = nullptr;
    // The output is already null here, so a failed query leaves no stale pointer behind.
    if (!instance || !outInterface) return E_NOINTERFACE;

    return ValueOrOnAnyError(E_NOINTERFACE, [&] {
        const auto& self = *static_cast<PlugInInstance*>(instance);
        const auto requested = AdoptCF(CFUUIDCreateFromUUIDBytes(kCFAllocatorDefault, interfaceID));
        if (CFEqual(requested.Get(), CFUUIDGetConstantUUIDWithBytes(kCFAllocatorDefault, kIUnknownID))) {
            self.fTable.AddRef(instance);
            *outInterface = instance;
            return S_OK;
        }
        if (!IsUUID(requested.Get(), kDialogExtensionIntfIDStr)) return E_NOINTERFACE;
        // Every successful query builds another interface object with a count of 1 and leaves this
        // instance's count alone. Any failure, even a lack of memory, is reported as
        // E_NOINTERFACE.
        return BuildPDEInterface(outInterface, self.fFactoryID.Get()) == noErr ? S_OK : E_NOINTERFACE;
    });
}

UInt32 PlugInAddRef(void* instance) noexcept {
    return instance ? ++static_cast<PlugInInstance*>(instance)->fRefCount : 0;
}

UInt32 PlugInRelease(void* instance) noexcept {
    auto* self = static_cast<PlugInInstance*>(instance);
    if (!self) return 0;
    const UInt32 count = --self->fRefCount;
    if (count == 0) delete self;
    return count;
}

}  // namespace

void* CreatePDEPlugInInstance(CFAllocatorRef, CFUUIDRef requestedType, CFUUIDRef factoryID) {
    // Runs before the type is checked, and passes the address of a function that lies in this
    // module.
    InitBundlePaths(reinterpret_cast<const void*>(&CreatePDEPlugInInstance));
    return ValueOrOnAnyError<void*>(nullptr, [&] {
        return IsUUID(requestedType, kPrinterModuleTypeIDStr) ? new PlugInInstance(factoryID) : nullptr;
    });
}
