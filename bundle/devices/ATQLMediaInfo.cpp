// The lists, and what happens when the dialog reads or writes its ticket.
#include "devices/ATQLMediaInfo.h"

#include "devices/ATQLEnginesInfo.h"
#include "support/ScopeGuards.h"

namespace {

// The tool announces the length of its answer itself, so this bound is checked before a buffer of
// that size is allocated. An answer of exactly 16777216 bytes still passes.
constexpr SInt32 kLongestMediaAnswer = 16 * 1024 * 1024;

}  // namespace

ATQLInfoObjectPtr ATQLMediaInfo::Create(AJobSettings* jobSettings, CFBundleRef bundle) {
    return ATQLInfoObjectPtr(new ATQLMediaInfo(jobSettings, bundle));
}

// The lists, flags and profile that belong to the previous printer are dropped before the support
// check, so a printer without custom media ends up with empty lists and no registerer. The tool is
// not asked here: clearing fMediaListLoaded lets the next LoadMediaList do that.
void ATQLMediaInfo::Start(ATQLEnginesInfo* engines) {
    fEnginesInfo = engines;
    fCustomMediaList.clear();
    fFactoryMediaList.clear();
    fMediaListLoaded = fMaxDetailSupported = fGlossEnhancementSupported = false;
    fProfileRegisterer.reset();
    fProfileToRecord.reset();
    if (!CustomMediaSupported()) return;

    fProfileRegisterer.emplace(engines->GetPrinterName());
    const auto isSupported = [this](SettingIndex key) { return HasSetting(key) && IsSettingAvailable(key); };
    fMaxDetailSupported = isSupported(Setting::kMaximumDetail);
    fGlossEnhancementSupported = isSupported(Setting::kGlossEnhancer);
}

// An AQVException raised while asking counts as no support, so callers need no handler of their
// own.
bool ATQLMediaInfo::CustomMediaSupported() const {
    return ValueOr<AQVException>(false, [this] { return IsSettingAvailable(Setting::kCustomMedium); });
}

void ATQLMediaInfo::Update(bool reinitialize) {
    if (!CustomMediaSupported()) return;
    if (!reinitialize) {
        InstallProfile();
    } else if (IsCustomMediaSelected()) {
        // The list has to be loaded before the selection is checked against it. With a list not
        // yet loaded, a custom medium that the printer does have would look missing and be
        // deselected.
        LoadMediaList();
        SelectNotCustomizedMedia();
    }
}

// The answer is a four-byte length followed by that many bytes of XML. Zero, negative and
// oversized lengths are refused before the vector is sized.
ADictionary ATQLMediaInfo::AskToolForMedia() const {
    const auto tool = fEnginesInfo ? fEnginesInfo->RunGetMedia() : nullptr;
    // One that has not answered in time, or not properly, is ended rather than left running for good.
    ScopeExit endUnlessAnswered([&] {
        if (tool) tool->End();
    });
    SInt32 length = 0;
    if (!tool || !tool->ReadLong(length) || length <= 0 || length > kLongestMediaAnswer) {
        throw AQVInternalException("Error executing TQL tool");
    }

    std::vector<UInt8> xml(length);
    if (!tool->Read(xml.data(), length)) throw AQVInternalException("Error reading tql data");
    // The answer is whole, so the tool's end is not awaited: it is reaped later.
    tool->StopReading();
    // Until this point each way out, exceptions included, ends the tool. Once dismissed, XML that
    // cannot be parsed no longer does so.
    endUnlessAnswered.Dismiss();
    return ADictionary::FromXML(AdoptCF(CFDataCreate(nullptr, xml.data(), length)).Get());
}

void ATQLMediaInfo::LoadMediaList() {
    // The flag is set before the tool is asked, so a failed attempt also counts as loaded. It is
    // not repeated, with its wait, until Start or ReloadMediaList clears the flag.
    if (std::exchange(fMediaListLoaded, true)) return;
    fCustomMediaList.clear();
    fFactoryMediaList.clear();

    ADictionary answer;
    if (!Discarding<AQVException>([&] { answer = AskToolForMedia(); })) return;

    fMediumListVersion = answer.GetDataOr<AQVString>("MediumListVersion");
    for (const ADictionary& description : answer.GetDataOr<AArray>("Medias").GetElements<ADictionary>()) {
        // Each record has its own handler, so one that raises an AQVException is skipped and the
        // others are kept.
        Discarding<AQVException>([&] {
            const ACustomMediaType medium(description);
            const bool isFactoryMedium = medium.GetOriginalMediaID() == kUndefinedMediaValue;
            (isFactoryMedium ? fFactoryMediaList : fCustomMediaList).push_back(medium);
        });
    }
    // Each medium is handed the whole custom list, so this waits until the loop above has filled
    // it.
    for (ACustomMediaType& medium : fCustomMediaList) medium.InitializeFactoryOriginal(fCustomMediaList);
}

