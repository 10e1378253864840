// Stands in for the system's print dialog: one window with the panes of a plug-in bundle, a summary, Cancel and Print.
#pragma once

#include <QDialog>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Pane.h"
#include "SummaryView.h"
#include "printing/PMPageFormat.h"
#include "toolbox/Events.h"
#include "toolbox/Windows.h"

class DialogError;
class PageSetupDialog;
class QComboBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The result is Accepted once the ticket file has been written.
class PrintDialog : public QDialog {
public:
    struct Files {
        std::filesystem::path bundle;
        std::filesystem::path model;
        std::filesystem::path ticket;
    };

    struct Listeners {
        FailureListener onEntryFailure;
        // The dialog stays open after this. Without a listener it shows an alert.
        std::function<void(const DialogError&)> onWriteFailure;
        // What the dialog or the driver set aside as the page was set up, with what took its place: told on standard
        // error first. Without a listener it shows an alert as well.
        std::function<void(const std::string&)> onSetAside;
    };

    // Raises DialogError.
    PrintDialog(const Files& files, Listeners listeners);
    ~PrintDialog() override;

    // For a script to work.
    WindowRef PaneWindow() const { return fWindow.get(); }
    QComboBox& PaneChooser() const { return *fChooser; }
    QPushButton& PageSetupButton() const { return *fPageSetupButton; }
    // Null unless the page setup is open.
    PageSetupDialog* PageSetup() const;
    const PMPrinter& Printer() const { return PMSessionGetPrinter(fSession.Get()); }
    PMPageSetup CurrentPageSetup() const { return PMSessionGetPageSetup(fSession.Get()); }
    QPushButton& CancelButton() const { return *fCancel; }
    QPushButton& PrintButton() const { return *fPrint; }
    // Null unless the summary is the page that is shown.
    const SummaryView* Summary() const { return fSummary.get(); }
    // Says which panes the printer's model leaves out and why, names the model's file and what to do; hidden when no
    // pane is missing.
    const QLabel& MissingPanesText() const { return *fMissingPanes; }

    void accept() override;

private:
    void BuildWindow();
    // Creates and offers the panes, and makes room for the summary.
    void StartPanes();
    void CreatePanes();
    // Terminates the panes and starts them again, as the system does after a page setup, on the page that was shown.
    void RestartPanes();
    void OfferPanes();
    // In the window, with the model's file and what to do, and once for each reason on standard error.
    void TellMissingPanes(const std::vector<std::string>& reasons);
    void OnEntryFailure(const char* entry, OSStatus status);
    void TellSetAside(const std::string& text);
    // The printer's name and the page setup's text keep to the pages' width, so that a long name leaves the window's
    // width alone.
    void FitHeader();
    // What the driver left with the session as its panes started.
    void TellDriverNotice();
    // Tells assistive technology of the panes that are missing, if any are.
    void AnnounceMissingPanes();
    void showEvent(QShowEvent* event) override;

    // Each pane reads the page format when it starts, so the panes hand their settings to the ticket first.
    void OnPageSetupClicked();
    void OnPageSetupFinished(int result);

    // Pages are the offered panes and then the summary, as the chooser lists them.
    int SummaryPage() const { return static_cast<int>(fOffered.size()); }
    void OnPageChosen(int page);
    void ShowPage(int page);
    Pane* OpenPane() const;
    std::vector<SummaryView::Section> SummarySections() const;
    // The summary is measured before it is first shown, so that the window is as tall as it needs from the start.
    void MakeRoomForTheSummary();
    // Grows the window to the tallest page so far, and never shrinks it.
    void FitToOpenPane();
    static OSStatus OnPaneHeightEvent(EventHandlerCallRef call, EventRef event, void* dialog);

    // Stops at the first pane that fails, and shows it when it refused its values.
    OSStatus SyncAll();

    std::filesystem::path fModelFile;
    std::filesystem::path fTicketFile;
    Listeners fListeners;
    // Found as the session is made, and told once the window can tell it.
    std::vector<std::string> fSetAsideAtStart;
    // While the panes start, their failures wait here: a printer that no pane can work with is refused as a whole, and
    // what its panes answered would only say the same before it.
    std::optional<std::vector<std::pair<const char*, OSStatus>>> fHeldFailures;

    QVBoxLayout* fLayout = nullptr;
    QComboBox* fChooser = nullptr;
    QWidget* fPages = nullptr;
    QVBoxLayout* fPageLayout = nullptr;
    QWidget* fPaneArea = nullptr;
    int fTallestPage = 0;
    QFormLayout* fHeader = nullptr;
    QLabel* fPrinterText = nullptr;
    QHBoxLayout* fPageRow = nullptr;
    QLabel* fPageSetupText = nullptr;
    QLabel* fMissingPanes = nullptr;
    std::set<std::string> fToldReasons;
    QPushButton* fPageSetupButton = nullptr;
    PageSetupDialog* fPageSetup = nullptr;
    QPushButton* fCancel = nullptr;
    QPushButton* fPrint = nullptr;
    std::unique_ptr<SummaryView> fSummary;

    // Destroyed from the last to the first: the panes are terminated, then the window goes, then the module.
    CFRef<PMPrintSession> fSession;
    PlugInBundle fBundle;
    OwnedWindow fWindow;
    std::vector<std::unique_ptr<Pane>> fPanes;

    std::vector<Pane*> fOffered;
    int fPage = -1;
};
