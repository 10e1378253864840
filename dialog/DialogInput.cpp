#include "DialogInput.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

#include "SummaryView.h"

namespace input {

void ChoosePane(PrintDialog& dialog, const std::string& title) {
    QComboBox& chooser = dialog.PaneChooser();
    const int row = chooser.findText(QString::fromStdString(title));
    if (row < 0) throw Error("there is no pane \"" + title + "\"");

    // By keyboard once it is open: the list ignores a mouse button that comes up as soon as this.
    Click(chooser);
    QAbstractItemView* list = chooser.view();
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < row; ++i) QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    ShowAndActivate(dialog);
}

std::vector<SummaryLine> ShowSummary(PrintDialog& dialog) {
    ChoosePane(dialog, "Summary");
    return dialog.Summary() ? dialog.Summary()->Lines() : std::vector<SummaryLine>();
}

}  // namespace input
