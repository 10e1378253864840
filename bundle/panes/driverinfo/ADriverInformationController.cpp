/*
 * Fills the pane with the driver's name and version, and runs the developer options that appear
 * with the Option key. OnInitialize finds the controls, and HandleCommand sends each click to its
 * own handler. The handlers share two guards: one brings the check box back in line with the job
 * setting however the click ends, the other undoes a new dump folder unless the setting is stored.
 * For the two dump options, folder and setting therefore change together, in an order that
 * matters.
 */
#include "panes/driverinfo/ADriverInformationController.h"

#include "controls/AExPictureControl.h"
#include "foundation/CFBundle.h"
#include "info/core/ATorvelInfoMgr.h"
#include "panes/driverinfo/ADriverVersionInfo.h"
#include "panes/driverinfo/DumpFolders.h"
#include "plugin/APde.h"
#include "plugin/Texts.h"
#include "support/ScopeGuards.h"
#include "toolbox/Desktop.h"

namespace {

ACRController::AClassFactory<ADriverInformationController> gFactory("ADriverInformationController");

constexpr ControlID kLogoID{'tpct', 100};
constexpr ControlID kNameLabelID{'stxt', 101};
constexpr ControlID kNameTextID{'stxt', 102};
constexpr ControlID kVersionLabelID{'stxt', 103};
constexpr ControlID kVersionTextID{'stxt', 104};
constexpr ControlID kFirstNoteID{'stxt', 105};
constexpr ControlID kSecondNoteID{'stxt', 106};
constexpr ControlID kCreatePCLDirectoryCheckBoxID{'chbx', 107};
constexpr ControlID kContentPaneID{'usrp', 108};
constexpr ControlID kDumpRawImageCheckBoxID{'chbx', 109};
constexpr ControlID kDontSendPCLCheckBoxID{'chbx', 110};

constexpr UInt32 kCreatePCLDirectoryCommand = 'cpcl';
constexpr UInt32 kDumpRawImageCommand = 'RDmp';
constexpr UInt32 kDontSendPCLCommand = 'sPCL';

// Only a full tick counts: the mixed state of a Carbon check box has the value 2 and is taken as
// off.
bool IsTicked(const IControl& checkBox) { return checkBox.GetValue() == 1; }

// The box has toggled itself before its command arrives. Whatever comes of the click, taken, refused by the printer or
// failed, the box then shows the setting as the job holds it, and one that cannot be read as off.
template <class IsOn, class Work>
void ShowingTheSettingAfter(IControl& checkBox, IsOn&& isOn, Work&& work) {
    // A scope guard runs on a normal return and on an exception alike. Everything thrown inside it
    // is discarded, since a second exception during unwinding would end the process.
    ScopeExit show([&] { DiscardingAll([&] { checkBox.SetValue(ValueOrOnAnyError(false, isOn) ? 1 : 0); }); });
    work();
}

// A ticked box makes the folder and its link, then stores its setting. A setting that cannot be stored, one that the
// printer lacks among them, takes back what was made for it; what was there before stays.
template <class Make, class Store>
void MakingTheFolderFirst(DumpFolderKind kind, const char* place, Make&& make, Store&& store) {
    // Has to be taken before make runs, or the new items could not be told from those that were
    // there already.
    const DumpFolderItems before = FindDumpFolderItems(kind);
    // Armed before make, so that a failure halfway through it is also undone.
    ScopeExit takeBack([&] { DiscardingAll([&] { TakeBackDumpFolder(kind, before); }); });
    make();
    // A setter that returns false has thrown nothing itself. The exception leaves with the guard
    // still armed, so the folder is taken back, and the caller learns of the refusal.
    if (!store()) throw AQVException(kPMGeneralError, place);
    // Reached only once the setting is stored; from here on the folder has to stay.
    takeBack.Dismiss();
}

}  // namespace

void ADriverInformationController::OnInitialize() {
    AController::OnInitialize();
    fInitialized = true;

    fDriverNameText = GetControlByID(kNameTextID);
    fDriverVersionText = GetControlByID(kVersionTextID);
    fCreatePCLDirectoryCheckBox = GetControlByID(kCreatePCLDirectoryCheckBoxID);
    // Hidden at first, and shown again below only when the Option key is down.
    fCreatePCLDirectoryCheckBox->SetVisible(false, false);
    ShowLogo();

    AQVString name;
    AQVString version;
    ReadBundleInfo(name, version);
    fDriverNameText->SetText(name);
    fDriverVersionText->SetText(version);
    SetLabelsFont();

    // The key is looked at only here, so pressing it later brings up nothing. Without it the
    // pointers for the raw image and the PCL sending options stay null, and their handlers return
    // at once.
    if (GetCurrentKeyModifiers() & optionKey) {
        ShowDebugOptions(true, true);
        InitCreatePCLDirectoryCheckBox();
        InitDumpRawImageCheckBox();
        InitDontSendPCLCheckBox();
    }
}

