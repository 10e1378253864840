#include "ShortenedText.h"

#include <QLabel>
#include <algorithm>

void ShowShortened(QLabel& label, const QString& text, int width) {
    label.setText(text);
    label.setToolTip({});
    label.setAccessibleName({});
    const int wanted = label.sizeHint().width();
    if (wanted <= width) return;
    // The label asks for a little more than the advance of its text.
    const int beyondText = std::max(0, wanted - label.fontMetrics().horizontalAdvance(text));
    label.setText(label.fontMetrics().elidedText(text, Qt::ElideRight, width - beyondText));
    label.setToolTip(text);
    label.setAccessibleName(text);
}
