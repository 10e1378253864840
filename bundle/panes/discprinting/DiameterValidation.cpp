// The one place where the disc pane holds the diameters to their limits and to each other.
#include "controls/ATextEditControl.h"
#include "panes/discprinting/ADiscPrintingController.h"
#include "panes/discprinting/ADiscPrintingInfo.h"
#include "panes/discprinting/DiameterUnits.h"
#include "plugin/MessageBox.h"
#include "plugin/Texts.h"

namespace {

bool Refuse(const char* titleKey, const AQVString& message) {
    const AQVString title = Localized(titleKey);
    MessageBox::DisplayMessage(&title, &message, kAlertStopAlert, MessageBox::kOKButton);
    return false;
}

// In millimetres, from the smallest, with three or more neighbours a tenth apart written as one span.
AQVString DescribeDiameters(const std::vector<UInt16>& diameters) {
    constexpr size_t kShortestSpan = 3;
    AQVString text;
    for (size_t first = 0; first < diameters.size();) {
        size_t last = first;
        while (last + 1 < diameters.size() && diameters[last + 1] == diameters[last] + 1) ++last;
        if (last - first + 1 < kShortestSpan) last = first;
        if (!text.IsEmpty()) text.Append(", ");
        text.Append(last == first ? Formatted("%.1f", ToMillimeters(diameters[first]))
                                  : Formatted(Localized("%.1f to %.1f"), ToMillimeters(diameters[first]),
                                              ToMillimeters(diameters[last])));
        first = last + 1;
    }
    return text;
}

}  // namespace

bool ADiscPrintingController::ValidateAndCommit() {
    if (!ValidateOuterDiameter() || !ValidateInnerDiameter()) return false;
    if (IsPrintingOnHub() && (!ValidateHubOuterDiameter() || !ValidateHubInnerDiameter())) return false;
    CommitSettings();
    return true;
}

bool ADiscPrintingController::ValidateOuterDiameter() const {
    const ADiscPrintingInfo& info = GetDiscPrintingInfo();
    return ValidateDiameter(Setting::kOuterDiameter, *fOuterDiameterStepEdit, *fOuterDiameterEdit,
                            "Outer Diameter is incorrect.", info.GetMinOuterDiameter(), info.GetMaxOuterDiameter());
}

bool ADiscPrintingController::ValidateInnerDiameter() const {
    const ADiscPrintingInfo& info = GetDiscPrintingInfo();
    return ValidateDiameter(
        Setting::kInnerDiameter, *fInnerDiameterStepEdit, *fInnerDiameterEdit, "Inner Diameter is incorrect.",
        info.GetMinInnerDiameter(), info.GetMaxInnerDiameter(),
        OrderRule{*fOuterDiameterStepEdit, "Inner Diameter must be less than or equal to the Outer Diameter."});
}

bool ADiscPrintingController::ValidateHubOuterDiameter() const {
    const ADiscPrintingInfo& info = GetDiscPrintingInfo();
    return ValidateDiameter(
        Setting::kHubOuterDiameter, *fHubOuterDiameterStepEdit, *fHubOuterDiameterEdit,
        "Hub Outer Diameter is incorrect.", info.GetMinHubOuterDiameter(), info.GetMaxHubOuterDiameter(),
        OrderRule{*fInnerDiameterStepEdit, "Hub Outer Diameter must be less than or equal to Inner Diameter."});
}

bool ADiscPrintingController::ValidateHubInnerDiameter() const {
    const ADiscPrintingInfo& info = GetDiscPrintingInfo();
    return ValidateDiameter(
        Setting::kHubInnerDiameter, *fHubInnerDiameterStepEdit, *fHubInnerDiameterEdit,
        "Hub Inner Diameter is incorrect.", info.GetMinHubInnerDiameter(), info.GetMaxHubInnerDiameter(),
        OrderRule{*fHubOuterDiameterStepEdit, "Hub Inner Diameter must be less than or equal to Hub Outer Diameter."});
}

bool ADiscPrintingController::ValidateDiameter(SettingKey<UInt16> key, const AStepEditControl& stepEdit,
                                               ATextEditControl& field, const char* title, UInt16 minimum,
                                               UInt16 maximum, const std::optional<OrderRule>& order) const {
    // After the alert the user mends the field, so the typing goes on there.
    const auto refuse = [&](const AQVString& message) {
        Refuse(title, message);
        field.SetFocus();
        return false;
    };
    // A printer that lists its diameters is told by its list whatever the diameter: limits would name two that it may
    // not take, and the same one twice for a list of one. Between the limits a list may still lack the diameter, which
    // its setter would drop.
    const ADiscPrintingInfo& info = GetDiscPrintingInfo();
    const auto tenths = GetTenths(stepEdit);
    const bool isWithinLimits = tenths && *tenths >= minimum && *tenths <= maximum;
    if (isWithinLimits ? !info.TakesDiameter(key, *tenths) : info.ListsDiameters(key)) {
        return refuse(Formatted(Localized("Diameter must be one of these, in millimeters: %@."),
                                DescribeDiameters(info.GetTakenDiameters(key)).GetCFString()));
    }
    if (!isWithinLimits) {
        return refuse(Formatted(Localized("Diameter must be between %.1f and %.1f millimeters."),
                                ToMillimeters(minimum), ToMillimeters(maximum)));
    }
    if (order && tenths > GetTenths(order->outerNeighbor)) return refuse(Localized(order->message));
    return true;
}
