// The theme's fonts, the icon suites and the scrap in the form that widgets take them.
#pragma once

#include <QFont>
#include <QIcon>
#include <QString>

#include "toolbox/Icons.h"

QFont SystemFont(bool small = false, bool bold = false);

inline constexpr QSize kLargeIconSize(32, 32);
QIcon ToQIcon(IconSuiteRef suite);

// Empty when the clipboard holds no text.
QString ScrapText();
