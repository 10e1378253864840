// The one place where the disc pane holds the diameters to their limits and to each other.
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

}  // namespace

bool ADiscPrintingController::ValidateAndCommit() {
    if (!ValidateOuterDiameter() || !ValidateInnerDiameter()) return false;
    if (IsPrintingOnHub() && (!ValidateHubOuterDiameter() || !ValidateHubInnerDiameter())) return false;
    CommitSettings();
    return true;
}

bool ADiscPrintingController::ValidateOuterDiameter() const {
    const ADiscPrintingInfo& info = GetDiscPrintingInfo();
    return ValidateDiameter(*fOuterDiameterStepEdit, "Outer Diameter is incorrect.", info.GetMinOuterDiameter(),
                            info.GetMaxOuterDiameter());
}

bool ADiscPrintingController::ValidateInnerDiameter() const {
    const ADiscPrintingInfo& info = GetDiscPrintingInfo();
    return ValidateDiameter(
        *fInnerDiameterStepEdit, "Inner Diameter is incorrect.", info.GetMinInnerDiameter(), info.GetMaxInnerDiameter(),
        OrderRule{*fOuterDiameterStepEdit, "Inner Diameter must be less than or equal to the Outer Diameter."});
}

bool ADiscPrintingController::ValidateHubOuterDiameter() const {
    const ADiscPrintingInfo& info = GetDiscPrintingInfo();
    return ValidateDiameter(
        *fHubOuterDiameterStepEdit, "Hub Outer Diameter is incorrect.", info.GetMinHubOuterDiameter(),
        info.GetMaxHubOuterDiameter(),
        OrderRule{*fInnerDiameterStepEdit, "Hub Outer Diameter must be less than or equal to Inner Diameter."});
}

bool ADiscPrintingController::ValidateHubInnerDiameter() const {
    const ADiscPrintingInfo& info = GetDiscPrintingInfo();
    return ValidateDiameter(
        *fHubInnerDiameterStepEdit, "Hub Inner Diameter is incorrect.", info.GetMinHubInnerDiameter(),
        info.GetMaxHubInnerDiameter(),
        OrderRule{*fHubOuterDiameterStepEdit, "Hub Inner Diameter must be less than or equal to Hub Outer Diameter."});
}

bool ADiscPrintingController::ValidateDiameter(const AStepEditControl& stepEdit, const char* title, UInt16 minimum,
                                               UInt16 maximum, const std::optional<OrderRule>& order) {
    const auto tenths = GetTenths(stepEdit);
    if (!tenths || *tenths < minimum || *tenths > maximum) {
        return Refuse(title, Formatted(Localized("Diameter must be between %.1f and %.1f millimeters."),
                                       ToMillimeters(minimum), ToMillimeters(maximum)));
    }
    if (order && tenths > GetTenths(order->outerNeighbor)) return Refuse(title, Localized(order->message));
    return true;
}