void ATQLMediaInfo::ReloadMediaList() {
    if (!CustomMediaSupported()) return;
    fMediaListLoaded = false;
    LoadMediaList();
    if (IsCustomMediaSelected()) SelectNotCustomizedMedia();
}

const AMediaList& ATQLMediaInfo::GetCustomMediaList() {
    if (CustomMediaSupported()) LoadMediaList();
    return fCustomMediaList;
}

// The pointer leads into the given list, and the first of several records with the same ID wins.
const ACustomMediaType* ATQLMediaInfo::FindMedium(const AMediaList& media, const AQVString& mediaID) {
    const auto found = std::ranges::find_if(media, MatchCustomMediaID(mediaID));
    return found != media.end() ? &*found : nullptr;
}

bool ATQLMediaInfo::IsCustomMediaSelected() const {
    return Read(Setting::kCustomMedium).GetCodeString() == kCustomized;
}

AQVString ATQLMediaInfo::GetSelectedMediaID() const { return Read(Setting::kCustomMedium).GetID(); }

const ACustomMediaType* ATQLMediaInfo::FindSelectedCustomMedia() const {
    return FindMedium(fCustomMediaList, GetSelectedMediaID());
}

const ACustomMediaType* ATQLMediaInfo::GetCurrentMedia() const {
    if (IsCustomMediaSelected()) return FindSelectedCustomMedia();
    return FindMedium(fFactoryMediaList, Read(Setting::kMediaType).GetID());
}

APaperTypeUnique ATQLMediaInfo::MakeCustomMediumValue(const char* kind, const AQVString& name,
                                                      const AQVString& mediaID) {
    APaperTypeUnique value;
    value.SetUserString(name);
    value.SetCodeString(kind);
    value.SetID(mediaID);
    value.SetCategory(kind);
    return value;
}

void ATQLMediaInfo::SelectNotCustomizedMedia() {
    // Only the ID is looked up, not whether the setting is customized, so callers ask
    // IsCustomMediaSelected first.
    if (FindSelectedCustomMedia()) return;
    Change(Setting::kCustomMedium, MakeCustomMediumValue(kNotCustomized, kNotCustomized, {}));
}

ATQLMediaInfo::ProfileChoice ATQLMediaInfo::ChooseProfile(const ACustomMediaType& medium) const {
    // This name stays in place when the printer has no gloss setting or the setting's value has no
    // name in the table.
    AQVString glossName = kUndefinedMediaValue;
    if (fGlossEnhancementSupported) GetGlossEnhancerName(Read(Setting::kGlossEnhancer), glossName);

    ProfileChoice choice;
    choice.match = medium.FindBestProfile(glossName, choice.id, choice.url);
    return choice;
}

void ATQLMediaInfo::InstallProfile() {
    // Cleared first, so that each early return below leaves RecordPrintedProfile nothing from an
    // earlier write.
    fProfileToRecord.reset();
    const ACustomMediaType* medium = UsesColorSync() ? GetCurrentMedia() : nullptr;
    if (!medium || !fProfileRegisterer || !HasSetting(Setting::kColorProfile)) return;
    const ProfileChoice choice = ChooseProfile(*medium);
    if (choice.match == kProfileMatchNone || choice.url.IsEmpty()) return;

    // The job already names the profile of one of the printer's own media; only a custom medium changes the setting.
    const bool isCustom = IsCustomMediaSelected();
    auto profile = isCustom ? FindValidBy(Setting::kColorProfile, &AColorSyncProfileUnique::IsCustom, true)
                            : Read(Setting::kColorProfile);
    if (!profile) return;
    if (isCustom) profile->SetProfileID(choice.id);
    profile->SetCustomProfileURL(choice.url);
    // Asked before the setting is changed, so a profile that cannot be recorded leaves the job as
    // it was.
    if (!fProfileRegisterer->CanRecord(*profile)) return;
    if (isCustom) Change(Setting::kColorProfile, *profile);
    fProfileToRecord = std::move(profile);
}

bool ATQLMediaInfo::RecordPrintedProfile() {
    return fProfileRegisterer && fProfileToRecord && fProfileRegisterer->SetCurrentProfile(*fProfileToRecord);
}

void ATQLMediaInfo::AddMissingProfileAlert(ATQLAlertList& alerts) const {
    if (!IsCustomMediaSelected() || !UsesColorSync()) return;
    const ACustomMediaType* medium = FindSelectedCustomMedia();
    // InstallProfile makes do with a weaker match, but that still brings the warning here; only an
    // exact one prevents it.
    if (!medium || ChooseProfile(*medium).match == kProfileMatchExact) return;
    alerts.push_back(ATQLAlertMessage::Localized(kSeverityWarning, "no_profile_for_custom_paper",
                                                 "launch_utility_to_add_profile", fBundle));
}
