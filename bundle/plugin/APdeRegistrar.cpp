// What every PDE class does alike: registering its prologue, the prologue itself, and its factory function.
#include "plugin/APDERegistry.h"
#include "plugin/APde.h"
#include "plugin/PlugInInstance.h"
#include "support/Exceptions.h"

// The registration happens while the registrar is being constructed, so constructing one is all it
// takes to make the prologue known under the factory ID.
APde::ARegistrarBase::ARegistrarBase(const char* factoryID, PMPDEPrologueProc prologue) : fFactoryID(factoryID) {
    APDERegistry::Register(fFactoryID, prologue);
}

void* APde::ARegistrarBase::CreateInstance(CFAllocatorRef allocator, CFUUIDRef requestedType) const noexcept {
    return ValueOrOnAnyError<void*>(nullptr, [&] {
        // An ID string that does not parse gives a null UUID, and the caller then gets null
        // instead of an instance.
        const auto factoryID = AdoptCF(CFUUIDCreateFromString(CFAllocatorGetDefault(), fFactoryID.GetCFString()));
        return factoryID ? CreatePDEPlugInInstance(allocator, requestedType, factoryID.Get()) : nullptr;
    });
}

OSStatus APde::ARegistrarBase::RunPrologue(std::unique_ptr<APde> (*create)(), PMPDEContext* outContext,
                                           OSType* outCreator, CFStringRef* outKind, CFStringRef* outTitle,
                                           UInt32* outMaxWidth, UInt32* outMaxHeight) noexcept {
    // The context is cleared before the other outputs are checked, so a caller that passes an
    // incomplete set still finds null there.
    if (outContext) *outContext = nullptr;
    if (!outContext || !outCreator || !outKind || !outTitle || !outMaxWidth || !outMaxHeight) {
        return kPMInvalidPDEContext;
    }
    return ValueOrOnAnyError<OSStatus>(kPMInvalidPDEContext, [&] {
        // The unique_ptr owns the PDE until Prologue has succeeded. If Prologue raises, the PDE is
        // destroyed and the context stays null; otherwise release() hands it to the dialog, and
        // PDETerminate deletes it later.
        std::unique_ptr<APde> pde = create();
        pde->Prologue(*outCreator, *outKind, *outTitle, *outMaxWidth, *outMaxHeight);
        *outContext = pde.release();
        return noErr;
    });
}
