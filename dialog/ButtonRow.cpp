/*
 * The buttons start without a parent and get one when the layout is installed; the stretch comes
 * first and so pushes them right.
 */
#include "ButtonRow.h"

ButtonRow::ButtonRow(QDialog& dialog, const QString& defaultTitle)
    : layout(new QHBoxLayout), cancel(new QPushButton("Cancel")), defaultButton(new QPushButton(defaultTitle)) {
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    defaultButton->setDefault(true);
    QObject::connect(defaultButton, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addStretch();
    layout->addWidget(cancel);
    layout->addWidget(defaultButton);
}
