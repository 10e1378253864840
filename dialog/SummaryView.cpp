#include "SummaryView.h"

#include <QFontDatabase>
#include <QFormLayout>
#include <QLabel>
#include <QRawFont>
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

QString Title(const SummaryLine& line) { return line.title.endsWith(':') ? line.title : line.title + ':'; }

// Then the text is laid out in that font alone, whatever part of it is shown, and is as tall as any other such text.
// The font's own glyphs: those that it falls back to for a character would count too.
bool IsAllInFont(const QRawFont& font, const QString& text) {
    constexpr char32_t kEllipsis = 0x2026;
    if (text.isEmpty() || !font.supportsCharacter(kEllipsis)) return false;
    const QList<uint> characters = OnOneLine(text).toUcs4();
    return std::ranges::all_of(characters, [&](uint character) { return font.supportsCharacter(character); });
}

constexpr int kSideMargin = 24;
constexpr int kTopMargin = 4;
constexpr int kBottomMargin = 12;
constexpr int kColumnSpacing = 10;
constexpr int kRowSpacing = 4;
constexpr int kHeadingAbove = 8;
constexpr int kHeadingBelow = 2;
// What is left of a value however long the titles are.
constexpr int kLeastValueWidth = 80;

}  // namespace

SummaryView::SummaryView(const std::vector<Section>& sections, int width) {
    auto* form = new QFormLayout(this);
    form->setContentsMargins(kSideMargin, kTopMargin, kSideMargin, kBottomMargin);
    form->setLabelAlignment(Qt::AlignRight);
    form->setHorizontalSpacing(kColumnSpacing);
    form->setVerticalSpacing(kRowSpacing);

    QFont bold = font();
    bold.setBold(true);
    std::vector<QLabel*> headings;
    std::vector<QLabel*> titles;
    std::vector<QLabel*> values;
    for (const Section& section : sections) {
        if (section.lines.empty()) continue;
        QLabel* heading = headings.emplace_back(PlainLabel(section.heading));
        heading->setFont(bold);
        heading->setContentsMargins(0, kHeadingAbove, 0, kHeadingBelow);
        form->addRow(heading);

        for (const SummaryLine& line : section.lines) {
            QLabel* title = titles.emplace_back(PlainLabel(Title(line)));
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

int SummaryView::Height(const std::vector<Section>& sections, int width) {
    // Labels as the view's own, each with a text of one character of its font.
    QWidget view;
    QFont bold = view.font();
    bold.setBold(true);
    QLabel* const heading = PlainLabel("x");
    heading->setParent(&view);
    heading->setFont(bold);
    heading->setContentsMargins(0, kHeadingAbove, 0, kHeadingBelow);
    QLabel* const line = PlainLabel("x");
    line->setParent(&view);
    const int headingHeight = heading->sizeHint().height();
    const int lineHeight = line->sizeHint().height();
    // The font that a text falls back from is the same for every script, and that of Latin is loaded already.
    const QRawFont headingFont = QRawFont::fromFont(heading->font(), QFontDatabase::Latin);
    const QRawFont lineFont = QRawFont::fromFont(line->font(), QFontDatabase::Latin);

    int rows = 0;
    int height = 0;
    for (const Section& section : sections) {
        if (section.lines.empty()) continue;
        if (!IsAllInFont(headingFont, section.heading)) return SummaryView(sections, width).sizeHint().height();
        height += headingHeight;
        ++rows;
        for (const SummaryLine& each : section.lines) {
            if (!IsAllInFont(lineFont, Title(each)) || !IsAllInFont(lineFont, each.value)) {
                return SummaryView(sections, width).sizeHint().height();
            }
            height += lineHeight;
            ++rows;
        }
    }
    if (rows == 0) return SummaryView(sections, width).sizeHint().height();
    return kTopMargin + height + (rows - 1) * kRowSpacing + kBottomMargin;
}
