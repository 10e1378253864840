// A plain container. A nib cannot give it a title, so it takes the text of its help tag for one.
#pragma once

#include "controls/AContainerControl.h"

class AUserPaneControl : public AContainerControl {
public:
    AQVString GetTitle() const override;
    void SetTitle(const AQVString& title) override;

private:
    mutable AQVString fTitle;
};
