// Choosing a medium, with the settings that it prefers.
#include "devices/ATQLMediaInfo.h"

namespace {

// Rows must ascend by key, because LookupInTable searches by bisection and could miss a row that
// is out of order.
constexpr NumberedRow kCustomMediaOnOffNames[] = {{0, "OFF"}, {1, "ON"}};
constexpr NumberedRow kCustomMediaGlossNames[] = {
    {kGlossEnhancerOff, "OFF"}, {kGlossEnhancerInkedArea, "INKEDAREA"}, {kGlossEnhancerWholePage, "FULLPAGE"}};

// LookupInTable raises its exception before the assignment, so a miss leaves outName alone. In the
// on/off table 1 gives "ON", while 2 has no row and gives false.
template <size_t kCount>
bool NameOfValue(const NumberedRow (&table)[kCount], SInt32 value, AQVString& outName) {
    return Discarding<AQVNotFoundException>([&] { outName = LookupInTable(value, table); });
}

// Names are not in sorted order, so this direction scans the rows one by one. The comparison is
// exact: "on" does not match "ON".
template <class Value, size_t kCount>
bool ValueOfName(const NumberedRow (&table)[kCount], const AQVString& name, Value& outValue) {
    const auto row = std::ranges::find_if(table, [&](const NumberedRow& row) { return name == row.value; });
    if (row == std::end(table)) return false;
    outValue = static_cast<Value>(row->key);
    return true;
}

}  // namespace

bool ATQLMediaInfo::GetOnOffName(SInt32 value, AQVString& outName) {
    return NameOfValue(kCustomMediaOnOffNames, value, outName);
}

bool ATQLMediaInfo::OnOffFromName(const AQVString& name, SInt32& outValue) {
    return ValueOfName(kCustomMediaOnOffNames, name, outValue);
}

bool ATQLMediaInfo::GetGlossEnhancerName(GlossEnhancerOption value, AQVString& outName) {
    return NameOfValue(kCustomMediaGlossNames, value, outName);
}

bool ATQLMediaInfo::GlossEnhancerFromName(const AQVString& name, GlossEnhancerOption& outValue) {
    return ValueOfName(kCustomMediaGlossNames, name, outValue);
}

// The ID is looked up in the list as it stands, so the list must have been loaded. The steps run
// from left to right and stop at the first refusal, which means that the custom-medium setting
// changes only after the media type and the defaults have gone through.
bool ATQLMediaInfo::SelectCustomMedia(const AQVString& mediaID, AValidationDecider& decider) {
    const ACustomMediaType* medium = FindMedium(fCustomMediaList, mediaID);
    if (!medium) throw AQVBadParameterException("Can not find custom media with given ID");
    return SelectFactoryAnalogue(*medium, decider) && ApplyMediaDefaults(*medium, decider) &&
           Change(Setting::kCustomMedium, MakeCustomMediumValue(kCustomized, medium->GetPaperName(), mediaID), decider);
}

bool ATQLMediaInfo::SelectFactoryMedia(const AQVString& codeString, AValidationDecider& decider) {
    const auto types = AllValuesIfPresent(Setting::kMediaType);
    const auto type = std::ranges::find(types, codeString, &APaperTypeUnique::GetCodeString);
    if (type == types.end()) throw AQVNotFoundException("AJobSetting::FindValueMatchingCodeName: not matching values.");
    if (!Change(Setting::kMediaType, *type, decider, false)) return false;

    // A media type without a record in the factory list has no defaults to apply, and choosing it
    // still succeeds.
    const ACustomMediaType* medium = FindMedium(fFactoryMediaList, type->GetID());
    return !medium || ApplyMediaDefaults(*medium, decider);
}

bool ATQLMediaInfo::SelectFactoryAnalogue(const ACustomMediaType& medium, AValidationDecider& decider) {
    const auto analogue = FindAnalogue(medium, ValuesValidNow(Setting::kMediaType));
    return analogue && Change(Setting::kMediaType, *analogue, decider, false);
}

