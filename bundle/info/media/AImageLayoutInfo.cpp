/*
 * Passes each question about the layout mode, and each change of it, on to the base class under
 * one key, and keeps no state here.
 */
#include "info/media/AImageLayoutInfo.h"

bool AImageLayoutInfo::LayoutModeSupported() const { return IsSettingOffered(Setting::kLayoutMode); }

bool AImageLayoutInfo::IsLayoutModeEnabled() const { return IsSettingEnabled(Setting::kLayoutMode); }

LayoutMode AImageLayoutInfo::GetLayoutMode() const { return ValueOf(Setting::kLayoutMode); }

void AImageLayoutInfo::GetLayoutModeValuePick(std::vector<LayoutMode>& outModes) const {
    AppendValues(ValidPick(Setting::kLayoutMode).values, outModes);
}

void AImageLayoutInfo::SetLayoutMode(LayoutMode mode, AValidationDecider& decider) {
    Change(Setting::kLayoutMode, mode, decider);
}

void AImageLayoutInfo::GetLayoutModeConstraintMessages(LayoutMode mode, AMessageList& messages) const {
    // Asks about the mode passed in, which need not be the current one.
    GetConstraintMessages(Setting::kLayoutMode, AVariant(mode), messages);
}
