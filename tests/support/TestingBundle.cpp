/*
 * Copies the built bundle, puts the testing module in place of its own, and reaches into that
 * module once something else has loaded it. JobSettingsOf goes through Entry, which looks the
 * module up afresh at each call.
 */
#include "support/TestingBundle.h"

#include <dlfcn.h>

#include <stdexcept>

#include "foundation/Owned.h"
#include "support/TestSupport.h"

TestingBundle::TestingBundle(std::filesystem::path folder) : fPath(std::move(folder)) {
    std::filesystem::copy(BuiltBundlePath(), fPath, std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(TESTING_MODULE, ModulePath(), std::filesystem::copy_options::overwrite_existing);
}

std::filesystem::path TestingBundle::ModulePath() const {
    return fPath / "Contents/Linux" / std::filesystem::path(TESTING_MODULE).filename();
}

const ATestingEntry& TestingBundle::Entry() const {
    // Only a module that is loaded already is found, and this look-up does not keep it loaded.
    const Owned<void*, dlclose> module(dlopen(ModulePath().c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD));
    if (!module) throw std::logic_error("the module of " + fPath.string() + " is not loaded");
    void* symbol = dlsym(module.get(), kTestingEntryName);
    if (!symbol) throw std::logic_error(std::string("the module exports no ") + kTestingEntryName);
    // The handle is closed on return, so the reference stays valid only while another holder keeps
    // the module loaded. Fetch it again after a dialog has been closed and reopened.
    return *reinterpret_cast<decltype(&TorvelTestingEntry)>(symbol)();
}

const AJobSettings& TestingBundle::JobSettingsOf(WindowRef window) const {
    const AJobSettings* jobSettings = Entry().jobSettingsOf(window);
    if (!jobSettings) throw std::logic_error("the window has no job settings");
    return *jobSettings;
}
