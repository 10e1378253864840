// Small conversions between the toolbox's values and Qt's.
#pragma once

#include <QApplication>
#include <QString>
#include <utility>

#include "foundation/QtStrings.h"
#include "graphics/QtGraphics.h"
#include "toolbox/ControlData.h"

inline Point ToPoint(QPoint point) {
    const Rect clamped = ToRect(QRect(point, QSize(0, 0)));
    return {clamped.top, clamped.left};
}

inline Qt::Alignment ToAlignment(SInt16 just) {
    return just == teCenter ? Qt::AlignHCenter : just == teFlushRight ? Qt::AlignRight : Qt::AlignLeft;
}

// Buttons, tabs and menu items would take a lone ampersand for a mnemonic, and they show one line.
inline QString EscapeMnemonics(QString text) { return OnOneLine(std::move(text)).replace("&", "&&"); }
inline QString UnescapeMnemonics(QString text) { return text.replace("&&", "&"); }

// Qt aborts when a widget is made without this.
inline bool HasApplication() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }
