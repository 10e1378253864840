// Stands in for the system's page setup: the paper, the orientation and the scale of a session's page format.
#pragma once

#include <QDialog>

#include "printing/PMPageFormat.h"

class QComboBox;
class QPushButton;
class QSpinBox;

struct OrientationName {
    PMOrientation orientation;
    const char* title;
    // As scripts write it.
    const char* word;
};
inline constexpr OrientationName kOrientationNames[] = {
    {kPMPortrait, "Portrait", "portrait"},
    {kPMLandscape, "Landscape", "landscape"},
    {kPMReversePortrait, "Reverse Portrait", "reverse-portrait"},
    {kPMReverseLandscape, "Reverse Landscape", "reverse-landscape"}};

// "US Letter, Portrait, 100 %".
QString DescribePageSetup(const PMPrinter& printer, const PMPageSetup& setup);

// Opened again for each change; the result is Accepted for OK.
class PageSetupDialog : public QDialog {
public:
    PageSetupDialog(const PMPrinter& printer, QWidget* parent);

    // Shows the setup, and the scale in whole per cent.
    void Show(const PMPageSetup& setup);
    // What is chosen. The scale is the one shown unless it has been changed.
    PMPageSetup Chosen() const;

    QComboBox& PaperSize() const { return *fPaperSize; }
    QComboBox& Orientation() const { return *fOrientation; }
    QSpinBox& Scale() const { return *fScale; }
    QPushButton& CancelButton() const { return *fCancel; }
    QPushButton& OKButton() const { return *fOK; }

private:
    const PMPrinter fPrinter;
    PMPageSetup fShown;
    QComboBox* fPaperSize = nullptr;
    QComboBox* fOrientation = nullptr;
    QSpinBox* fScale = nullptr;
    QPushButton* fCancel = nullptr;
    QPushButton* fOK = nullptr;
};
