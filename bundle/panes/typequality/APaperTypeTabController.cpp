// The frame of the pane: the order of its rows in set-up, refresh and summary, and the way from a command to its row.
#include "panes/typequality/APaperTypeTabController.h"

#include <new>

#include "controls/SimpleControls.h"
#include "info/core/ATorvelInfoMgr.h"
#include "info/media/AInkInfo.h"
#include "menus/APopupButtonControl.h"
#include "panes/typequality/SummaryLines.h"
#include "plugin/PaneDescription.h"
#include "support/ScopeGuards.h"

namespace {

// The description that AQelTypeAndQualityPde builds names the controller by this same constant.
ACRController::AClassFactory<APaperTypeTabController> gFactory(APaperTypeTabController::kClassName);

// The command IDs that the controls send. HandleCommand is their one user here, so a new row needs
// a code here and a case there.
constexpr UInt32 kPaperTypeCommand = 'type';
constexpr UInt32 kPrintQualityCommand = 'qual';
constexpr UInt32 kPaperSourceCommand = 'sour';
constexpr UInt32 kDisableAutoCutterCommand = 'acut';
constexpr UInt32 kRollCommand = 'roll';
constexpr UInt32 kColorCommand = 'colo';
constexpr UInt32 kAutoMediaWidthCommand = 'amws';
constexpr UInt32 kInstalledPensCommand = 'pens';
constexpr UInt32 kOptimizationCommand = 'opti';
constexpr UInt32 kQuietPrintingCommand = 'quip';
constexpr UInt32 kMirrorImageCommand = 'mimg';

// From one popup to the next, in the nib.
constexpr SInt16 kRowHeight = 32;

// Stands in as the text for a failure that is no AQVException and so brings no text of the
// expected kind.
constexpr char kUnknownException[] = "unknown exception.";

// Turns a null Info into an exception, so that the getters at the end can return references and
// the rows need no null tests of their own.
template <class Info>
Info& Required(Info* info) {
    if (!info) throw AQVNotReadyException("TorvelInfoMgr is not initialized!");
    return *info;
}

}  // namespace

void APaperTypeTabController::SetDescription(const ADictionary& description) {
    // A description that lacks an entry is tolerated. Other exceptions reach the caller.
    Discarding<AQVNotFoundException>([&] { AssignDescription(description); });
}

void APaperTypeTabController::OnInitialize() {
    PassingAQVExceptions(kUnknownException, [this] {
        SetupInstalledPensControls();
        SetupPaperTypeControls();
        SetupAutoMediaWidthControls();
        SetupPrintQualityControls();
        SetupPaperSourceControls();
        SetupOptimizationControls();
        SetupQuietPrintingControls();
        SetupMirrorImageControls();
        // The key is set when the pane stands alone. Under a splitter it is absent, the default
        // false applies, and the colour row is never bound.
        if (GetDescription().GetDataOr(kUseColorPopupKey, false)) SetupColorControls();
        // The description is emptied after its last use, so a set-up step that reads it has to
        // come before this line.
        GetDescription() = {};
        SetupQualityPictureControls();
        // The picture is always there, so the pane is kept even when it offers no row.
        fInitialized = true;

        // Needs all set-ups done, since it takes a group without a master for a row that is not
        // offered. The refresh follows, to show the job's values in the rows that were bound.
        RepositionGUI();
        Update(false);
    });
}

void APaperTypeTabController::RepositionGUI() {
    PassingAQVExceptions("APaperTypeTabController::RepositionGUI()", [this] {
        // Each missing row counts 1: with just the media type row missing the groups move up by
        // 32, with both missing by 64. The moves are relative to the present position, so a second
        // call would shift the rows again.
        const int missingRows = !fPaperTypeGroup.HasMaster() + !fPrintQualityGroup.HasMaster();
        if (missingRows == 0) return;
        for (AControlGroupAction* group : {&fPrintQualityGroup, &fColorGroup, &fOptimizationGroup}) {
            group->MoveBy(0, static_cast<SInt16>(-missingRows * kRowHeight));
        }
    });
}

void APaperTypeTabController::Update(bool) {
    const auto refresh = [this](void (APaperTypeTabController::*row)(), const char* place = "") {
        PassingAQVExceptions(place, [&] { (this->*row)(); });
    };

    // While this is true, ChangeAndUpdate returns at once. Otherwise a control set by a refresh
    // could run its own handler, which would change the job and start another refresh. The old
    // value comes back at the end of the scope, also after an exception.
    const auto updating = ScopedValue(fUpdating, true);
    try {
        refresh(&APaperTypeTabController::UpdateInstalledPensControls);
        refresh(&APaperTypeTabController::UpdatePaperSourceControls);
        refresh(&APaperTypeTabController::UpdatePaperTypeControls);
        refresh(&APaperTypeTabController::UpdateAutoMediaWidthControls);
        refresh(&APaperTypeTabController::UpdatePrintQualityControls);
        refresh(&APaperTypeTabController::UpdateColorControls);
        refresh(&APaperTypeTabController::UpdateOptimizationControls);
        refresh(&APaperTypeTabController::UpdateQuietPrintingControls);
        refresh(&APaperTypeTabController::UpdateMirrorImageControls, kUnknownException);
        refresh(&APaperTypeTabController::UpdateQualityPicture);
    } catch (const std::bad_alloc&) {
        // Running out of memory leaves as it is, without being given the place text below.
        throw;
    } catch (...) {
        // The bare throw raises the exception being handled once more, inside
        // PassingAQVExceptions, which can then treat it like a failure of its own body.
        PassingAQVExceptions("APaperTypeTabController::Update()", [] { throw; });
    }
}

