// One medium as the printer reports it: one of its own, or a custom one that a user has derived from another.
#pragma once

#include <vector>

#include "support/ADictionary.h"

// The origin of the printer's own media, and the gloss name where gloss plays no part.
inline constexpr char kUndefinedMediaValue[] = "UNDEFINED";

enum ProfileMatch : SInt32 {
    kProfileMatchNone = 0,
    kProfileMatchOtherGloss = 1,
    kProfileMatchExact = 2,
};

class ACustomMediaType {
public:
    // From an element of "Medias" (docs/device-services.md). Raises AQVNotFoundException when it has no media ID.
    explicit ACustomMediaType(const ADictionary& description);

    const AQVString& GetMediaID() const { return fMediaID; }
    const AQVString& GetPaperName() const { return fPaperName; }
    // The medium that this one was derived from, which may be a custom one itself.
    const AQVString& GetOriginalMediaID() const { return fOriginalMediaID; }

    // The printer's own medium at the end of the chain of origins. Undefined until InitializeFactoryOriginal has
    // followed the chain, and when the chain runs in a circle.
    const AQVString& GetFactoryOriginalMediaID() const { return fFactoryOriginalMediaID; }
    void InitializeFactoryOriginal(const std::vector<ACustomMediaType>& customMedia);

    // The ID of a print quality, an on/off name and a gloss name. Empty where the medium has no preference.
    const AQVString& GetQualityDefault() const { return fQualityDefault; }
    const AQVString& GetMaxDetailDefault() const { return fMaxDetailDefault; }
    const AQVString& GetGlossEnhancementDefault() const { return fGlossEnhancementDefault; }

    // The profile made for this gloss setting, or else the medium's first. An undefined gloss counts as "OFF".
    // Leaves the outputs alone when the medium has no profile.
    ProfileMatch FindBestProfile(const AQVString& glossName, SInt32& outProfileID, AQVString& outURL) const;

private:
    struct Profile {
        SInt32 id = 0;
        AQVString url;
        AQVString glossName = kUndefinedMediaValue;
    };

    void ReadProfiles(const AArray& profiles);

    AQVString fMediaID;
    AQVString fPaperName;
    AQVString fOriginalMediaID = kUndefinedMediaValue;
    AQVString fFactoryOriginalMediaID = kUndefinedMediaValue;
    AQVString fQualityDefault;
    AQVString fMaxDetailDefault;
    AQVString fGlossEnhancementDefault;
    std::vector<Profile> fProfiles;
};
