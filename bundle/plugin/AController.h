// The base of every controller: its place in the tree, the pane that it loads from a nib, and the way from a hit in
// that pane to HandleCommand.
//
// A pane's controller names its nib, finds its controls in OnInitialize and sets fInitialized there, and overrides
// HandleCommand, Update and GetSummaryInfo. It keeps no pointer to an Info: the first pane of a window to terminate
// takes the window's Infos with it.
#pragma once

#include <vector>

#include "plugin/ACRController.h"
#include "plugin/SystemVersion.h"
#include "toolbox/Events.h"

class AControlGroupAction;
class ATorvelInfoMgr;

class AController : public ACRController, public ASystemVersionCache {
public:
    // Called by the class factory. After a failure the controller is no child of its parent, and its pane is gone.
    void Init(AConstructParam* param);

    void Update(bool) override {}
    void SetOpen(bool open) override;
    bool IsOpen() const override { return fIsOpen; }
    void SetVisible(bool visible, bool redraw) override;
    void SetEnabled(bool enabled) override;
    bool IsInitialized() const override { return fInitialized; }
    // A class that reads its description overrides this with AssignDescription.
    void SetDescription(const ADictionary&) override {}

    IControl* GetControlToAlign() const override { return fRootControl; }
    IControl* GetRootControl() const override { return fRootControl; }
    void DisposePane() noexcept override;

    IController* GetParentController() const override { return fParentController; }
    IController* GetContentController() override;
    void AddController(IController* child) override;
    void RemoveController(IController* child) override;

    void GetSummaryInfo(CFMutableArrayRef titles, CFMutableArrayRef values) override;
    void ReservedHook() override {}
    bool ReservedQuery() override { return true; }

    void AdjustPaneHeight(IController* requester, SInt32 delta) override;
    UInt32 GetPaneHeight() const override { return fPaneHeight; }
    void* GetPDEContext() override;

    void OnPaneCreated() override;
    // Stops at the first child that refuses.
    bool ValidateAndCommit() override;
    void Notify(const ANotification&) override {}

    virtual SInt32 CountControllers() const { return static_cast<SInt32>(fControllers.size()); }
    // Raises AQVBadParameterException for an index outside the children.
    IController* GetController(SInt32 index) const;
    // A new child. Empty when the class is not registered, or does not mark itself initialised.
    ACreatableRef<IController> CreateController(const char* key, AContainerControl* pane,
                                                const ADictionary* description);

    // Borrowed and never null. Raises AQVNotFoundException when the window has no such control.
    IControl* GetControlByID(ControlID id) const;
    // The same, and raises std::bad_cast for a wrapper of another class.
    template <class Control>
    Control* GetControl(ControlID id) const {
        return &ControlCast<Control>(GetControlByID(id));
    }

    // Ties a control and its labels into a group, and shows them. Each ID but the master's may be null. The master gets
    // the minimum and the maximum unless they are equal.
    bool BindControlGroup(AControlGroupAction& action, const ControlID* master, const ControlID* title,
                          const ControlID* leftLabel = nullptr, const ControlID* rightLabel = nullptr,
                          SInt32 minimum = 0, SInt32 maximum = 0);
    // The same for `count` members whose IDs follow each other from `first`. `outMembers` may be null.
    bool BindControlGroupRange(AControlGroupAction& action, const ControlID* master, const ControlID* title,
                               const ControlID* first, SInt32 minimum, SInt32 maximum, IControl** outMembers,
                               SInt16 count);

    // Never null: raises AQVNotReadyException when the window has no manager.
    ATorvelInfoMgr* GetInfoManager() const;
    WindowRef GetWindow() const { return fWindow; }

    // These change which events of the pane reach HandleControlHit.
    void RegisterForEvents(UInt32 count, const EventTypeSpec* list);
    void UnregisterForEvents(UInt32 count, const EventTypeSpec* list);

protected:
    // Without extension.
    virtual CFStringRef GetNibName() const = 0;
    // Declares how the controls follow their containers, before they are wrapped.
    virtual void BindControls(AControlsBinder&) {}
    virtual void CreateFromNib(AContainerControl* parentPane);
    // Runs once, when the pane is built and its hits arrive.
    virtual void OnInitialize() {}

    // What these raise becomes the event's status.
    virtual OSStatus HandleControlHit(EventHandlerCallRef call, EventRef event);
    virtual OSStatus HandleCommand(UInt32 /*commandID*/) { return eventNotHandledErr; }

    void RegisterEvents();
    void OnRelease() noexcept override;

    ADictionary& GetDescription() { return fDescription; }
    void AssignDescription(const ADictionary& description) { fDescription = description; }

    void SetParentController(IController* parent) { fParentController = parent; }
    void SetRootControl(IControl* root) { fRootControl = root; }
    void SetWindow(WindowRef window) { fWindow = window; }

    bool fInitialized = false;

private:
    void SetupPane(IController* parent, AContainerControl* pane);
    void AdoptRootPane(ControlRef rootPane, AContainerControl& parentPane);
    IControl& RequireRootControl() const;

    bool BindMasterAndTitle(AControlGroupAction& action, const ControlID* master, const ControlID* title,
                            SInt32 minimum, SInt32 maximum);
    void BindLabel(AControlGroupAction& action, const ControlID* id, const ControlFontStyleRec& styleFor10_1);

    static OSStatus ControlHitEventHandler(EventHandlerCallRef call, EventRef event, void* userData) noexcept;
    void DisposeEventHandler() noexcept { fEventHandler.reset(); }

    IControl* fRootControl = nullptr;  // Owned by the container that embeds it.
    IController* fParentController = nullptr;
    WindowRef fWindow = nullptr;
    std::vector<ACreatableRef<IController>> fControllers;
    OwnedEventHandler fEventHandler;
    ADictionary fDescription;
    UInt32 fPaneHeight = 0;
    bool fIsOpen = false;
};
