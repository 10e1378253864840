/*
 * Reads, lists and changes the paper type, lists the media categories, and handles the mirror
 * image switch. The calls lean on the base class, with the media type's key behind nearly all of
 * them. Callers can have the types as objects, as a pick, or as bare positions in the printer's
 * list.
 */
#include "info/media/APaperTypeInfo.h"

bool APaperTypeInfo::PaperTypesSupported() const {
    RequireJobSettings("No Job Settings object in APaperTypeInfo::PaperTypesSupported");
    // The types are counted only when the setting is enabled; one valid type alone gives false.
    return IsSettingEnabled(Setting::kMediaType) && Lookup(Setting::kMediaType).GetAllValidValues().size() > 1;
}

void APaperTypeInfo::GetPaperType(APaperTypeUnique* outType) const {
    RequireArgument(outType != nullptr, "Invalid paper type object!");
    *outType = Read(Setting::kMediaType);
}

void APaperTypeInfo::GetPaperTypeList(std::vector<APaperTypeUnique>* outTypes) const {
    GetListInto(Setting::kMediaType, outTypes, "Invalid paper type vector!",
                "No Job Settings object in APaperTypeInfo::GetPaperTypeList");
}

void APaperTypeInfo::GetCategoriesList(std::vector<std::string>* outCategories) const {
    GetListInto(Setting::kMediaCategories, outCategories, "Invalid categories vector!",
                "No Job Settings object in APaperTypeInfo::GetCategoriesList");
}

void APaperTypeInfo::GetPaperTypeValuePick(ValuePick<APaperTypeUnique>* outPick) const {
    GetPickInto(Setting::kMediaType, outPick, "Invalid paper type ValuePick!");
}

std::vector<size_t> APaperTypeInfo::GetPaperTypePickPositions() const {
    // Answers with an empty list where PaperTypesSupported would raise for want of job settings.
    if (!GetJobSettings()) return {};
    std::vector<size_t> positions = Lookup(Setting::kMediaType).GetValidValues().values;
    // The valid values come as references; each is reduced in place to its position, so the order
    // of the values is kept.
    for (size_t& position : positions) position = AValueList::PositionOf(position);
    return positions;
}

void APaperTypeInfo::SetPaperType(const APaperTypeUnique& type, AValidationDecider& decider) {
    Change(Setting::kMediaType, type, decider, false);
}

void APaperTypeInfo::SetPaperType(const AQVString& code, AValidationDecider& decider) {
    // A code that is not valid now changes nothing, and the decider is not asked.
    if (const auto type = FindValid(Setting::kMediaType, code)) SetPaperType(*type, decider);
}

void APaperTypeInfo::GetPaperTypeConstraintMessages(AMessageList& messages) const {
    // No type is named here, unlike in the overload that takes a code.
    GetConstraintMessages(Setting::kMediaType, {}, messages);
}

void APaperTypeInfo::GetPaperTypeConstraintMessages(const AQVString& code, AMessageList& messages) const {
    GetMessagesByCode(Setting::kMediaType, code, messages);
}

bool APaperTypeInfo::MirrorImageSupported() const { return IsSettingOffered(Setting::kMirrorImage); }

bool APaperTypeInfo::GetMirrorImage() const { return Read(Setting::kMirrorImage); }

// Changes without a decider from the caller, unlike the paper type.
void APaperTypeInfo::SetMirrorImage(bool isOn) { Change(Setting::kMirrorImage, isOn); }
