/*
 * Runs the pane where the user sets the printable ring of a disc: an outer and an inner diameter,
 * and the same pair for the hub when printing there is switched on. Update copies the settings
 * into the controls, commands then change the controls and the preview, and CommitSettings writes
 * the controls back. Restoring the defaults is the exception, as it changes controls and settings
 * together. Settings are held in tenths of a millimetre, while the fields show millimetres.
 * OnInitialize must run first, since the other methods work through the control pointers that it
 * fetches.
 */
#include "panes/discprinting/ADiscPrintingController.h"

#include "controls/APushButtonControl.h"
#include "controls/AStaticTextControl.h"
#include "controls/SimpleControls.h"
#include "info/core/ATorvelInfoMgr.h"
#include "panes/discprinting/ADiscPrintingInfo.h"
#include "panes/discprinting/ADiscPrintingPreviewControl.h"
#include "panes/discprinting/DiameterUnits.h"
#include "plugin/Texts.h"

namespace {

ACRController::AClassFactory<ADiscPrintingController> gFactory("ADiscPrintingController");

// Each diameter has a pair of controls: the text field, and the step edit that drives it and from
// which its number is read.
constexpr ControlID kOuterDiameterEditID{'tedt', 20001};
constexpr ControlID kOuterDiameterStepEditID{'sted', 20002};
constexpr ControlID kInnerDiameterEditID{'tedt', 20003};
constexpr ControlID kInnerDiameterStepEditID{'sted', 20004};
constexpr ControlID kPrintingOnHubCheckBoxID{'chbx', 20005};
constexpr ControlID kHubOuterDiameterEditID{'tedt', 20006};
constexpr ControlID kHubOuterDiameterStepEditID{'sted', 20007};
constexpr ControlID kHubInnerDiameterEditID{'tedt', 20008};
constexpr ControlID kHubInnerDiameterStepEditID{'sted', 20009};
constexpr ControlID kRestoreDefaultsButtonID{'psbt', 20010};
constexpr ControlID kPreviewID{'dppr', 20011};
constexpr ControlID kHubLabel1ID{'stxt', 20012};
constexpr ControlID kHubLabel2ID{'stxt', 20013};
constexpr ControlID kHubLabel3ID{'stxt', 20014};
constexpr ControlID kHubLabel4ID{'stxt', 20015};

constexpr UInt32 kOuterDiameterCommand = 'odcc';
constexpr UInt32 kInnerDiameterCommand = 'idcc';
constexpr UInt32 kHubOuterDiameterCommand = 'hocc';
constexpr UInt32 kHubInnerDiameterCommand = 'hicc';
constexpr UInt32 kPrintingOnHubCommand = 'hpcs';
constexpr UInt32 kRestoreDefaultsCommand = 'fset';

// Outer, inner, hub outer and hub inner: the number of passes that UpdatePreview makes.
constexpr int kDiameterCount = 4;
// One step is one tenth of a millimetre, the unit of the settings, and the single digit below
// shows exactly that.
constexpr float kDiameterIncrement = 0.1f;
constexpr UInt16 kDiameterDigits = 1;

// The step edit gets no limits: a number that is still being typed is out of range more often than not, and Print
// refuses what is wrong. The arrows keep to the diameter's range, which assistive technology hears, in the
// millimetres that the field shows.
void SetUpDiameter(AStepEditControl& stepEdit, ATextEditControl* edit, UInt16 leastTenths, UInt16 greatestTenths) {
    stepEdit.SetIncrement(kDiameterIncrement);
    stepEdit.SetDigits(kDiameterDigits);
    // The limits arrive in tenths, so 1180 becomes 118.0 here.
    stepEdit.SetStepRange(static_cast<float>(ToMillimeters(leastTenths)),
                          static_cast<float>(ToMillimeters(greatestTenths)));
    stepEdit.AttachTextEdit(edit);
}

}  // namespace

