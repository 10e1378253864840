/*
 * Reads one medium from the printer's dictionary, then finds the factory medium it goes back to
 * and the profile that suits a gloss setting. The constructor looks at its own entries alone.
 * InitializeFactoryOriginal has to wait for the complete list of custom media, because the chain
 * of origins runs through the other objects in it.
 */
#include "devices/ACustomMediaType.h"

#include <algorithm>
#include <set>

namespace {

AQVString EffectiveGloss(const AQVString& name) { return name == kUndefinedMediaValue ? "OFF" : name; }

}  // namespace

ACustomMediaType::ACustomMediaType(const ADictionary& description) {
    description.GetData("MediaID", &fMediaID);
    // Stands in for the name when the description has no "PaperName".
    fPaperName = fMediaID;
    description.GetDataIfPresent("PaperName", &fPaperName);
    description.GetDataIfPresent("OriginalMediaID", &fOriginalMediaID);
    description.GetDataIfPresent("QualityDefault", &fQualityDefault);
    description.GetDataIfPresent("MaxDetailDefault", &fMaxDetailDefault);
    description.GetDataIfPresent("GlossEnhancementDefault", &fGlossEnhancementDefault);
    if (AArray profiles; description.GetDataIfPresent("Profiles", &profiles)) ReadProfiles(profiles);
}

void ACustomMediaType::ReadProfiles(const AArray& profiles) {
    for (const ADictionary& entry : profiles.GetElements<ADictionary>()) {
        Profile profile;
        // An entry without an ID or a URL is passed over. The others keep their order, on which
        // FindBestProfile relies for its fallback.
        if (!entry.GetDataIfPresent("ProfileID", &profile.id) || !entry.GetDataIfPresent("URL", &profile.url)) continue;
        entry.GetDataIfPresent("GlossEnhancement", &profile.glossName);
        fProfiles.push_back(profile);
    }
}

void ACustomMediaType::InitializeFactoryOriginal(const std::vector<ACustomMediaType>& customMedia) {
    fFactoryOriginalMediaID = kUndefinedMediaValue;
    std::set<AQVString> visited;
    // Follows the origins until an ID is not among the custom media. If C comes from B and B from
    // the factory medium P, the IDs are B, then P, and P is the result. In a circle the insertion
    // fails at the first repeated ID, and the result stays undefined.
    for (AQVString id = fOriginalMediaID; visited.insert(id).second;) {
        const auto origin = std::ranges::find(customMedia, id, &ACustomMediaType::fMediaID);
        if (origin == customMedia.end()) {
            fFactoryOriginalMediaID = id;
            return;
        }
        id = origin->fOriginalMediaID;
    }
}

ProfileMatch ACustomMediaType::FindBestProfile(const AQVString& glossName, SInt32& outProfileID,
                                               AQVString& outURL) const {
    if (fProfiles.empty()) return kProfileMatchNone;

    // Both sides are normalised, so a profile without a gloss name matches a request for "OFF" and
    // the other way round.
    const auto exact = std::ranges::find(fProfiles, EffectiveGloss(glossName),
                                         [](const Profile& profile) { return EffectiveGloss(profile.glossName); });
    const bool isExact = exact != fProfiles.end();
    const Profile& best = isExact ? *exact : fProfiles.front();
    outProfileID = best.id;
    outURL = best.url;
    return isExact ? kProfileMatchExact : kProfileMatchOtherGloss;
}
