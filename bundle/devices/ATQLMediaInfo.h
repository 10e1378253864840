// The media that the printer knows, its own and the custom ones, and what follows from them for the job: whether a
// selected custom medium still exists, which colour profile goes with it, and which settings it prefers.
#pragma once

#include "devices/ACustomMediaType.h"
#include "devices/ACustomProfileRegisterer.h"
#include "devices/ATQLAlertMessage.h"
#include "devices/ITQLInfoObject.h"
#include "info/core/ATorvelPdeInfo.h"

using AMediaList = std::vector<ACustomMediaType>;

// Finds a medium among records, or among the values of a media-type setting.
class MatchCustomMediaID {
public:
    explicit MatchCustomMediaID(const AQVString& mediaID) : fMediaID(mediaID) {}

    bool operator()(const ACustomMediaType& medium) const { return medium.GetMediaID() == fMediaID; }
    bool operator()(const AVariant& value) const { return variant_cast<APaperTypeUnique>(value).GetID() == fMediaID; }

private:
    AQVString fMediaID;
};

// A record that is handed out by pointer is valid until the lists are loaded again.
class ATQLMediaInfo final : public ATorvelPdeInfo, public ITQLInfoObject {
public:
    static ATQLInfoObjectPtr Create(AJobSettings* jobSettings, CFBundleRef bundle);
    static const char* GetTypeName() { return "ATQLMediaInfo"; }

    void Start(ATQLEnginesInfo* engines) override;
    // After a read, drops a custom medium that the printer does not report. Before a write, puts the profile into the
    // job; only a print records it as the printer's current one.
    void Update(bool reinitialize) override;
    void Release() override { delete this; }

    // The lists

    bool CustomMediaSupported() const;
    // Asks the tool, once per Start, and blocks until it has answered or is too slow. A tool that fails leaves the
    // lists empty.
    void LoadMediaList();
    void ReloadMediaList();
    const AMediaList& GetCustomMediaList();
    const AQVString& GetMediumListVersion() const { return fMediumListVersion; }

    // The job's medium. None of these loads the lists.

    bool IsCustomMediaSelected() const;
    AQVString GetSelectedMediaID() const;
    const ACustomMediaType* FindSelectedCustomMedia() const;
    // The record of the selected custom medium, or else of the job's media type. May be null.
    const ACustomMediaType* GetCurrentMedia() const;
    // Does nothing when the list holds the selected custom medium.
    void SelectNotCustomizedMedia();

    // Choosing a medium. These answer false when the decider refuses; what they changed before that stays changed.

    bool SelectCustomMedia(const AQVString& mediaID, AValidationDecider& decider);
    bool SelectFactoryMedia(const AQVString& codeString, AValidationDecider& decider);
    // Also false when the media type that the medium derives from is not valid now.
    bool SelectFactoryAnalogue(const ACustomMediaType& medium, AValidationDecider& decider);
    // Only a refused quality stops it; otherwise it answers for the last setting that it tried.
    bool ApplyMediaDefaults(const ACustomMediaType& medium, AValidationDecider& decider);

    // Lookups. A custom medium's factory analogue is the media type that it derives from, if that is valid now.

    void GetFactoryAnalogue(const AQVString& mediaID, APaperTypeUnique& outType) const;
    // These two append.
    void GetCustomMediaWithAnalogue(AMediaList& outMedia) const;
    void GetCustomMediaIDsWithAnalogue(std::vector<AQVString>& outIDs) const;
    bool GetCustomMediaPaperName(const AQVString& mediaID, AQVString& outName) const;

    // The job has been printed: the profile that the last write put into the ticket becomes the printer's current one.
    // Answers false when there is none, or when it cannot be recorded.
    bool RecordPrintedProfile();

    // Appends a warning when the selected custom medium has no profile made for the job's gloss setting.
    void AddMissingProfileAlert(ATQLAlertList& alerts) const;

    // The tool's names for values. These answer false, and leave the output alone, for one that they do not know.

    static bool GetOnOffName(SInt32 value, AQVString& outName);
    static bool OnOffFromName(const AQVString& name, SInt32& outValue);
    static bool GetGlossEnhancerName(GlossEnhancerOption value, AQVString& outName);
    static bool GlossEnhancerFromName(const AQVString& name, GlossEnhancerOption& outValue);

private:
    // The code string and category of the custom-medium setting's value.
    static constexpr char kCustomized[] = "customized";
    static constexpr char kNotCustomized[] = "not-customized";

    struct ProfileChoice {
        ProfileMatch match = kProfileMatchNone;
        SInt32 id = 0;
        AQVString url;
    };

    ATQLMediaInfo(AJobSettings* jobSettings, CFBundleRef bundle) : ATorvelPdeInfo(jobSettings), fBundle(bundle) {}

    static const ACustomMediaType* FindMedium(const AMediaList& media, const AQVString& mediaID);
    static APaperTypeUnique MakeCustomMediumValue(const char* kind, const AQVString& name, const AQVString& mediaID);

    ADictionary AskToolForMedia() const;

    bool UsesColorSync() const { return Read(Setting::kColorMode).GetValue() == kColorModeColorSync; }
    ProfileChoice ChooseProfile(const ACustomMediaType& medium) const;
    void InstallProfile();

    // None, for a setting that the printer does not have.
    std::vector<AVariant> ValuesValidNow(SettingIndex key) const;
    static std::optional<APaperTypeUnique> FindAnalogue(const ACustomMediaType& medium,
                                                        const std::vector<AVariant>& mediaTypes);
    bool ApplyQualityDefault(const ACustomMediaType& medium, AValidationDecider& decider);

    bool fMediaListLoaded = false;
    AMediaList fCustomMediaList;
    AMediaList fFactoryMediaList;
    // Exists when custom media were supported at the last Start.
    std::optional<AColorSyncProfileUnique::ACustomProfileRegisterer> fProfileRegisterer;
    // What the last write installed, which a sync, a summary or a page setup of a dialog that is cancelled never
    // records.
    std::optional<AColorSyncProfileUnique> fProfileToRecord;
    AQVString fMediumListVersion;
    CFBundleRef fBundle;
    bool fMaxDetailSupported = false;
    bool fGlossEnhancementSupported = false;
    ATQLEnginesInfo* fEnginesInfo = nullptr;
};