IControl* ADriverInformationController::GetControlToAlign() const { return GetControlByID(kContentPaneID); }

ADriverVersionInfo& ADriverInformationController::GetDriverVersionInfo() const {
    return *GetInfoManager()->GetDriverVersionInfo();
}

void ADriverInformationController::ReadBundleInfo(AQVString& outName, AQVString& outVersion) const {
    GetDriverVersionInfo().GetDriverVersion(outVersion);
    // The bundle keeps ownership of the entry that this call returns, so the name is retained. An
    // entry that is not a string is passed over, like a missing one.
    const CFTypeRef entry = CFBundleGetValueForInfoDictionaryKey(APde::GetPlugInBundle(), CFSTR("DriverName"));
    if (const auto name = CFCast<CFStringRef>(entry)) outName = AQVString::Retain(name);
}

void ADriverInformationController::ShowLogo() {
    auto* logo = GetControl<AExPictureControl>(kLogoID);
    logo->fDrawFrame = false;
    logo->fFillBackground = false;
    logo->SetPicture("DriverLogo.tiff");
    logo->SetValue(1);
}

void ADriverInformationController::SetLabelsFont() {
    PassingAQVExceptions("ADriverInformationController::SetLabelsFont()", [this] {
        ControlFontStyleRec style{};
        // The flags say which fields of the record count. Here they are the font and the
        // justification, so that the labels end flush right against their values.
        style.flags = kControlUseFontMask | kControlUseJustMask;
        style.font = kControlFontSmallBoldSystemFont;
        style.just = teFlushRight;
        for (const ControlID id : {kNameLabelID, kVersionLabelID}) GetControlByID(id)->SetFont(style);

        style.font = kControlFontSmallSystemFont;
        style.just = teCenter;
        for (const ControlID id : {kFirstNoteID, kSecondNoteID}) GetControlByID(id)->SetFont(style);

        // The record still holds teCenter, but without the justification mask it is ignored: the
        // name and version take the small font and keep their own alignment.
        style.flags = kControlUseFontMask;
        for (IControl* text : {fDriverVersionText, fDriverNameText}) text->SetFont(style);
    });
}

void ADriverInformationController::GetSummaryInfo(CFMutableArrayRef titles, CFMutableArrayRef values) {
    AQVString name;
    AQVString version;
    ReadBundleInfo(name, version);
    // A part that could not be found is left out, rather than printed as a title with nothing
    // after it.
    if (!version.IsEmpty()) AppendSummaryLine(titles, values, "Driver Version", version);
    if (!name.IsEmpty()) AppendSummaryLine(titles, values, "Driver Name", name);
}

// The developer options

void ADriverInformationController::ShowDebugOptions(bool visible, bool redraw) {
    fCreatePCLDirectoryCheckBox->SetVisible(visible, redraw);
}

// Shown whether or not the printer has the setting, and as the job has it: on after a page setup that found it on.
void ADriverInformationController::InitCreatePCLDirectoryCheckBox() {
    // A setting that cannot be read counts as off, so a failure here does not keep the pane from
    // opening.
    const bool isOn = ValueOrOnAnyError(false, [this] { return GetDriverVersionInfo().GetCreatePCLDirectory(); });
    fCreatePCLDirectoryCheckBox->SetValue(isOn ? 1 : 0);
}

void ADriverInformationController::InitDumpRawImageCheckBox() {
    fDumpRawImageCheckBox = InitOptionCheckBox(kDumpRawImageCheckBoxID, &ADriverVersionInfo::IsDumpRawImageEnabled,
                                               &ADriverVersionInfo::GetDumpRawImage);
}

void ADriverInformationController::InitDontSendPCLCheckBox() {
    fDontSendPCLCheckBox = InitOptionCheckBox(kDontSendPCLCheckBoxID, &ADriverVersionInfo::IsDontSendPCLToDeviceEnabled,
                                              &ADriverVersionInfo::GetDontSendPCLToDevice);
}

IControl* ADriverInformationController::InitOptionCheckBox(ControlID id, InfoQuery isOffered, InfoQuery isOn) const {
    // The failure ends here as a null pointer, which the handler of that option tests first. One
    // option that cannot be set up thus leaves the others working.
    return ValueOrOnAnyError<IControl*>(nullptr, [&] {
        IControl* checkBox = GetControlByID(id);
        // When the printer does not offer the option, the box is neither shown nor given a value,
        // though its pointer is still returned.
        if (const ADriverVersionInfo& info = GetDriverVersionInfo(); (info.*isOffered)()) {
            checkBox->SetVisible(true, true);
            checkBox->SetValue((info.*isOn)());
        }
        return checkBox;
    });
}