OSStatus APaperTypeTabController::HandleCommand(UInt32 commandID) {
    // There is no default case: a command that belongs to no row here changes nothing and gets the
    // same answer as the others.
    switch (commandID) {
        case kPaperTypeCommand: OnChangePaperTypePopup(); break;
        case kPrintQualityCommand: OnChangePrintQualityPopup(); break;
        case kPaperSourceCommand: OnChangePaperSourcePopup(); break;
        case kDisableAutoCutterCommand: OnChangeDisableAutoCutterCheckbox(); break;
        case kRollCommand: OnChangeRollCheckbox(); break;
        case kColorCommand: OnChangeColorPopup(); break;
        case kAutoMediaWidthCommand: OnChangeAutoMediaWidthCheckBox(); break;
        case kInstalledPensCommand: InstalledPensPopup(); break;
        case kOptimizationCommand: OnChangeOptimizationPopup(); break;
        case kQuietPrintingCommand: OnChangeQuietPrintingCheckbox(); break;
        case kMirrorImageCommand: OnChangeMirrorImageCheckbox(); break;
    }
    return eventNotHandledErr;
}

// Whatever the outcome, taken, moved by the solution, refused or without a solution, the pane shows what the job
// holds afterwards: a control that a failed change left as the click left it would show what will not print.
void APaperTypeTabController::ChangeAndUpdate(const char* place, const std::function<void()>& change) {
    if (fUpdating) return;
    PassingAQVExceptions(place, [&] {
        try {
            change();
        } catch (...) {
            // Refreshes before the exception goes on. If the refresh fails too, its exception
            // replaces the first one.
            Update(false);
            throw;
        }
        // Outside the try block, so that a refresh that fails after a successful change is not run
        // a second time by the handler above.
        Update(false);
    });
}

void APaperTypeTabController::GetSummaryInfo(CFMutableArrayRef titles, CFMutableArrayRef values) {
    // The calls fix the order of the lines in the summary, which differs from the order of the
    // refresh. An exception ends the summary here, and lines appended before it stay in both
    // arrays.
    AppendPaperTypeSummary(titles, values);
    AppendPrintQualitySummary(titles, values);
    AppendPaperSourceSummary(titles, values);
    AppendQuietPrintingSummary(titles, values);
    AppendOptimizationSummary(titles, values);
    AppendAutoMediaWidthSummary(titles, values);
    AppendColorSummary(titles, values);
    AppendMirrorImageSummary(titles, values);
    AppendResolutionSummary(titles, values);
}

void APaperTypeTabController::AppendResolutionSummary(CFMutableArrayRef titles, CFMutableArrayRef values) const {
    AppendResolutionLines(titles, values, GetPrintQualityInfo());
}

APopupButtonControl& APaperTypeTabController::BindPopup(AControlGroupAction& group, ControlID popup, ControlID label) {
    // The popup becomes the group's master and the label its companion. HasMaster is therefore the
    // test for a row that was bound, and the cast below relies on the master being this popup.
    BindControlGroup(group, &popup, &label);
    return ControlCast<APopupButtonControl>(group.GetMaster());
}

ACheckBoxControl* APaperTypeTabController::BindCheckBox(ControlID id) const {
    auto* box = GetControl<ACheckBoxControl>(id);
    // The box is used without a null test, so the ID has to be that of a check box in the nib.
    // Call this for an offered setting, as the box becomes visible at once.
    box->SetVisible(true, true);
    return box;
}

ACheckBoxControl* APaperTypeTabController::BindCheckBox(ControlID id, const char* helpWhenOn,
                                                        const char* helpWhenOff) const {
    ACheckBoxControl* box = BindCheckBox(id);
    // One text for each state of the box, given before the callback that will show them is
    // installed.
    box->SetHelpContent(helpWhenOn, helpWhenOff);
    box->InstallHelpCallback();
    return box;
}

APaperTypeInfo& APaperTypeTabController::GetPaperTypeInfo() const {
    return Required(GetInfoManager()->GetPaperTypeInfo());
}

APrintQualityInfo& APaperTypeTabController::GetPrintQualityInfo() const {
    return Required(GetInfoManager()->GetPrintQualityInfo());
}

AColorInfo& APaperTypeTabController::GetColorInfo() const { return Required(GetInfoManager()->GetColorInfo()); }

AVersatileInfo& APaperTypeTabController::GetVersatileInfo() const {
    return Required(GetInfoManager()->GetVersatileInfo());
}

APaperSourceInfo& APaperTypeTabController::GetPaperSourceInfo() const {
    return Required(GetInfoManager()->GetPaperSourceInfo());
}

AInkInfo& APaperTypeTabController::GetInkInfo() const { return Required(GetInfoManager()->GetInkInfo()); }

APageSetupInfo& APaperTypeTabController::GetPageSetupInfo() const {
    return Required(GetInfoManager()->GetPageSetupInfo());
}
