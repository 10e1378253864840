#include "SummaryView.h"

#include <QFormLayout>
#include <QLabel>
#include <algorithm>

#include "ShortenedText.h"
#include "foundation/QtStrings.h"

namespace {

// Values can come from a ticket or a printer, so they are never taken for markup, and each keeps to its row.
QLabel* PlainLabel(const QString& text) {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setText(OnOneLine(text));
    return label;
}

constexpr int kSideMargin = 24;
constexpr int kColumnSpacing = 10;
// What is left of a value however long the titles are.
constexpr int kLeastValueWidth = 80;

}  // namespace

SummaryView::SummaryView(const std::vector<Section>& sections, int width) {
    auto* form = new QFormLayout(this);
    form->setContentsMargins(kSideMargin, 4, kSideMargin, 12);
    form->setLabelAlignment(Qt::AlignRight);
    form->setHorizontalSpacing(kColumnSpacing);
    form->setVerticalSpacing(4);

    QFont bold = font();
    bold.setBold(true);
    std::vector<QLabel*> headings;
    std::vector<QLabel*> titles;
    std::vector<QLabel*> values;
    for (const Section& section : sections) {
        if (section.lines.empty()) continue;
        QLabel* heading = headings.emplace_back(PlainLabel(section.heading));
        heading->setFont(bold);
        heading->setContentsMargins(0, 8, 0, 2);
        form->addRow(heading);

        for (const SummaryLine& line : section.lines) {
            QLabel* title = titles.emplace_back(PlainLabel(line.title.endsWith(':') ? line.title : line.title + ':'));
            form->addRow(title, values.emplace_back(PlainLabel(line.value)));
            fLines.push_back(line);
        }
    }

    const int room = width - 2 * kSideMargin;
    for (QLabel* heading : headings) ShowShortened(*heading, heading->text(), room);
    int titleWidth = 0;
    for (QLabel* title : titles) titleWidth = std::max(titleWidth, title->sizeHint().width());
    for (QLabel* title : titles) ShowShortened(*title, title->text(), room - kColumnSpacing - kLeastValueWidth);
    titleWidth = std::min(titleWidth, room - kColumnSpacing - kLeastValueWidth);
    for (QLabel* value : values) ShowShortened(*value, value->text(), room - kColumnSpacing - titleWidth);
}