void ADiscPrintingController::OnInitialize() {
    AController::OnInitialize();
    fInitialized = true;

    fOuterDiameterEdit = GetControl<ATextEditControl>(kOuterDiameterEditID);
    fOuterDiameterStepEdit = GetControl<AStepEditControl>(kOuterDiameterStepEditID);
    fInnerDiameterEdit = GetControl<ATextEditControl>(kInnerDiameterEditID);
    fInnerDiameterStepEdit = GetControl<AStepEditControl>(kInnerDiameterStepEditID);
    fPrintingOnHubCheckBox = GetControl<ACheckBoxControl>(kPrintingOnHubCheckBoxID);
    fHubOuterDiameterEdit = GetControl<ATextEditControl>(kHubOuterDiameterEditID);
    fHubOuterDiameterStepEdit = GetControl<AStepEditControl>(kHubOuterDiameterStepEditID);
    fHubInnerDiameterEdit = GetControl<ATextEditControl>(kHubInnerDiameterEditID);
    fHubInnerDiameterStepEdit = GetControl<AStepEditControl>(kHubInnerDiameterStepEditID);
    fHubLabel1 = GetControl<AStaticTextControl>(kHubLabel1ID);
    fHubLabel2 = GetControl<AStaticTextControl>(kHubLabel2ID);
    fHubLabel3 = GetControl<AStaticTextControl>(kHubLabel3ID);
    fHubLabel4 = GetControl<AStaticTextControl>(kHubLabel4ID);
    fRestoreDefaultsButton = GetControl<APushButtonControl>(kRestoreDefaultsButtonID);
    fPreview = GetControl<ADiscPrintingPreviewControl>(kPreviewID);

    // Missing settings make GetDiscPrintingInfo throw. That is caught here and raised again as an
    // AQVException that carries a status, before the limits are read.
    const auto* info = ValueOrOnAnyError<ADiscPrintingInfo*>(nullptr, [this] { return &GetDiscPrintingInfo(); });
    if (!info) throw AQVException(kPMGeneralError, "ADiscPrintingController::OnInitialize()");
    SetUpDiameter(*fOuterDiameterStepEdit, fOuterDiameterEdit, info->GetMinOuterDiameter(),
                  info->GetMaxOuterDiameter());
    SetUpDiameter(*fInnerDiameterStepEdit, fInnerDiameterEdit, info->GetMinInnerDiameter(),
                  info->GetMaxInnerDiameter());
    SetUpDiameter(*fHubOuterDiameterStepEdit, fHubOuterDiameterEdit, info->GetMinHubOuterDiameter(),
                  info->GetMaxHubOuterDiameter());
    SetUpDiameter(*fHubInnerDiameterStepEdit, fHubInnerDiameterEdit, info->GetMinHubInnerDiameter(),
                  info->GetMaxHubInnerDiameter());
    // The preview needs only the outermost and the innermost limit. The diameters between them are
    // held by their neighbours.
    fPreview->SetMaxOuterDiameter(info->GetMaxOuterDiameter());
    fPreview->SetMinHubInnerDiameter(info->GetMinHubInnerDiameter());
}

// Fetched on each use: the first pane to terminate takes the window's Infos with it.
ADiscPrintingInfo& ADiscPrintingController::GetDiscPrintingInfo() const {
    ADiscPrintingInfo* info = GetInfoManager()->GetDiscPrintingInfo();
    if (!info) throw AQVInternalException("The printer has no disc settings.");
    return *info;
}

bool ADiscPrintingController::IsPrintingOnHub() const { return fPrintingOnHubCheckBox->GetValue() != 0; }

// The check box is set before UpdateHubControls, which reads it to enable the hub's controls, and
// the diameters before the preview and the restore button, which are worked out from them.
void ADiscPrintingController::Update(bool) {
    const ADiscPrintingInfo& info = GetDiscPrintingInfo();
    SetTenths(*fOuterDiameterStepEdit, info.GetOuterDiameter());
    SetTenths(*fInnerDiameterStepEdit, info.GetInnerDiameter());
    SetTenths(*fHubOuterDiameterStepEdit, info.GetHubOuterDiameter());
    SetTenths(*fHubInnerDiameterStepEdit, info.GetHubInnerDiameter());
    fPrintingOnHubCheckBox->SetValue(info.GetPrintingOnHub());

    UpdateHubControls();
    UpdateRestoreButton();
}

