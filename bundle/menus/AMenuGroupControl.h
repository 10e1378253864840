// A control group over a group box whose title is a popup: each pane has an item in the popup's menu.
//
// Insert a pane right after it has become the group's last child, so that item k stands for pane k - 1.
#pragma once

#include <map>

#include "controls/AControlGroupControl.h"

class AMenuGroupControl : public AControlGroupControl {
public:
    ~AMenuGroupControl() override;

    MenuRef GetMenuRef() const;
    // The area below the popup, in the space of the group's children.
    Rect GetContentRect() const override;

    // The item shows the pane's title; the name, which is the title unless given, finds its help texts. Any failure is
    // raised as AQVNotReadyException.
    void InsertControl(IControl* pane) override;
    void InsertControl(IControl* pane, const AQVString& name) override;

    // The first item takes the place of the nib's placeholder. Items count from 1, and no text is localised.
    void AddItem(const AQVString& text) override;
    void SetItemText(SInt32 index, const AQVString& text) override;
    AQVString GetItemText(SInt32 index) const override;

    // The items have no help tags before this.
    OSStatus InstallMenuHelpCallback();

protected:
    void Setup() override;
    virtual OSStatus OnSetFocusPart(EventHandlerCallRef call, EventRef event);

private:
    using TextsByPane = std::map<SInt16, AQVString>;

    void InsertNamedPane(IControl& pane, const AQVString& name);
    MenuItemIndex RequireItem(SInt32 index) const;
    const AQVString& GetItemHelp(MenuItemIndex item) const;
    static OSStatus MenuItemHelpContentCallback(const MenuTrackingData* tracking, HMContentRequest request,
                                                HMContentProvidedType* outProvided, HMHelpContentPtr content) noexcept;

    static std::map<MenuRef, AMenuGroupControl*> sMenuGroupsByMenu;

    MenuRef fMenuRef = nullptr;  // The control's.
    std::map<AQVString, SInt16> fPaneIndexByName;
    TextsByPane fPaneNameByIndex;
    TextsByPane fHelpWhenSelected;
    TextsByPane fHelpWhenNotSelected;
    bool fPlaceholderDeleted = false;
    EventRegistration fFocusPartHandler;
};
