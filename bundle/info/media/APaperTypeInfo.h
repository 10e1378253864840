// The media type, its categories, and the mirror image switch.
#pragma once

#include <string>

#include "info/core/ATorvelPdeInfo.h"

class APaperTypeInfo : public ATorvelPdeInfo {
public:
    using ATorvelPdeInfo::ATorvelPdeInfo;

    // Whether there is a choice to offer.
    bool PaperTypesSupported() const;
    void GetPaperType(APaperTypeUnique* outType) const;
    void GetPaperTypeList(std::vector<APaperTypeUnique>* outTypes) const;
    void GetCategoriesList(std::vector<std::string>* outCategories) const;
    void GetPaperTypeValuePick(ValuePick<APaperTypeUnique>* outPick) const;
    // The media types of the value pick as their positions in GetPaperTypeList, for a refresh that need not read them.
    // Empty without job settings.
    std::vector<size_t> GetPaperTypePickPositions() const;

    void SetPaperType(const APaperTypeUnique& type, AValidationDecider& decider);
    // Does nothing unless a media type with this code is valid now.
    void SetPaperType(const AQVString& code, AValidationDecider& decider);

    void GetPaperTypeConstraintMessages(AMessageList& messages) const;
    void GetPaperTypeConstraintMessages(const AQVString& code, AMessageList& messages) const;

    bool MirrorImageSupported() const;
    bool GetMirrorImage() const;
    void SetMirrorImage(bool isOn);
};
