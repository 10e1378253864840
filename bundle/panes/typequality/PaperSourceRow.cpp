// The paper source popup, and the two boxes that serve roll paper.
#include "controls/SimpleControls.h"
#include "info/media/APaperSourceInfo.h"
#include "panes/typequality/APaperTypeTabController.h"
#include "panes/typequality/SummaryLines.h"
#include "panes/typequality/ValueItems.h"
#include "plugin/MessageBox.h"
#include "plugin/Texts.h"

namespace {

constexpr ControlID kLabelID{'stxt', 412};
constexpr ControlID kPopupID{'pbtn', 413};
constexpr ControlID kCutterBoxID{'chbx', 414};
constexpr ControlID kRollBoxID{'chbx', 415};

// The setting behind this box disables the cutter, so a tick means that the paper is not cut. Each
// text tells what the next click would do, which is why the one for the ticked box speaks of
// unchecking.
constexpr char kCutterHelpWhenOn[] = "Unchecking this box tells the printer to cut the paper after printing.";
constexpr char kCutterHelpWhenOff[] = "Checking this box tells the printer to not cut the paper after printing.";
constexpr char kRollHelp[] =
    "If checked, only the roll paper necessary to contain the drawing will be used by the printer.";

// Compares the name as the printer's list gives it, before Localized turns it into the user's
// language, so the test holds in every language.
bool IsRoll(const APaperSourceUnique& source) { return source.GetUserString() == "Roll"; }
bool IsAutomatic(const APaperSourceUnique& source) { return source.GetUserString() == "Automatic"; }

// A box that was never bound counts as not ticked.
bool IsTicked(const ACheckBoxControl* box) { return box && box->GetValue() != 0; }

std::vector<APaperSourceUnique> AllSources(const APaperSourceInfo& info) {
    std::vector<APaperSourceUnique> sources;
    info.GetPaperSourceList(&sources);
    return sources;
}

APaperSourceUnique CurrentSource(const APaperSourceInfo& info) {
    APaperSourceUnique source;
    info.GetPaperSource(&source);
    return source;
}

// Turns an item's key back into the full source, whose own rules the caller needs before it
// changes the setting. A code that no listed source carries ends in an exception, not in a default
// source.
APaperSourceUnique FindSource(const APaperSourceInfo& info, const AQVString& code) {
    const std::vector<APaperSourceUnique> sources = AllSources(info);
    const auto found = std::ranges::find(sources, code, &APaperSourceUnique::GetCodeString);
    if (found == sources.end()) {
        throw AQVNotFoundException("AJobSetting::FindValueMatchingCodeName: not matching values.");
    }
    return *found;
}

// The search goes on after each inserted name, which may itself contain the placeholder.
AQVString WithName(AQVString text, const AQVString& placeholder, const AQVString& name) {
    // An empty placeholder marks no place for the name, so the text comes back unchanged.
    if (placeholder.IsEmpty()) return text;
    // With the placeholder "^1" and the name "Tray ^1", the text "^1 is empty" is matched at 0 and
    // becomes "Tray ^1 is empty". The next search starts at 0 + 7, behind the inserted "^1" at 5,
    // so the loop ends. Starting again at 0 would go on forever.
    for (long at = text.Find(placeholder); at != AQVString::kNotFound;
         at = text.Find(placeholder, at + name.GetLength())) {
        text.Replace(at, placeholder.GetLength(), name);
    }
    return text;
}

// Title and body come from the source itself, each with its own localized name filled in. The
// alert has only an OK button, since it informs and leaves nothing to decide.
void ExplainUnsupportedSize(const APaperSourceUnique& source) {
    const AQVString& placeholder = source.GetMediaSizeAlertTrayNamePlaceholder();
    const AQVString name = Localized(source.GetUserString());
    const AQVString title = WithName(Localized(source.GetMediaSizeAlertTitle()), placeholder, name);
    const AQVString body = WithName(Localized(source.GetMediaSizeAlertBody()), placeholder, name);
    MessageBox::DisplayMessage(&title, &body, kAlertCautionAlert, MessageBox::kOKButton);
}

}  // namespace

void APaperTypeTabController::SetupPaperSourceControls() {
    const APaperSourceInfo& info = GetPaperSourceInfo();
    if (info.PaperSourcesSupported()) {
        std::vector<APaperSourceUnique> sources = AllSources(info);
        std::sort(sources.begin(), sources.end());
        // The number of sources listed at setup is what each refresh compares the allowed ones
        // with.
        fPaperSourceCount = sources.size();
        APopupButtonControl& popup = BindPopup(fPaperSourceGroup, kPopupID, kLabelID);
        for (const APaperSourceUnique& source : sources) AddValueItem(popup, source);
        popup.InstallHelpCallbacks();
    }
    // Availability is asked once, here, and the flag then guards the box in every refresh. The box
    // pointer is set only when the flag is true, so the refresh can use it without a test of its
    // own.
    fAutoCutterSupported = info.IsSettingAvailable(Setting::kDisableAutoCutter);
    if (fAutoCutterSupported) {
        fDisableAutoCutterCheckBox = BindCheckBox(kCutterBoxID, kCutterHelpWhenOn, kCutterHelpWhenOff);
    }
    fRollSupported = info.IsSettingAvailable(Setting::kRemoveBlankAreas);
    // The roll box has the same help text whether it is ticked or not.
    if (fRollSupported) fRollCheckBox = BindCheckBox(kRollBoxID, kRollHelp, kRollHelp);
}

