// One pane of the dialog, as seen through the entries of its plug-in interface, from prologue to terminate.
#pragma once

#include <QSize>
#include <QString>
#include <functional>
#include <vector>

#include "PlugInBundle.h"

struct SummaryLine {
    QString title;
    QString value;

    bool operator==(const SummaryLine&) const = default;
};

// Told of every entry that answers anything but noErr. May be empty.
using FailureListener = std::function<void(const char* entry, OSStatus status)>;

class Pane {
public:
    // Calls the prologue.
    Pane(PlugInInterface interface, FailureListener onFailure);
    Pane(const Pane&) = delete;
    Pane& operator=(const Pane&) = delete;
    // Terminates as not printed, unless Terminate has run. The window must still exist.
    ~Pane();

    const QString& Title() const { return fTitle; }
    int WantedWidth() const { return fWantedSize.width(); }

    // Has the plug-in build its controls in a new, hidden user pane. False for a pane that is not to be offered.
    bool Initialize(WindowRef window, int width, PMPrintSession session);
    ControlRef UserPane() const { return fUserPane; }

    // The room that the pane asked for, or that its controls take if that is more.
    QSize Size() const;
    void SetHeight(int height);

    void Open();
    void Close();
    // Has the pane check its values and write the session's ticket.
    OSStatus Sync(PMPrintSession session);
    std::vector<SummaryLine> Summary();
    // noErr for a dialog that has printed, kPMCancel otherwise. Once; the pane is then done with.
    void Terminate(OSStatus status);

private:
    OSStatus Report(const char* entry, OSStatus status) const;

    PlugInInterface fInterface;
    FailureListener fOnFailure;
    PMPDEContext fContext = nullptr;
    QString fTitle;
    QSize fWantedSize{0, 0};
    ControlRef fUserPane = nullptr;
};
