// The "Media Type/Quality" pane: six popups, five check boxes and a sample picture, each bound to one job setting.
//
// The nib holds every row hidden. A row's set-up shows it when the printer offers its setting, and builds its menu for
// the life of the pane. Every change goes into the job settings at once, and then the whole pane is refreshed, since
// any other setting may have had to follow. Each *Row.cpp beside this file has the operations of one row.
#pragma once

#include <functional>
#include <unordered_map>

#include "controls/AControlGroupAction.h"
#include "plugin/AController.h"
#include "toolbox/ToolboxTypes.h"

class ACheckBoxControl;
class AColorInfo;
class AImageQualityControl;
class AInkInfo;
class APageSetupInfo;
class APaperSourceInfo;
class APaperTypeInfo;
class APopupButtonControl;
class APrintQualityInfo;
class AVersatileInfo;

class APaperTypeTabController : public AController {
public:
    static constexpr char kClassName[] = "APaperTypeTabController";

    void Update(bool opening) override;
    void SetDescription(const ADictionary& description) override;
    void GetSummaryInfo(CFMutableArrayRef titles, CFMutableArrayRef values) override;

    // Whether the last refresh allowed fewer values than the popup lists.
    bool IsPaperTypeListChanged() const { return fPaperTypeListChanged; }
    bool IsPrintQualityListChanged() const { return fPrintQualityListChanged; }
    bool IsPaperSourceListChanged() const { return fPaperSourceListChanged; }
    // Both are true when the last refresh disabled the box.
    bool GetAutoCutterEnabledState() const { return fAutoCutterEnabledState; }
    bool IsRollCheckBoxDisabled() const { return fRollCheckBoxDisabled; }

protected:
    CFStringRef GetNibName() const override { return CFSTR("PaperTypeTabPane"); }
    void OnInitialize() override;
    // Answers eventNotHandledErr for every command, so that the hit also reaches the containers.
    OSStatus HandleCommand(UInt32 commandID) override;

private:
    void SetupPaperTypeControls();
    void UpdatePaperTypeControls();
    void OnChangePaperTypePopup();
    void AppendPaperTypeSummary(CFMutableArrayRef titles, CFMutableArrayRef values) const;

    void SetupPrintQualityControls();
    void UpdatePrintQualityControls();
    void OnChangePrintQualityPopup();
    void AppendPrintQualitySummary(CFMutableArrayRef titles, CFMutableArrayRef values) const;

    void SetupColorControls();
    void UpdateColorControls();
    void OnChangeColorPopup();
    void AppendColorSummary(CFMutableArrayRef titles, CFMutableArrayRef values) const;
    bool OffersPensUnderColorSync() const;
    void EnablePensWithColorSync(APopupButtonControl& popup) const;
    void SelectColorMode(APopupButtonControl& popup);

    void SetupOptimizationControls();
    void UpdateOptimizationControls();
    void OnChangeOptimizationPopup();
    void AppendOptimizationSummary(CFMutableArrayRef titles, CFMutableArrayRef values) const;

    // With the cutter box and the roll box.
    void SetupPaperSourceControls();
    void UpdatePaperSourceControls();
    void OnChangePaperSourcePopup();
    void OnChangeDisableAutoCutterCheckbox();
    void OnChangeRollCheckbox();
    void AppendPaperSourceSummary(CFMutableArrayRef titles, CFMutableArrayRef values) const;

    void SetupInstalledPensControls();
    void UpdateInstalledPensControls();
    void InstalledPensPopup();
    // The pens in either popup: an item for every pen that the printer lists, so that pens that a medium rules out at
    // set-up can still be chosen once another medium allows them, and at each refresh only those valid now enabled.
    void AddPenItems(APopupButtonControl& popup, MenuRef menu = nullptr) const;
    void EnableValidPens(APopupButtonControl& popup) const;

    void SetupMirrorImageControls();
    void UpdateMirrorImageControls();
    void OnChangeMirrorImageCheckbox();
    void AppendMirrorImageSummary(CFMutableArrayRef titles, CFMutableArrayRef values) const;

