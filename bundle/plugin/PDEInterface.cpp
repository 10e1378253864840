/*
 * Connects the dialog's C-style table of entries to the C++ object of one pane. BuildPDEInterface
 * makes a counted interface object whose table holds the factory's own prologue beside the entries
 * defined here. That prologue creates the PDE and hands it out as the context; the later entries
 * turn the context back into the PDE and run one of its steps inside a guard that converts
 * exceptions to a status. PDETerminate ends the PDE's life, so a context must not be used after
 * it.
 */
#include "plugin/PDEInterface.h"

#include <new>

#include "info/core/ATorvelInfoMgr.h"
#include "plugin/APDERegistry.h"
#include "plugin/APde.h"
#include "support/Exceptions.h"

namespace {

constexpr PMPlugInAPIVersion kAPIVersion{1, 0, 1, 0};

// The base points at the table inside the same object, so a copy would point into the original;
// hence noncopyable. Each object has its own table because the prologue entry differs between
// factories.
struct PDEInterface : PlugInIntf, boost::noncopyable {
    explicit PDEInterface(const PlugInIntfVTable& table) : PlugInIntf{&fTable}, fTable(table) {}

    PlugInIntfVTable fTable;
    UInt32 fRefCount = 1;
};

// Runs `work` on the context's PDE. The dialog gets the status that it answers, if any, and one and the same for every
// failure.
template <class Work>
OSStatus AtPdeBoundary(PMPDEContext context, Work&& work) noexcept {
    return ValueOrOnAnyError<OSStatus>(kPMInvalidPDEContext, [&] {
        APde& pde = APde::FromContext(context);
        // Work that answers nothing counts as successful once it returns; work that answers a
        // status passes it through.
        if constexpr (std::is_void_v<decltype(work(pde))>) {
            work(pde);
            return noErr;
        } else {
            return work(pde);
        }
    });
}

CFRef<CFMutableArrayRef> CreateSummaryArray() {
    auto array = AdoptCF(CFArrayCreateMutable(kCFAllocatorSystemDefault, 0, &kCFTypeArrayCallBacks));
    if (!array) throw std::bad_alloc();
    return array;
}

OSStatus PDERetain(PlugInIntf* object) noexcept {
    if (object) ++static_cast<PDEInterface*>(object)->fRefCount;
    return noErr;
}

OSStatus PDERelease(PlugInIntf** ioObject) noexcept {
    if (!ioObject || !*ioObject) return paramErr;
    // The caller's pointer is cleared even when other references keep the object alive, since this
    // caller has given up its own.
    auto* object = static_cast<PDEInterface*>(std::exchange(*ioObject, nullptr));
    if (--object->fRefCount == 0) delete object;
    return noErr;
}

OSStatus PDEGetAPIVersion(PlugInIntf*, PMPlugInAPIVersion* outVersion) noexcept {
    if (!outVersion) return paramErr;
    *outVersion = kAPIVersion;
    return noErr;
}

OSStatus PDEInitialize(PMPDEContext context, PMPDEFlags* outFlags, PMPDERef ref, ControlRef parentUserPane,
                       PMPrintSession session) noexcept {
    return AtPdeBoundary(context, [&](APde& pde) {
        return pde.SetUp(outFlags, ref, parentUserPane, session) ? noErr : kPMInvalidPDEContext;
    });
}

OSStatus PDESync(PMPDEContext context, PMPrintSession session, Boolean reinitialize) noexcept {
    // A refusal by Sync has a status of its own, so it can be told from an exception, which
    // becomes kPMInvalidPDEContext.
    return AtPdeBoundary(context,
                         [&](APde& pde) { return pde.Sync(session, reinitialize) ? noErr : kPMDontSwitchPDEError; });
}

OSStatus PDEGetSummaryText(PMPDEContext context, CFArrayRef* outTitles, CFArrayRef* outValues) noexcept {
    if (!outTitles || !outValues) return kPMInvalidPDEContext;
    return AtPdeBoundary(context, [&](APde& pde) {
        // Both arrays are filled before either output is written. If a step raises, the arrays are
        // released and the outputs stay untouched; on success Detach passes both references to the
        // dialog.
        auto titles = CreateSummaryArray();
        auto values = CreateSummaryArray();
        pde.GetInfoManager()->ReadPageSetupFromTicket();
        pde.GetSummaryText(titles.Get(), values.Get());
        *outTitles = titles.Detach();
        *outValues = values.Detach();
    });
}

OSStatus PDEOpen(PMPDEContext context) noexcept {
    return AtPdeBoundary(context, [](APde& pde) { pde.Open(); });
}

OSStatus PDEClose(PMPDEContext context) noexcept {
    return AtPdeBoundary(context, [](APde& pde) { pde.Close(); });
}

OSStatus PDETerminate(PMPDEContext context, OSStatus status) noexcept {
    return AtPdeBoundary(context, [status](APde& pde) {
        // Takes over the PDE that the prologue released, so it is deleted on return even if
        // Terminate raises.
        const std::unique_ptr<APde> owned(&pde);
        owned->Terminate(status);
        // Any other status is a dialog that did not print, which records nothing of its job.
        if (status == noErr) owned->RecordPrintedJob();
    });
}

}  // namespace

OSStatus BuildPDEInterface(void** outInterface, CFUUIDRef factoryID) noexcept {
    *outInterface = nullptr;
    try {
        const AQVString key(CFUUIDCreateString(kCFAllocatorDefault, factoryID), kQVStringCategoryImmutable);
        // The object goes through a PlugInIntf pointer so that the untyped output holds the
        // address of that base, which the entries cast back from.
        PlugInIntf* object =
            new PDEInterface({PDERetain, PDERelease, PDEGetAPIVersion, APDERegistry::GetFactory(key), PDEInitialize,
                              PDESync, PDEGetSummaryText, PDEOpen, PDEClose, PDETerminate});
        *outInterface = object;
        return noErr;
    } catch (const std::bad_alloc&) {
        return memFullErr;
    } catch (...) {
        return paramErr;
    }
}
