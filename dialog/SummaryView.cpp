#include "SummaryView.h"

#include <QFormLayout>
#include <QLabel>

#include "foundation/QtStrings.h"

namespace {

// Values can come from a ticket or a printer, so they are never taken for markup, and each keeps to its row.
QLabel* PlainLabel(const QString& text) {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setText(OnOneLine(text));
    return label;
}

}  // namespace

SummaryView::SummaryView(const std::vector<Section>& sections) {
    auto* form = new QFormLayout(this);
    form->setContentsMargins(24, 4, 24, 12);
    form->setLabelAlignment(Qt::AlignRight);
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(4);

    QFont bold = font();
    bold.setBold(true);
    for (const Section& section : sections) {
        if (section.lines.empty()) continue;
        QLabel* heading = PlainLabel(section.heading);
        heading->setFont(bold);
        heading->setContentsMargins(0, 8, 0, 2);
        form->addRow(heading);

        for (const SummaryLine& line : section.lines) {
            form->addRow(PlainLabel(line.title.endsWith(':') ? line.title : line.title + ':'), PlainLabel(line.value));
            fLines.push_back(line);
        }
    }
}