// The gloss result replaces the one for maximum detail: if detail is refused and gloss is then
// accepted, the answer is true. If neither is tried, it is true as well.
bool ATQLMediaInfo::ApplyMediaDefaults(const ACustomMediaType& medium, AValidationDecider& decider) {
    if (!ApplyQualityDefault(medium, decider)) return false;

    bool accepted = true;
    // A default that is neither "ON" nor "OFF", such as an empty one, leaves the setting as it is.
    if (SInt32 on = 0; fMaxDetailSupported && OnOffFromName(medium.GetMaxDetailDefault(), on)) {
        accepted = Change(Setting::kMaximumDetail, on != 0, decider);
    }
    if (GlossEnhancerOption gloss{};
        fGlossEnhancementSupported && GlossEnhancerFromName(medium.GetGlossEnhancementDefault(), gloss)) {
        // If the change raises an AQVException, accepted keeps the answer from maximum detail.
        Discarding<AQVException>([&] { accepted = Change(Setting::kGlossEnhancer, gloss, decider); });
    }
    return accepted;
}

bool ATQLMediaInfo::ApplyQualityDefault(const ACustomMediaType& medium, AValidationDecider& decider) {
    // No preference must not match a quality that has no ID.
    const AQVString& wanted = medium.GetQualityDefault();
    if (wanted.IsEmpty() || !HasSetting(Setting::kPrintQuality)) return true;

    const auto quality = FindValidBy(Setting::kPrintQuality, &AQualityValue::GetID, wanted);
    // A preferred quality that is not valid now is passed over and counts as success; only a
    // refused change answers false.
    return !quality || Change(Setting::kPrintQuality, *quality, decider);
}

std::vector<AVariant> ATQLMediaInfo::ValuesValidNow(SettingIndex key) const {
    return HasSetting(key) ? ValidPick(key).values : std::vector<AVariant>();
}

// The result is a copy, since callers pass a temporary vector that is gone by the time they use
// it.
std::optional<APaperTypeUnique> ATQLMediaInfo::FindAnalogue(const ACustomMediaType& medium,
                                                            const std::vector<AVariant>& mediaTypes) {
    const auto found = std::ranges::find_if(mediaTypes, MatchCustomMediaID(medium.GetFactoryOriginalMediaID()));
    if (found == mediaTypes.end()) return std::nullopt;
    return variant_cast<APaperTypeUnique>(*found);
}

// An unknown ID and a missing analogue raise different exceptions, and in both cases outType is
// left untouched.
void ATQLMediaInfo::GetFactoryAnalogue(const AQVString& mediaID, APaperTypeUnique& outType) const {
    const ACustomMediaType* medium = FindMedium(fCustomMediaList, mediaID);
    if (!medium) throw AQVBadParameterException("Given custom media ID is invalid");
    const auto analogue = FindAnalogue(*medium, ValuesValidNow(Setting::kMediaType));
    if (!analogue) throw AQVNotFoundException("Can not find factory analogue");
    outType = *analogue;
}

void ATQLMediaInfo::GetCustomMediaWithAnalogue(AMediaList& outMedia) const {
    // Fetched once for the whole loop, as the valid values do not depend on the medium.
    const std::vector<AVariant> mediaTypes = ValuesValidNow(Setting::kMediaType);
    for (const ACustomMediaType& medium : fCustomMediaList) {
        if (FindAnalogue(medium, mediaTypes)) outMedia.push_back(medium);
    }
}

// Goes through GetCustomMediaWithAnalogue, so both lists follow the same rule and the same order.
void ATQLMediaInfo::GetCustomMediaIDsWithAnalogue(std::vector<AQVString>& outIDs) const {
    AMediaList media;
    GetCustomMediaWithAnalogue(media);
    for (const ACustomMediaType& medium : media) outIDs.push_back(medium.GetMediaID());
}

bool ATQLMediaInfo::GetCustomMediaPaperName(const AQVString& mediaID, AQVString& outName) const {
    const ACustomMediaType* medium = FindMedium(fCustomMediaList, mediaID);
    if (medium) outName = medium->GetPaperName();
    return medium != nullptr;
}
