/*
 * Loads a bundle's module and turns its factories into interface objects that release themselves.
 * The constructor reads the factories from the bundle's information and loads the code as its last
 * step; CreateInterfaces then looks up each factory's function, calls it and wraps the instance.
 * The instances run the module's code, so the destructor unloads it only when none is left.
 */
#include "PlugInBundle.h"

#include <algorithm>

#include "DialogError.h"
#include "foundation/CFBundle.h"
#include "foundation/CFCollections.h"
#include "foundation/CFPropertyList.h"
#include "foundation/CFURL.h"
#include "foundation/WholeFiles.h"

namespace {

constexpr UInt32 kBaseVersionMajor = 1;
constexpr char kInstallAgain[] = "Install print-dialog again, with its bundle of panes beside it.";

// An instance begins with a pointer to its function table, hence the two dereferences.
const IUnknownVTbl& UnknownTable(void* instance) { return **static_cast<IUnknownVTbl**>(instance); }

CFRef<CFUUIDRef> MakeUUID(CFStringRef text) { return AdoptCF(CFUUIDCreateFromString(nullptr, text)); }

// Nothing that a person chooses at start mends a bundle.
DialogError Unusable(const std::filesystem::path& folder, const std::string& reason) {
    return {folder.string() + ": " + reason, {folder, kInstallAgain}};
}

}  // namespace

void PlugInInterface::Releaser::operator()(void* instance) const { UnknownTable(instance).Release(instance); }

// This Release takes the address of a pointer. It gets that of the parameter, a copy, so whatever
// is written there does not reach the unique_ptr.
void PlugInInterface::Releaser::operator()(PlugInIntf* interface) const { interface->vtable->Release(&interface); }

// QueryInterface adds a reference of its own, so instance and interface are each released once,
// the interface first as the later member. A null instance leaves both empty, which IsUsable
// reports.
PlugInInterface::PlugInInterface(void* instance) : fInstance(instance) {
    const CFUUIDBytes id = CFUUIDGetUUIDBytes(MakeUUID(kDialogExtensionIntfIDStr).Get());
    void* interface = nullptr;
    if (instance && UnknownTable(instance).QueryInterface(instance, id, &interface) == S_OK) {
        fInterface.reset(static_cast<PlugInIntf*>(interface));
    }
}

bool PlugInInterface::IsUsable() const {
    PMPlugInAPIVersion version{};
    // The null test has to come first, as the rest goes through the pointer. Of the version only
    // the major base number counts.
    return fInterface && fInterface->vtable->GetAPIVersion(fInterface.get(), &version) == noErr &&
           version.baseVersionMajor == kBaseVersionMajor;
}

PlugInBundle::PlugInBundle(const std::filesystem::path& folder) : fFolder(folder) {
    // What was read before is no file of the bundle's.
    TakeUnreadableFile();
    fBundle = AdoptCF(CFBundleCreate(nullptr, CFURLFromPath(folder).Get()));
    if (!fBundle) throw Unusable(folder, "There is no bundle of panes here.");
    // Asked before the factories are looked at, so that a file that could not be read is not
    // reported as a bundle without factories.
    ThrowIfAFileWasUnreadable();

    const auto table =
        CFCast<CFDictionaryRef>(CFBundleGetValueForInfoDictionaryKey(fBundle.Get(), kCFPlugInFactoriesKey));
    // A bundle reads an Info.plist that it cannot read as an empty one: the reason is the file's, not a missing key.
    if (!table) {
        CFRef<CFStringRef> reason;
        // Parsed a second time just to get the reason. If it parses, the missing key is left to
        // the check for factories below.
        if (!AdoptCF(CFPropertyListCreateFromFile(folder / "Contents/Info.plist", reason.Receive()))) {
            throw DialogError(CFStringGetUTF8(reason.Get()), {folder, kInstallAgain});
        }
    }
    for (const CFStringRef id : CFDictionaryGetKeys(table)) {
        // The function's name is not retained: it belongs to the bundle's dictionary, which
        // fBundle keeps alive.
        fFactories.push_back({MakeUUID(id), CFCast<CFStringRef>(CFDictionaryGetValue(table, id))});
    }
    if (fFactories.empty()) throw Unusable(folder, "Its Info.plist names no factory of panes.");

    CFRef<CFStringRef> reason;
    // Nothing after this can throw, which matters because a constructor that throws never reaches
    // the destructor that unloads the module.
    if (!CFBundleLoadExecutable(fBundle.Get(), reason.Receive())) throw Unusable(folder, CFStringGetUTF8(reason.Get()));
}

void ThrowIfAFileWasUnreadable() {
    // Said as the reader said it, and the advice is not to install again: it was there, and may well be read next time.
    if (std::optional<UnreadableFile> unreadable = TakeUnreadableFile()) {
        throw DialogError(unreadable->text, {unreadable->file, {}});
    }
}

PlugInBundle::~PlugInBundle() {
    const auto inUse = [](const Factory& factory) {
        return factory.id && CFPlugInGetInstanceCount(factory.id.Get()) > 0;
    };
    // Unloading under a live instance would leave its function table pointing at code that is
    // gone.
    if (std::ranges::none_of(fFactories, inUse)) CFBundleUnloadExecutable(fBundle.Get());
}

std::vector<PlugInInterface> PlugInBundle::CreateInterfaces() const {
    const auto type = MakeUUID(kPrinterModuleTypeIDStr);
    std::vector<PlugInInterface> interfaces;
    for (const Factory& factory : fFactories) {
        const auto create = reinterpret_cast<CFPlugInFactoryFunction>(
            CFBundleGetFunctionPointerForName(fBundle.Get(), factory.functionName));
        // A function that the module lacks becomes a null instance and ends in the same error as
        // an unusable one. One such factory fails the whole call, and the vector releases the
        // interfaces already made.
        if (!interfaces.emplace_back(create ? create(nullptr, type.Get()) : nullptr).IsUsable()) {
            throw Unusable(fFolder, "Its factory \"" + CFStringGetUTF8(factory.functionName) + "\" gives no pane.");
        }
    }
    return interfaces;
}
