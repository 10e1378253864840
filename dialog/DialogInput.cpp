/*
 * Drives the dialog by clicks and keys sent to its widgets, so that its own handlers run as they
 * do for a person. The page setup functions share ChangePageSetup, which opens that dialog, runs
 * one change and closes it again; popups go through ChooseRow. What cannot be done is raised as an
 * Error.
 */
#include "DialogInput.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <functional>

#include "PageSetupDialog.h"
#include "SummaryView.h"

namespace input {

// By keyboard once it is open: the list ignores a mouse button that comes up as soon as this.
void ChooseRow(QComboBox& box, int row) {
    Click(box);
    QAbstractItemView* list = box.view();
    // From the first row, as many Downs as the row's number lead to it: row 2 takes two.
    SendKeys(*list, Qt::Key_Home);
    for (int i = 0; i < row; ++i) SendKeys(*list, Qt::Key_Down);
    // The keys pass over a row that cannot be chosen, and would choose another than the one named.
    if (list->currentIndex().row() != row) {
        // Closes the list without choosing, so that it is not left open behind the error.
        SendKeys(*list, Qt::Key_Escape);
        throw Error('"' + box.itemText(row).toStdString() + "\" cannot be reached");
    }
    SendKeys(*list, Qt::Key_Return);
}

namespace {

bool ChangePageSetup(PrintDialog& dialog, const std::function<void(PageSetupDialog&)>& change) {
    Click(dialog.PageSetupButton());
    PageSetupDialog* pageSetup = dialog.PageSetup();
    if (!pageSetup) return false;
    ShowAndActivate(*pageSetup);
    // An Error in the change cancels the page setup and brings the print dialog back to the front
    // before it goes on to the caller, so nothing half changed is accepted.
    try {
        change(*pageSetup);
    } catch (const Error&) {
        Click(pageSetup->CancelButton());
        ShowAndActivate(dialog);
        throw;
    }
    Click(pageSetup->OKButton());
    ShowAndActivate(dialog);
    return true;
}

}  // namespace

void ChoosePane(PrintDialog& dialog, const std::string& title) {
    QComboBox& chooser = dialog.PaneChooser();
    const int row = chooser.findText(QString::fromStdString(title));
    if (row < 0) throw Error("there is no pane \"" + title + "\"");
    ChooseRow(chooser, row);
    ShowAndActivate(dialog);
}

std::vector<SummaryLine> ShowSummary(PrintDialog& dialog) {
    ChoosePane(dialog, "Summary");
    return dialog.Summary() ? dialog.Summary()->Lines() : std::vector<SummaryLine>();
}

bool ChoosePaper(PrintDialog& dialog, const std::string& name) {
    return ChangePageSetup(dialog, [&](PageSetupDialog& pageSetup) {
        const int row = pageSetup.PaperSize().findText(QString::fromStdString(name), Qt::MatchExactly);
        if (row < 0) throw Error("there is no paper \"" + name + "\"");
        ChooseRow(pageSetup.PaperSize(), row);
    });
}

bool ChooseOrientation(PrintDialog& dialog, PMOrientation orientation) {
    return ChangePageSetup(dialog, [&](PageSetupDialog& pageSetup) {
        // The rows follow the orientation constants from kPMPortrait on: that one is row 0, the
        // next row 1.
        const int row = orientation - kPMPortrait;
        if (row < 0 || row >= pageSetup.Orientation().count()) throw Error("there is no such orientation");
        ChooseRow(pageSetup.Orientation(), row);
    });
}

bool SetScale(PrintDialog& dialog, int percent) {
    return ChangePageSetup(dialog, [&](PageSetupDialog& pageSetup) {
        QSpinBox& scale = pageSetup.Scale();
        // Checked before typing, since the box itself would not take a number outside its range.
        if (percent < scale.minimum() || percent > scale.maximum()) {
            throw Error("the scale goes from " + std::to_string(scale.minimum()) + " to " +
                        std::to_string(scale.maximum()) + " %");
        }
        Click(scale);
        // With the old number selected, the typed one replaces it instead of joining its digits.
        SendKeys(scale, QKeySequence::SelectAll);
        SendText(scale, QString::number(percent));
    });
}

}  // namespace input