void ADiscPrintingController::UpdateHubControls() {
    const bool isOn = IsPrintingOnHub();
    // The arrows pass it on to their text field.
    fHubOuterDiameterStepEdit->SetEnabled(isOn);
    fHubInnerDiameterStepEdit->SetEnabled(isOn);
    for (AStaticTextControl* label : {fHubLabel1, fHubLabel2, fHubLabel3, fHubLabel4}) label->SetEnabled(isOn);
    // Redone here as well, since the switch is part of what the preview shows.
    UpdatePreview();
}

// The preview clamps each diameter against the neighbours that it has now, so one that shrinks may have to wait for the
// next one inward to make room. Each pass settles at least one more, from the inside out.
void ADiscPrintingController::UpdatePreview() {
    // Say the preview has 1000 outside and 500 inside, and the fields now say 400 and 200. In the
    // first pass the outer diameter stops at 500 and the inner one, given room by the hub, reaches
    // 200. In the second the outer one reaches 400. A chain of four such waits needs four passes.
    for (int pass = 0; pass < kDiameterCount; ++pass) {
        fPreview->SetOuterDiameter(GetExactTenths(*fOuterDiameterStepEdit));
        fPreview->SetInnerDiameter(GetExactTenths(*fInnerDiameterStepEdit));
        fPreview->SetPrintingOnHub(IsPrintingOnHub());
        fPreview->SetHubOuterDiameter(GetExactTenths(*fHubOuterDiameterStepEdit));
        fPreview->SetHubInnerDiameter(GetExactTenths(*fHubInnerDiameterStepEdit));
    }
}

void ADiscPrintingController::UpdateRestoreButton() { fRestoreDefaultsButton->SetEnabled(!IsAtDefaults()); }

// Compares what the controls show, not the stored settings, so the button follows an edit that is
// not committed yet. A field without a usable number gives no value, which equals no default, and
// the button stays enabled.
bool ADiscPrintingController::IsAtDefaults() const {
    const ADiscPrintingInfo& info = GetDiscPrintingInfo();
    return GetTenths(*fOuterDiameterStepEdit) == info.GetDefaultOuterDiameter() &&
           GetTenths(*fInnerDiameterStepEdit) == info.GetDefaultInnerDiameter() &&
           IsPrintingOnHub() == info.GetDefaultPrintingOnHub() &&
           GetTenths(*fHubOuterDiameterStepEdit) == info.GetDefaultHubOuterDiameter() &&
           GetTenths(*fHubInnerDiameterStepEdit) == info.GetDefaultHubInnerDiameter();
}

OSStatus ADiscPrintingController::HandleCommand(UInt32 commandID) {
    OSStatus status = noErr;
    switch (commandID) {
        case kOuterDiameterCommand: OnChangeDiameter(*fOuterDiameterEdit); break;
        case kInnerDiameterCommand: OnChangeDiameter(*fInnerDiameterEdit); break;
        case kHubOuterDiameterCommand: OnChangeDiameter(*fHubOuterDiameterEdit); break;
        case kHubInnerDiameterCommand: OnChangeDiameter(*fHubInnerDiameterEdit); break;
        case kPrintingOnHubCommand: OnChangePrintingOnHub(); break;
        case kRestoreDefaultsCommand: RestoreDefaults(); break;
        // Left to other handlers. The restore button is still brought up to date below, which does
        // no harm as it is derived afresh from the controls.
        default: status = eventNotHandledErr;
    }
    UpdateRestoreButton();
    return status;
}

// Only the preview follows the edit. The setting waits for CommitSettings, so a half-typed number
// is never stored from here.
void ADiscPrintingController::OnChangeDiameter(ATextEditControl& edit) {
    edit.SetFocus();
    UpdatePreview();
}

