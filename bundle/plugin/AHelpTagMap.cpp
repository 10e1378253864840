/*
 * Keeps one table of help texts for the whole process and counts its users. Acquire builds and
 * fills it for the first user, GetInstance gives access to it, and Release frees it with the last.
 * A lookup fills both outputs whether or not the name is known.
 */
#include "plugin/AHelpTagMap.h"

#include <memory>

#include "plugin/HelpTagTable.h"
#include "support/Exceptions.h"

namespace {

UInt32 gUserCount = 0;
std::unique_ptr<AHelpTagMap> gInstance;

AQVString TextOrMarker(const AQVString& text) { return text.IsEmpty() ? AQVString(kHelpTagNotSupported) : text; }

}  // namespace

void AHelpTagMap::Acquire() {
    if (++gUserCount != 1 || gInstance) return;
    gInstance = std::make_unique<AHelpTagMap>();
    gInstance->LoadHelpTags();
}

void AHelpTagMap::Release() {
    // An unmatched release is ignored, which keeps the unsigned count from wrapping below zero.
    if (gUserCount == 0 || !gInstance) return;
    if (--gUserCount == 0) gInstance.reset();
}

bool AHelpTagMap::Exists() { return gInstance != nullptr; }

AHelpTagMap& AHelpTagMap::GetInstance() {
    if (!gInstance) throw AQVNotReadyException("Invalid AHelpTagMap.");
    return *gInstance;
}

bool AHelpTagMap::GetHelpTags(const AQVString& name, AQVString& outWhenSelected, AQVString& outWhenNotSelected) const {
    const auto entry = fTags.find(name);
    const bool known = entry != fTags.end();
    outWhenSelected = known ? entry->second.whenSelected : kHelpTagNotSupported;
    outWhenNotSelected = known ? entry->second.whenNotSelected : kHelpTagNotSupported;
    return known;
}

void AHelpTagMap::AddHelpTag(const AQVString& name, const AQVString& whenSelected, const AQVString& whenNotSelected) {
    fTags[name] = {TextOrMarker(whenSelected), TextOrMarker(whenNotSelected)};
}

void AHelpTagMap::LoadHelpTags() {
    try {
        for (const HelpTagRow& row : GetHelpTagTable()) {
            const AQVString text(row.text);
            // A marked row with the text "Tray 1." stores "Tray 1. This is the current selection."
            // for the selected state and "Tray 1." for the other.
            AddHelpTag(row.name, row.marksSelection ? text + " This is the current selection." : text, text);
        }
    } catch (const std::exception&) {
        throw;
    } catch (...) {
        throw AQVException(kPMGeneralError, "unknown exception.");
    }
}
