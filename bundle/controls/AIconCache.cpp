/*
 * Finds an icon by name in the cache, or reads it from the bundle as an icon family, turns that
 * into a suite and stores it. The control is then given the suite's handle.
 */
#include "controls/AIconCache.h"

#include "support/BundlePaths.h"

namespace {

OwnedIconSuite ReadIconSuite(const AQVString& name) {
    const auto url = AdoptCF(CFBundleCopyResourceURL(GetPDEBundle(), name.GetCFString(), nullptr, nullptr));
    FSRef file;
    if (!url || !CFURLGetFSRef(url.Get(), &file)) return {};

    IconFamilyHandle read = nullptr;
    if (ReadIconFromFSRef(&file, &read) != noErr) return {};
    const OwnedIconFamily family(read);

    IconSuiteRef suite = nullptr;
    IconFamilyToIconSuite(family.get(), kSelectorAllLargeData, &suite);
    return OwnedIconSuite(suite);
}

}  // namespace

void AIconCache::ShowIcon(AControl& control, const AQVString& name, ControlPartCode part) {
    auto entry = fSuites.find(name);
    if (entry == fSuites.end()) {
        OwnedIconSuite suite = ReadIconSuite(name);
        if (!suite) return;
        entry = fSuites.emplace(name, std::move(suite)).first;
    }
    // The handle still belongs to the map. Entries are not removed, so it stays valid for as long
    // as the cache lives.
    control.SetData(part, kControlContentTag,
                    ControlButtonContentInfo{kControlContentIconSuiteHandle, entry->second.get()});
}