// The box has toggled itself. On a printer whose switch takes one value it goes back, as the setter would drop the
// other and print that one.
void ADiscPrintingController::OnChangePrintingOnHub() {
    // If the printer takes only "on" and the user clears the box, `isOn` is false and refused, and
    // the box is set again.
    if (const bool isOn = IsPrintingOnHub(); !GetDiscPrintingInfo().TakesPrintingOnHub(isOn)) {
        fPrintingOnHubCheckBox->SetValue(!isOn);
    }
    // Reads the box anew, so it has to come after the box may have gone back.
    UpdateHubControls();
}

// Writes the defaults to the controls and straight to the settings, without waiting for
// CommitSettings. When it returns, HandleCommand finds the controls at their defaults and disables
// the button.
void ADiscPrintingController::RestoreDefaults() {
    ADiscPrintingInfo& info = GetDiscPrintingInfo();
    SetTenths(*fOuterDiameterStepEdit, info.GetDefaultOuterDiameter());
    SetTenths(*fInnerDiameterStepEdit, info.GetDefaultInnerDiameter());
    SetTenths(*fHubOuterDiameterStepEdit, info.GetDefaultHubOuterDiameter());
    SetTenths(*fHubInnerDiameterStepEdit, info.GetDefaultHubInnerDiameter());
    fPrintingOnHubCheckBox->SetValue(info.GetDefaultPrintingOnHub());

    // The switch comes before the hub's diameters, which a printer's rules may tie to it.
    info.SetOuterDiameter(info.GetDefaultOuterDiameter());
    info.SetInnerDiameter(info.GetDefaultInnerDiameter());
    info.SetPrintingOnHub(info.GetDefaultPrintingOnHub());
    info.SetHubOuterDiameter(info.GetDefaultHubOuterDiameter());
    info.SetHubInnerDiameter(info.GetDefaultHubInnerDiameter());
    UpdateHubControls();
}

// While the hub is off its diameters have not been validated. A wrong one leaves its setting as it was.
void ADiscPrintingController::CommitSettings() {
    ADiscPrintingInfo& info = GetDiscPrintingInfo();
    // Each diameter is tested by itself, so one without a value does not keep the others from
    // being stored.
    if (const auto tenths = GetTenths(*fOuterDiameterStepEdit)) info.SetOuterDiameter(*tenths);
    if (const auto tenths = GetTenths(*fInnerDiameterStepEdit)) info.SetInnerDiameter(*tenths);
    if (const auto tenths = GetTenths(*fHubOuterDiameterStepEdit)) info.SetHubOuterDiameter(*tenths);
    if (const auto tenths = GetTenths(*fHubInnerDiameterStepEdit)) info.SetHubInnerDiameter(*tenths);
    info.SetPrintingOnHub(IsPrintingOnHub());
}

// Reads the stored settings and not the controls, so an edit appears in the summary only once it
// has been committed.
void ADiscPrintingController::GetSummaryInfo(CFMutableArrayRef titles, CFMutableArrayRef values) {
    const auto appendDiameter = [&](const char* title, UInt16 tenths) {
        // A setting of 1165 tenths is listed as 116.5, with the digit kept even when it is zero.
        AppendSummaryLine(titles, values, title, Formatted("%.1f", ToMillimeters(tenths)));
    };

    const ADiscPrintingInfo& info = GetDiscPrintingInfo();
    appendDiameter("Outer Diameter mm", info.GetOuterDiameter());
    appendDiameter("Inner Diameter mm", info.GetInnerDiameter());
    const bool isOn = info.GetPrintingOnHub();
    AppendSummaryLine(titles, values, "Printing on Hub", Localized(isOn ? "Enabled" : "Disabled"));
    // With the hub off its diameters have no effect on the print, so they are left out of the
    // summary.
    if (isOn) {
        appendDiameter("Hub Outer Diameter mm", info.GetHubOuterDiameter());
        appendDiameter("Hub Inner Diameter mm", info.GetHubInnerDiameter());
    }
}