OSStatus ADriverInformationController::HandleCommand(UInt32 commandID) {
    switch (commandID) {
        case kDumpRawImageCommand: OnChangeDumpRawImageButton(); break;
        case kDontSendPCLCommand: OnChangeDontSendPCLButton(); break;
        case kCreatePCLDirectoryCommand: OnChangeCreatePCLDirectoryButton(); break;
        // Tells the Carbon event system to offer the command to the next handler; noErr would end
        // its journey here.
        default: return eventNotHandledErr;
    }
    return noErr;
}

// Here and for the PCL dump, the folder comes before the setting and goes after it: no dump is on without a place. An
// untick that the printer refuses leaves the folder, as the job still dumps there.
void ADriverInformationController::OnChangeDumpRawImageButton() {
    if (!fDumpRawImageCheckBox) return;
    ADriverVersionInfo& info = GetDriverVersionInfo();
    ShowingTheSettingAfter(
        *fDumpRawImageCheckBox, [&] { return info.GetDumpRawImage(); },
        [&] {
            AValidationDeciderYes yes;
            if (IsTicked(*fDumpRawImageCheckBox)) {
                // The guard inside this call has finished before the outer one reads the setting.
                // A failed tick is thus undone on disk first, and then the box goes back to what
                // the job holds.
                MakingTheFolderFirst(
                    kRawDumpFolder, "ADriverInformationController::OnChangeDumpRawImageButton()",
                    [] { GetDumpFolderLinkURL(kRawDumpFolder, true); },
                    [&] { return info.SetDumpRawImage(true, yes); });
            } else if (info.SetDumpRawImage(false, yes)) {
                // Reached only after the setter has accepted off, so a folder that is still in use
                // is not removed.
                DeleteDumpFolder(kRawDumpFolder);
            }
        });
}

void ADriverInformationController::OnChangeDontSendPCLButton() {
    if (!fDontSendPCLCheckBox) return;
    ADriverVersionInfo& info = GetDriverVersionInfo();
    ShowingTheSettingAfter(
        *fDontSendPCLCheckBox, [&] { return info.GetDontSendPCLToDevice(); },
        [&] {
            AValidationDeciderYes yes;
            // The result can be ignored: no folder depends on this setting, and the box is set
            // from the job afterwards, which shows a refusal as well.
            info.SetDontSendPCLToDevice(IsTicked(*fDontSendPCLCheckBox), yes);
        });
}

void ADriverInformationController::OnChangeCreatePCLDirectoryButton() {
    if (!fCreatePCLDirectoryCheckBox) return;
    PassingAQVExceptions("ADriverInformationController::OnChangeCreatePCLDirectoryButton()", [this] {
        ADriverVersionInfo& info = GetDriverVersionInfo();
        ShowingTheSettingAfter(
            *fCreatePCLDirectoryCheckBox, [&] { return info.GetCreatePCLDirectory(); },
            [&] {
                AValidationDeciderYes yes;
                if (IsTicked(*fCreatePCLDirectoryCheckBox)) {
                    // CreatePCLDirectory throws when the folder or its link cannot be made, so the
                    // setter after it is not called, and the guard removes what was half made.
                    MakingTheFolderFirst(
                        kPCLDumpFolder, "ADriverInformationController::OnChangeCreatePCLDirectoryButton()",
                        [] { CreatePCLDirectory(); }, [&] { return info.SetCreatePCLDirectory(true, yes); });
                } else if (info.SetCreatePCLDirectory(false, yes)) {
                    // The setting is already off here. If the deletion throws, it stays off and
                    // the box shows that, although the folder may remain.
                    DeletePCLDirectory();
                }
            });
    });
}

void ADriverInformationController::CreatePCLDirectory() {
    // The link makes the folder too, once it has found the desktop: a desktop that cannot be made then leaves no
    // folder behind, as it leaves none for the raw dumps.
    const auto create = [] { GetDumpFolderLinkURL(kPCLDumpFolder, true); };
    // Whatever went wrong is turned into one general printing error that names this method. It has
    // to be thrown on, not swallowed, or the caller would store the setting without a folder.
    if (!DiscardingAll(create))
        throw AQVException(kPMGeneralError, "ADriverInformationController::CreatePCLDirectory()");
}

void ADriverInformationController::DeletePCLDirectory() {
    // As with the creation, the cause is dropped and a general error reported in its place.
    if (!DiscardingAll([] { DeleteDumpFolder(kPCLDumpFolder); })) {
        throw AQVException(kPMGeneralError, "ADriverInformationController::DeletePCLDirectory()");
    }
}
