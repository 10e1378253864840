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

    explicit SummaryView(const std::vector<Section>& sections);

    const std::vector<SummaryLine>& Lines() const { return fLines; }

private:
    std::vector<SummaryLine> fLines;
};