    void SetupQuietPrintingControls();
    void UpdateQuietPrintingControls();
    void OnChangeQuietPrintingCheckbox();
    void AppendQuietPrintingSummary(CFMutableArrayRef titles, CFMutableArrayRef values) const;

    void SetupAutoMediaWidthControls();
    void UpdateAutoMediaWidthControls();
    void OnChangeAutoMediaWidthCheckBox();
    void AppendAutoMediaWidthSummary(CFMutableArrayRef titles, CFMutableArrayRef values) const;

    void SetupQualityPictureControls();
    void UpdateQualityPicture();

    void AppendResolutionSummary(CFMutableArrayRef titles, CFMutableArrayRef values) const;

    // Closes the gap that the two top rows leave when they are not offered.
    void RepositionGUI();

    // These show what they find.
    APopupButtonControl& BindPopup(AControlGroupAction& group, ControlID popup, ControlID label);
    ACheckBoxControl* BindCheckBox(ControlID id) const;
    ACheckBoxControl* BindCheckBox(ControlID id, const char* helpWhenOn, const char* helpWhenOff) const;

    // The body of a handler. It does nothing during a refresh, whose own events are no choice of the user's, and
    // refreshes the pane afterwards whatever the outcome. `place` is the text for a failure that is no AQVException.
    void ChangeAndUpdate(const char* place, const std::function<void()>& change);

    // Fetched on each use: the first pane to terminate takes the window's Infos with it.
    APaperTypeInfo& GetPaperTypeInfo() const;
    APrintQualityInfo& GetPrintQualityInfo() const;
    AColorInfo& GetColorInfo() const;
    AVersatileInfo& GetVersatileInfo() const;
    APaperSourceInfo& GetPaperSourceInfo() const;
    AInkInfo& GetInkInfo() const;
    APageSetupInfo& GetPageSetupInfo() const;

    bool fUpdating = false;

    // The controls and menus belong to the pane. A group has no master, and a box is null, unless it is offered, which
    // is decided by what the printer lists: what the job allows now only dims.
    AControlGroupAction fPaperTypeGroup;
    size_t fPaperTypeCount = 0;
    bool fPaperTypeListChanged = false;
    // By category; null stands for the root menu.
    std::unordered_map<AQVString, MenuRef> fPaperTypeSubMenus;
    // The item of each media type of the printer's list, in its order: the one that its code names in its category's
    // menu, found once as the popup is built. So a refresh of thousands of media reads neither their texts nor the
    // popup's keys. None for a media type without an item.
    struct PaperTypeItem {
        MenuRef menu;
        SInt32 index;  // From 0.
    };
    std::vector<std::optional<PaperTypeItem>> fPaperTypeItems;

    AControlGroupAction fPrintQualityGroup;
    size_t fPrintQualityCount = 0;
    bool fPrintQualityListChanged = false;

    AControlGroupAction fColorGroup;
    // Null when the ColorSync mode is a plain item, or none.
    MenuRef fPensSubMenu = nullptr;

    AControlGroupAction fOptimizationGroup;
    AControlGroupAction fInstalledPensGroup;

    AControlGroupAction fPaperSourceGroup;
    size_t fPaperSourceCount = 0;
    bool fPaperSourceListChanged = false;
    ACheckBoxControl* fDisableAutoCutterCheckBox = nullptr;
    bool fAutoCutterSupported = false;
    bool fAutoCutterEnabledState = false;
    ACheckBoxControl* fRollCheckBox = nullptr;
    bool fRollSupported = false;
    bool fRollCheckBoxDisabled = false;

    ACheckBoxControl* fMirrorImageCheckBox = nullptr;
    ACheckBoxControl* fQuietPrintingCheckBox = nullptr;
    ACheckBoxControl* fAutoMediaWidthCheckBox = nullptr;

    AImageQualityControl* fQualityPicture = nullptr;
    bool fPictureFollowsColor = true;
};
