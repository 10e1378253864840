// The row of buttons at the foot of a dialog.
#pragma once

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

// Cancel and the dialog's default button, at the right in the system's order: the default one last. Cancel rejects the
// dialog and the default button accepts it; the layout belongs to whoever adds it.
struct ButtonRow {
    ButtonRow(QDialog& dialog, const QString& defaultTitle);

    QHBoxLayout* layout;
    QPushButton* cancel;
    QPushButton* defaultButton;
};
