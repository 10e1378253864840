// A control group whose panes are picked by tabs. It has none until they are added.
#pragma once

#include "controls/AControlGroupControl.h"

class ATabControl : public AControlGroupControl {
public:
    void Init(AConstructParam* param);

    Rect GetContentRect() const override;
    // Sends the container a hit first, and takes the focus out of the pane that it hides.
    void SelectPane(UInt32 index) override;

    void AddTab(const AQVString& name);
    void SetTabName(SInt32 index, const AQVString& name);
    AQVString GetTabName(SInt32 index) const;

    void AddItem(const AQVString& name) override { AddTab(name); }
    void SetItemText(SInt32 index, const AQVString& name) override { SetTabName(index, name); }
    AQVString GetItemText(SInt32 index) const override { return GetTabName(index); }

private:
    bool IsFocusInside(const IControl& pane) const;
};