void APaperTypeTabController::UpdatePaperSourceControls() {
    const APaperSourceInfo& info = GetPaperSourceInfo();
    if (APopupButtonControl* popup = PopupOf(fPaperSourceGroup)) {
        // Everything is dimmed first, so that the two loops below need only enable. An item left
        // out by both stays dimmed, even if it was enabled before.
        popup->DisableAllItems();
        ValuePick<APaperSourceUnique> allowed;
        info.GetPaperSourceValuePick(&allowed);
        // With four sources listed at setup and three allowed now, the flag becomes true; once all
        // four are allowed again, it goes back to false.
        fPaperSourceListChanged = allowed.values.size() != fPaperSourceCount;
        for (const APaperSourceUnique& source : allowed.values) EnableValueItem(*popup, source);
        // These are never dimmed: choosing one explains what it cannot take.
        for (const APaperSourceUnique& source : AllSources(info)) {
            if (source.GetMediaSizesValidationIgnore()) EnableValueItem(*popup, source);
        }
        // Comes last and reads the source from the settings, so after a refused choice the popup
        // returns to the source still in force.
        SelectValueItem(*popup, CurrentSource(info));
    }
    if (fAutoCutterSupported) {
        // True here means that the switch cannot be changed now, so the box is enabled by the
        // negation. Its tick is set either way, and a dimmed box still shows the value in force.
        fAutoCutterEnabledState = !info.CanToggle(Setting::kDisableAutoCutter);
        fDisableAutoCutterCheckBox->SetEnabled(!fAutoCutterEnabledState);
        fDisableAutoCutterCheckBox->SetValue(info.GetDisableAutoCutter());
    }
    if (fRollSupported) {
        // With another source the box is clear, but the setting keeps its value for the roll's return.
        const bool roll = IsRoll(CurrentSource(info));
        // Two conditions have to hold before the box can be used: the roll is the current source,
        // and the setting can be toggled.
        fRollCheckBoxDisabled = !roll || !info.CanToggle(Setting::kRemoveBlankAreas);
        fRollCheckBox->SetEnabled(!fRollCheckBoxDisabled);
        fRollCheckBox->SetValue(roll && info.GetRemoveTopBottomBlankAreas());
    }
}

void APaperTypeTabController::OnChangePaperSourcePopup() {
    ChangeAndUpdate("APaperTypeTabController::OnChangePaperSourcePopup()", [this] {
        const APopupButtonControl* popup = PopupOf(fPaperSourceGroup);
        if (!popup) return;

        APaperSourceInfo& info = GetPaperSourceInfo();
        const APaperSourceUnique source = FindSource(info, popup->GetSelectedKey());
        // Only a source that ignores the media size validation is tested here, as its item stays
        // enabled even when the paper size does not fit. The return comes before SetPaperSource,
        // so the user gets the explanation and the source in force stays.
        if (source.GetMediaSizesValidationIgnore() && !source.SupportsPaperSize(info.Read(Setting::kPaperSize))) {
            return ExplainUnsupportedSize(source);
        }
        AValidationDeciderYes yes;
        info.SetPaperSource(source.GetCodeString(), yes);
    });
}

void APaperTypeTabController::OnChangeDisableAutoCutterCheckbox() {
    ChangeAndUpdate("APaperTypeTabController::OnChangeDisableAutoCutterCheckbox()",
                    [this] { GetPaperSourceInfo().SetDisableAutoCutter(IsTicked(fDisableAutoCutterCheckBox)); });
}

void APaperTypeTabController::OnChangeRollCheckbox() {
    ChangeAndUpdate("APaperTypeTabController::OnChangeRollCheckbox()",
                    [this] { GetPaperSourceInfo().SetRemoveTopBottomBlankAreas(IsTicked(fRollCheckBox)); });
}

// Asks the info object and not the popup, the boxes or the flags from the setup, so these lines do
// not depend on the controls having been built.
void APaperTypeTabController::AppendPaperSourceSummary(CFMutableArrayRef titles, CFMutableArrayRef values) const {
    const APaperSourceInfo& info = GetPaperSourceInfo();
    const APaperSourceUnique source = CurrentSource(info);
    if (info.PaperSourcesSupported()) AppendValueLine(titles, values, "Source", source);
    // The value is kept while another source is chosen, so without the test for the roll the
    // summary would list a switch that the dialog shows as clear.
    if (info.IsSettingAvailable(Setting::kRemoveBlankAreas) && IsRoll(source)) {
        AppendSwitchLine(titles, values, "Remove Top/Bottom Blank Areas", info.GetRemoveTopBottomBlankAreas());
    }
    // Unlike the line for blank areas, this one also appears with the automatic source.
    if (info.IsSettingAvailable(Setting::kDisableAutoCutter) && (IsRoll(source) || IsAutomatic(source))) {
        AppendSwitchLine(titles, values, "Disable Automatic Cutter", info.GetDisableAutoCutter());
    }
}
