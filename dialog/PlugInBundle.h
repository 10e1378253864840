// A plug-in bundle with its module loaded, and the interface objects that its factories give out.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "printing/PMDialogExtension.h"

// One plug-in instance and its dialog-extension interface, released together.
class PlugInInterface {
public:
    // Takes over the factory's reference to the instance.
    explicit PlugInInterface(void* instance);

    // False when the instance has no such interface, or one of a version that the dialog does not speak.
    bool IsUsable() const;
    const PlugInIntfVTable* operator->() const { return fInterface->vtable; }

private:
    struct Releaser {
        void operator()(void* instance) const;
        void operator()(PlugInIntf* interface) const;
    };

    std::unique_ptr<void, Releaser> fInstance;
    std::unique_ptr<PlugInIntf, Releaser> fInterface;
};

// Raises DialogError where a file that the bundle or its panes depend on is there and could not be read, such as for
// want of a descriptor: what was made without it would be less than the printer offers.
void ThrowIfAFileWasUnreadable();

class PlugInBundle {
public:
    // Raises DialogError.
    explicit PlugInBundle(const std::filesystem::path& folder);
    PlugInBundle(const PlugInBundle&) = delete;
    PlugInBundle& operator=(const PlugInBundle&) = delete;
    // Unloads the module, unless an instance is still alive.
    ~PlugInBundle();

    // One for each factory, in the order of Info.plist. Raises DialogError.
    std::vector<PlugInInterface> CreateInterfaces() const;

private:
    struct Factory {
        CFRef<CFUUIDRef> id;
        CFStringRef functionName;
    };

    std::filesystem::path fFolder;
    CFRef<CFBundleRef> fBundle;
    std::vector<Factory> fFactories;
};
