// The "Disc Printing" pane: four diameters, the switch that prints on the hub, and a preview of them.
//
// The fields show millimetres; the job settings and the preview count tenths. What the user enters stays in the
// controls until ValidateAndCommit accepts it. Only Restore Defaults writes the job settings at once.
#pragma once

#include <optional>

#include "job/SettingKeys.h"
#include "plugin/AController.h"

class ACheckBoxControl;
class ADiscPrintingInfo;
class ADiscPrintingPreviewControl;
class APushButtonControl;
class AStaticTextControl;
class AStepEditControl;
class ATextEditControl;

class ADiscPrintingController : public AController {
public:
    void Update(bool opening) override;
    void GetSummaryInfo(CFMutableArrayRef titles, CFMutableArrayRef values) override;
    // Shows an alert for the first wrong diameter, from the outside in. The hub's count only while it is printed on.
    bool ValidateAndCommit() override;

protected:
    CFStringRef GetNibName() const override { return CFSTR("DiscPrintingPane"); }
    void OnInitialize() override;
    OSStatus HandleCommand(UInt32 commandID) override;

private:
    // What a diameter must not exceed, and the text that says so.
    struct OrderRule {
        const AStepEditControl& outerNeighbor;
        const char* message;
    };

    ADiscPrintingInfo& GetDiscPrintingInfo() const;
    bool IsPrintingOnHub() const;

    void OnChangeDiameter(ATextEditControl& edit);
    void OnChangePrintingOnHub();
    void RestoreDefaults();
    void CommitSettings();
    bool IsAtDefaults() const;

    void UpdateHubControls();
    void UpdatePreview();
    void UpdateRestoreButton();

    bool ValidateOuterDiameter() const;
    bool ValidateInnerDiameter() const;
    bool ValidateHubOuterDiameter() const;
    bool ValidateHubInnerDiameter() const;
    // Shows the alert and hands the field the focus for a diameter that it refuses.
    bool ValidateDiameter(SettingKey<UInt16> key, const AStepEditControl& stepEdit, ATextEditControl& field,
                          const char* title, UInt16 minimum, UInt16 maximum,
                          const std::optional<OrderRule>& order = {}) const;

    // The controls belong to the pane.
    ATextEditControl* fOuterDiameterEdit = nullptr;
    AStepEditControl* fOuterDiameterStepEdit = nullptr;
    ATextEditControl* fInnerDiameterEdit = nullptr;
    AStepEditControl* fInnerDiameterStepEdit = nullptr;
    ATextEditControl* fHubOuterDiameterEdit = nullptr;
    AStepEditControl* fHubOuterDiameterStepEdit = nullptr;
    ATextEditControl* fHubInnerDiameterEdit = nullptr;
    AStepEditControl* fHubInnerDiameterStepEdit = nullptr;
    ACheckBoxControl* fPrintingOnHubCheckBox = nullptr;
    AStaticTextControl* fHubLabel1 = nullptr;
    AStaticTextControl* fHubLabel2 = nullptr;
    AStaticTextControl* fHubLabel3 = nullptr;
    AStaticTextControl* fHubLabel4 = nullptr;
    APushButtonControl* fRestoreDefaultsButton = nullptr;
    ADiscPrintingPreviewControl* fPreview = nullptr;
};
