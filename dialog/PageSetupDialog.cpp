/*
 * Shows a printer's page setup as one line of text and as a form of three fields, and reads the
 * form back. Show keeps the setup that it is given and fills the fields from it; Chosen starts
 * from that kept setup and replaces only what the fields settle, so Show comes first. Row numbers
 * stand for papers and orientations in both directions, so the rows must keep the order of the
 * printer's papers and of kOrientationNames.
 */
#include "PageSetupDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <cmath>

#include "ButtonRow.h"
#include "foundation/QtStrings.h"

namespace {

// Rounds to the nearest, where a cast alone would cut off: 99.7 gives 100, not 99.
int WholePerCent(double scale) { return static_cast<int>(std::lround(scale)); }

}  // namespace

QString DescribePageSetup(const PMPrinter& printer, const PMPageSetup& setup) {
    // A paper that the printer does not know is described by its key.
    const PMPaper* paper = PMPrinterFindPaper(printer, setup.paper);
    QString text = OnOneLine(QString::fromStdString(paper ? paper->name : setup.paper));
    for (const auto& [orientation, title, word] : kOrientationNames) {
        if (orientation == setup.orientation) text += QString(", ") + title;
    }
    return text + ", " + QString::number(WholePerCent(setup.scale)) + " %";
}

PageSetupDialog::PageSetupDialog(const PMPrinter& printer, QWidget* parent) : QDialog(parent), fPrinter(printer) {
    setWindowTitle("Page Setup");
    setWindowModality(Qt::WindowModal);

    fPaperSize = new QComboBox;
    for (const PMPaper& paper : printer.papers) fPaperSize->addItem(OnOneLine(QString::fromStdString(paper.name)));
    fOrientation = new QComboBox;
    for (const OrientationName& name : kOrientationNames) fOrientation->addItem(name.title);
    fScale = new QSpinBox;
    fScale->setRange(static_cast<int>(kPMLeastScale), static_cast<int>(kPMGreatestScale));
    fScale->setSuffix(" %");

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow("Paper Size:", fPaperSize);
    form->addRow("Orientation:", fOrientation);
    form->addRow("Scale:", fScale);

    const ButtonRow buttons(*this, "OK");
    fCancel = buttons.cancel;
    fOK = buttons.defaultButton;

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addLayout(buttons.layout);
}

void PageSetupDialog::Show(const PMPageSetup& setup) {
    fShown = setup;
    // An unknown key gives the row after the last, which the combo box takes as no selection.
    const auto paper = std::ranges::find(fPrinter.papers, setup.paper, &PMPaper::key);
    fPaperSize->setCurrentIndex(static_cast<int>(paper - fPrinter.papers.begin()));
    // Holds only while the orientation values run on from kPMPortrait in the order of the table.
    fOrientation->setCurrentIndex(setup.orientation - kPMPortrait);
    fScale->setValue(WholePerCent(setup.scale));
    fPaperSize->setFocus();
}

PMPageSetup PageSetupDialog::Chosen() const {
    PMPageSetup chosen = fShown;
    // No selection is -1, which becomes a huge size_t and fails the comparison, so the paper given
    // to Show is kept.
    if (const auto row = static_cast<size_t>(fPaperSize->currentIndex()); row < fPrinter.papers.size()) {
        chosen.paper = fPrinter.papers[row].key;
    }
    if (const auto row = static_cast<size_t>(fOrientation->currentIndex()); row < std::size(kOrientationNames)) {
        chosen.orientation = kOrientationNames[row].orientation;
    }
    // A scale of 87.4 is shown as 87. Left at 87 it stays 87.4, so that OK without a change
    // compares equal to the session's setup and restarts no panes.
    if (fScale->value() != WholePerCent(fShown.scale)) chosen.scale = fScale->value();
    return chosen;
}
