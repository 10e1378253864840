// A node of the tree of controllers that drives one pane. AController implements it.
#pragma once

#include "controls/IControl.h"
#include "plugin/ANotification.h"
#include "plugin/Creatable.h"

// Pointers that are answered are borrowed.
class IController : public CreatableProtocolUnique, public IObserver {
public:
    // Refreshes the controls from the job settings. The flag is true when the dialog is about to show the pane.
    virtual void Update(bool opening) = 0;
    virtual void SetOpen(bool open) = 0;
    virtual bool IsOpen() const = 0;
    virtual void SetVisible(bool visible, bool redraw) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // A new child that answers false is dropped.
    virtual bool IsInitialized() const = 0;
    virtual void SetDescription(const ADictionary& description) = 0;

    // The control that is centred in the dialog's pane.
    virtual IControl* GetControlToAlign() const = 0;
    virtual IControl* GetRootControl() const = 0;
    // Stops listening to the controller's pane and its children's, then takes them out of the window.
    virtual void DisposePane() noexcept = 0;

    virtual IController* GetParentController() const = 0;
    // The root of the tree.
    virtual IController* GetContentController() = 0;
    virtual void AddController(IController* child) = 0;
    // Disposes of the child's pane, too.
    virtual void RemoveController(IController* child) = 0;

    // Appends one title and one value for each line of the dialog's summary; see Texts.h.
    virtual void GetSummaryInfo(CFMutableArrayRef titles, CFMutableArrayRef values) = 0;
    virtual void ReservedHook() = 0;
    virtual bool ReservedQuery() = 0;

    // Asks for `delta` more pixels. The request goes up to the root of the tree.
    virtual void AdjustPaneHeight(IController* requester, SInt32 delta) = 0;
    // The height that the pane has in its nib.
    virtual UInt32 GetPaneHeight() const = 0;
    // The dialog's ANotificationDispatcher.
    virtual void* GetPDEContext() = 0;

    // Called once, when the whole tree stands.
    virtual void OnPaneCreated() = 0;
    // Stores what the user has entered in the job settings. False, after telling the user why, when it is wrong.
    virtual bool ValidateAndCommit() = 0;
};
