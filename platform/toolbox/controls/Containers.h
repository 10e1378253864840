// The controls that frame others: user pane, group box and tabs.
#pragma once

#include "toolbox/internal/ControlObject.h"

class QTabWidget;

// Drawn by its handlers. One that holds nothing and takes no keyboard is a picture to assistive technology.
class UserPane : public ControlObject {
public:
    UserPane();
    explicit UserPane(const NibWidget&) : UserPane() {}
};

// Holds its fields on the screen and to assistive technology, which hears it by its name and ties each field to it.
class GroupBox : public ControlObject {
public:
    explicit GroupBox(const NibWidget& nib);

private:
    void ShowAccessibleName(const QString& name) override;
};

// There are as many tabs as the maximum says, and the value is the current one. The embedded controls lie above the
// widget's own empty pages; showing the right one is left to whoever handles the hits.
class Tabs : public ControlObject {
public:
    explicit Tabs(const NibWidget& nib);

    QRect ContentRect() const;
    OSStatus AccessData(const DataAccess& access) override;
    void FinishLoading(const NibWidget& nib) override;

private:
    QTabWidget& GetView() const;
    bool HasRange() const override { return true; }
    void ShowValue() override;
};
