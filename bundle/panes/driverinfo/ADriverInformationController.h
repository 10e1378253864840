// The "Printer Driver Information" pane: the driver's logo, name and version and, when the Option key is held while the
// pane is built, three developer options for dumps of the print data.
//
// What it shows is read once, as the pane is built, and each option again after its own click, the only way that its
// setting changes here. A click takes effect at once, on the job settings and on the dump folders, as far as the
// printer takes the value: a box shows the setting, never a value that the printer refused.
#pragma once

#include "plugin/AController.h"

class ADriverVersionInfo;

class ADriverInformationController : public AController {
public:
    IControl* GetControlToAlign() const override;
    void GetSummaryInfo(CFMutableArrayRef titles, CFMutableArrayRef values) override;

protected:
    CFStringRef GetNibName() const override { return CFSTR("DriverInformationPane"); }
    void OnInitialize() override;
    OSStatus HandleCommand(UInt32 commandID) override;
    // Only the option of the PCL dump folder: the other two depend on the printer.
    virtual void ShowDebugOptions(bool visible, bool redraw);

private:
    using InfoQuery = bool (ADriverVersionInfo::*)() const;

    ADriverVersionInfo& GetDriverVersionInfo() const;
    // Leaves the name alone when the bundle gives none.
    void ReadBundleInfo(AQVString& outName, AQVString& outVersion) const;

    void ShowLogo();
    void SetLabelsFont();
    void InitCreatePCLDirectoryCheckBox();
    void InitDumpRawImageCheckBox();
    void InitDontSendPCLCheckBox();
    // Null after any failure.
    IControl* InitOptionCheckBox(ControlID id, InfoQuery isOffered, InfoQuery isOn) const;

    void OnChangeDumpRawImageButton();
    void OnChangeDontSendPCLButton();
    void OnChangeCreatePCLDirectoryButton();
    static void CreatePCLDirectory();
    static void DeletePCLDirectory();

    // The controls belong to the pane. The command of a check box that is null does nothing.
    IControl* fDriverVersionText = nullptr;
    IControl* fDriverNameText = nullptr;
    IControl* fDumpRawImageCheckBox = nullptr;
    IControl* fDontSendPCLCheckBox = nullptr;
    IControl* fCreatePCLDirectoryCheckBox = nullptr;
};
