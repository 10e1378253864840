// The pane of ChoicesPane.ui: a radio group, a menu group and a data browser.
#pragma once

#include "support/PaneFixture.h"

class ChoicesPane : public PaneFixture {
protected:
    ChoicesPane() {
        fBundle.AddResource("Choices.ui", ReadFile(SourcePath("tests/bundle/controls/ChoicesPane.ui")));
        fPane = &LoadNib("Choices");
    }

    AContainerControl* fPane;
};
