// The dialog's last page: every pane's settings as title and value, under the pane's name.
#pragma once

#include <QWidget>

#include "Pane.h"

class SummaryView : public QWidget {
public:
    struct Section {
        QString heading;
        std::vector<SummaryLine> lines;
    };

    // As wide as `width` at most, so that the window keeps the width of its panes: a text that is wider is shortened,
    // and its tool tip and accessible name give it whole.
    SummaryView(const std::vector<Section>& sections, int width);

    // The height that such a view asks for, found without laying out a text where the font of its label has every
    // character of it and the ellipsis: that text is then one line of that font, however it is shortened.
    static int Height(const std::vector<Section>& sections, int width);

    const std::vector<SummaryLine>& Lines() const { return fLines; }

private:
    std::vector<SummaryLine> fLines;
};
