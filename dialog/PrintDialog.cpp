#include "PrintDialog.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>
#include <cmath>

#include "ButtonRow.h"
#include "DialogError.h"
#include "EndingSignals.h"
#include "PageSetupDialog.h"
#include "ShortenedText.h"
#include "SummaryView.h"
#include "TerminalText.h"
#include "TicketFile.h"
#include "foundation/QtStrings.h"
#include "foundation/WholeFiles.h"
#include "toolbox/Alerts.h"
#include "toolbox/Controls.h"
#include "toolbox/QtHost.h"

namespace {

constexpr int kLeastPaneWidth = 520;
// Between the page setup's text and its button.
constexpr int kPageSetupSpacing = 8;
constexpr UInt32 kGreatestPaneHeight = 4000;

// What a person can do about the file that keeps the dialog from opening, whatever is wrong with it.
constexpr const char* kTicketAdvice = "Remove the ticket, or choose another with --ticket.";
constexpr const char* kModelAdvice = "Choose another printer model with --model.";

std::string PerCent(double scale) { return std::to_string(std::lround(scale)) + " %"; }

// Under the reasons why panes are missing, each of which names what the model lacks.
std::string MissingPanesAdvice(const std::filesystem::path& model) {
    return "The printer's model is " + model.string() + ".\nAdd what it lacks, or choose another with --model.";
}

TicketFile ReadSavedTicket(const std::filesystem::path& file) {
    try {
        return ReadTicketFile(file);
    } catch (const DialogError& error) {
        throw DialogError(error.what(), {file, kTicketAdvice});
    }
}

CFRef<PMPrintSession> CreateSession(const PrintDialog::Files& files, std::vector<std::string>& outSetAside) {
    const TicketFile saved = ReadSavedTicket(files.ticket);
    CFRef<CFStringRef> reason;
    auto session = AdoptCF(PMSessionCreate(files.model, saved.printSettings.Get(), reason.Receive()));
    if (!session) throw DialogError(CFStringGetUTF8(reason.Get()), {files.model, kModelAdvice});
    PMSessionRestorePageFormat(session.Get(), saved.pageFormat.Get());
    // Another printer's paper is left behind as a matter of course; an orientation or a scale that no page setup
    // offers is a fault.
    const PMPageSetup found = saved.pageFormat ? PMPageFormatGetPageSetup(saved.pageFormat.Get()) : PMPageSetup{};
    const PMPageSetup setUp = PMSessionGetPageSetup(session.Get());
    if (found.orientation == PMOrientation{}) {
        const auto* name = std::ranges::find(kOrientationNames, setUp.orientation, &OrientationName::orientation);
        outSetAside.push_back(files.ticket.string() +
                              ": The orientation of its page format is none of the four, so the page is set up in " +
                              name->title + ".");
    }
    if (!(found.scale >= kPMLeastScale && found.scale <= kPMGreatestScale)) {
        outSetAside.push_back(files.ticket.string() + ": The scale of its page format is not one from " +
                              PerCent(kPMLeastScale) + " to " + PerCent(kPMGreatestScale) +
                              ", so the page is set up at " + PerCent(setUp.scale) + ".");
    }
    return session;
}

// The summary is a page as the panes are, which the platform makes pages by their titles.
QAccessibleInterface* MakeSummaryAccessible(const QString& className, QObject* object) {
    // The view has no meta-object of its own.
    if (className != QLatin1String("QWidget")) return nullptr;
    auto* view = dynamic_cast<SummaryView*>(object);
    return view ? new QAccessibleWidget(view, QAccessible::PageTab) : nullptr;
}

QFrame* Rule() {
    auto* rule = new QFrame;
    rule->setFrameStyle(int{QFrame::HLine} | int{QFrame::Sunken});
    return rule;
}

void ExplainFailure(CFStringRef title, const std::string& reason, AlertType type = kAlertStopAlert) {
    DialogRef alert = nullptr;
    const auto text = CFStringFromUTF8(reason);
    if (CreateStandardAlert(type, title, text.Get(), nullptr, &alert) != noErr) return;
    DialogItemIndex button = 0;
    RunStandardAlert(alert, nullptr, &button);
}

void ExplainFailedPrint(const std::string& reason) { ExplainFailure(CFSTR("The job was not printed."), reason); }

std::string CannotStore(OSStatus status) {
    return "The driver could not store its settings (error " + std::to_string(status) + ").";
}

}  // namespace

PrintDialog::PrintDialog(const Files& files, Listeners listeners)
    : fModelFile(files.model),
      fTicketFile(files.ticket),
      fListeners(std::move(listeners)),
      fSession(CreateSession(files, fSetAsideAtStart)),
      fBundle(files.bundle) {
    BuildWindow();
    for (const std::string& setAside : fSetAsideAtStart) TellSetAside(setAside);
    StartPanes();
    ShowPage(0);
    // A missing pane is heard before anything else, as a message window's text is as it opens: the notice takes the
    // first focus, and Tab goes on into the pane.
    (fMissingPanes->isHidden() ? static_cast<QWidget*>(fChooser) : fMissingPanes)->setFocus();
}

PrintDialog::~PrintDialog() {
    if (Pane* pane = OpenPane()) pane->Close();
    // The panes record what goes with a printed job only when it has been; a restart terminates them as cancelled.
    const OSStatus status = result() == QDialog::Accepted ? noErr : kPMCancel;
    for (const auto& pane : fPanes) pane->Terminate(status);
}

void PrintDialog::BuildWindow() {
    [[maybe_unused]] static const bool accessible = [] {
        QAccessible::installFactory(MakeSummaryAccessible);
        return true;
    }();
    setWindowTitle("Print");

    const PMPrinter& description = PMSessionGetPrinter(fSession.Get());
    auto* printer = fPrinterText = new QLabel;
    printer->setTextFormat(Qt::PlainText);
    printer->setText(QString::fromStdString(description.name));

    // Before the chooser, so that Tab meets it first.
    fPageSetupText = new QLabel;
    fPageSetupText->setTextFormat(Qt::PlainText);
    fPageSetupText->setText(DescribePageSetup(description, PMSessionGetPageSetup(fSession.Get())));
    fPageSetupButton = new QPushButton("Page Setup...");
    connect(fPageSetupButton, &QPushButton::clicked, this, &PrintDialog::OnPageSetupClicked);
    auto* page = fPageRow = new QHBoxLayout;
    page->addWidget(fPageSetupText);
    page->addSpacing(kPageSetupSpacing);
    page->addWidget(fPageSetupButton);

    fChooser = new QComboBox;
    fChooser->setAccessibleName("Pane");
    fChooser->setMinimumWidth(240);
    connect(fChooser, &QComboBox::activated, this, &PrintDialog::OnPageChosen);

    auto* header = fHeader = new QFormLayout;
    header->setLabelAlignment(Qt::AlignRight);
    header->setFormAlignment(Qt::AlignHCenter);
    header->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    header->addRow("Printer:", printer);
    header->addRow("Page:", page);
    // As "Printer:" names its value, so "Page:" names the page setup's text, which a layout's row leaves untied.
    qobject_cast<QLabel*>(header->labelForField(page))->setBuddy(fPageSetupText);
    header->addRow("Settings:", fChooser);

    const ButtonRow buttons(*this, "Print");
    fCancel = buttons.cancel;
    fPrint = buttons.defaultButton;

    // Tab reaches it after the chooser, and it can be read by keyboard, so that a screen reader meets it.
    fMissingPanes = new QLabel;
    fMissingPanes->setTextFormat(Qt::PlainText);
    fMissingPanes->setWordWrap(true);
    fMissingPanes->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    fMissingPanes->setFocusPolicy(Qt::StrongFocus);
    fMissingPanes->hide();

    // The open pane or the summary at the top, and room below for the tallest page.
    fPaneArea = new QWidget;
    fPages = new QWidget;
    fPageLayout = new QVBoxLayout(fPages);
    fPageLayout->setContentsMargins(0, 0, 0, 0);
    fPageLayout->setSpacing(0);
    fPageLayout->addWidget(fPaneArea);
    fPageLayout->addStretch();

    fLayout = new QVBoxLayout(this);
    fLayout->setSizeConstraint(QLayout::SetFixedSize);
    fLayout->addLayout(header);
    fLayout->addWidget(Rule());
    fLayout->addWidget(fMissingPanes);
    fLayout->addWidget(fPages);
    fLayout->addWidget(Rule());
    fLayout->addLayout(buttons.layout);

    fWindow = CreateWindowOverWidget(*fPaneArea);
    const EventTypeSpec resize{kEventClassPrinting, kEventPrintingPDEResize};
    InstallEventHandler(GetWindowEventTarget(fWindow.get()), OnPaneHeightEvent, 1, &resize, this, nullptr);
}

void PrintDialog::StartPanes() {
    // Each pane's controls are made and set up out of sight, and the page that is shown then tells of its own.
    WithoutTellingOfHiddenWidgets([this] {
        CreatePanes();
        OfferPanes();
        MakeRoomForTheSummary();
    });
}

void PrintDialog::CreatePanes() {
    fHeldFailures.emplace();
    // Only what the panes' start reads counts here: a picture is read as it is first drawn.
    TakeUnreadableFile();
    int width = kLeastPaneWidth;
    for (PlugInInterface& interface : fBundle.CreateInterfaces()) {
        fPanes.push_back(std::make_unique<Pane>(
            std::move(interface), [this](const char* entry, OSStatus status) { OnEntryFailure(entry, status); }));
        width = std::max(width, fPanes.back()->WantedWidth());
    }

    int widest = width;
    std::vector<std::string> reasons;
    for (const auto& pane : fPanes) {
        if (pane->Initialize(fWindow.get(), width, fSession.Get())) {
            fOffered.push_back(pane.get());
            widest = std::max(widest, pane->Size().width());
        } else if (const CFStringRef reason = PMSessionGetError(fSession.Get())) {
            reasons.push_back(CFStringGetUTF8(reason));
            PMSessionSetError(fSession.Get(), nullptr);
        }
    }
    ThrowIfAFileWasUnreadable();
    // A driver that offers no pane and says why cannot work at all; else the reasons are those of the missing panes.
    if (fOffered.empty() && !reasons.empty()) throw DialogError(reasons.front(), {fModelFile, kModelAdvice});
    const auto held = *std::exchange(fHeldFailures, std::nullopt);
    for (const auto& [entry, status] : held) OnEntryFailure(entry, status);
    // The summary keeps to this width too, so that every page has the window's width.
    fPaneArea->setFixedWidth(widest);
    fPages->setFixedWidth(widest);
    FitHeader();
    TellMissingPanes(reasons);
    TellDriverNotice();
}

void PrintDialog::FitHeader() {
    int labels = 0;
    for (int row = 0; row < fHeader->rowCount(); ++row) {
        if (const QLayoutItem* label = fHeader->itemAt(row, QFormLayout::LabelRole); label && label->widget()) {
            labels = std::max(labels, label->widget()->sizeHint().width());
        }
    }
    const int field = fPages->minimumWidth() - labels - fHeader->horizontalSpacing();
    const PMPrinter& printer = PMSessionGetPrinter(fSession.Get());
    ShowShortened(*fPrinterText, QString::fromStdString(printer.name), field);
    ShowShortened(*fPageSetupText, DescribePageSetup(printer, PMSessionGetPageSetup(fSession.Get())),
                  field - kPageSetupSpacing - 2 * fPageRow->spacing() - fPageSetupButton->sizeHint().width());
}

void PrintDialog::TellDriverNotice() {
    const CFStringRef notice = PMSessionGetNotice(fSession.Get());
    if (!notice) return;
    const std::string text = CFStringGetUTF8(notice);
    PMSessionSetNotice(fSession.Get(), nullptr);
    TellSetAside(text);
}

void PrintDialog::TellSetAside(const std::string& text) {
    TellError(text);
    if (fListeners.onSetAside) {
        fListeners.onSetAside(text);
    } else {
        ExplainFailure(CFSTR("The page is not set up as asked."), text, kAlertCautionAlert);
    }
}

void PrintDialog::OnEntryFailure(const char* entry, OSStatus status) {
    if (fHeldFailures) {
        fHeldFailures->emplace_back(entry, status);
    } else if (fListeners.onEntryFailure) {
        fListeners.onEntryFailure(entry, status);
    }
}

void PrintDialog::TellMissingPanes(const std::vector<std::string>& reasons) {
    QStringList lines;
    for (const std::string& reason : reasons) {
        if (fToldReasons.insert(reason).second) TellError(reason);
        lines << QString::fromStdString(reason);
    }
    if (!lines.isEmpty()) lines << QString::fromStdString(MissingPanesAdvice(fModelFile));
    const QString text = lines.join('\n');
    const bool changed = text != fMissingPanes->text();
    fMissingPanes->setText(text);
    fMissingPanes->setVisible(!lines.isEmpty());
    if (changed && isVisible()) AnnounceMissingPanes();
}

void PrintDialog::AnnounceMissingPanes() {
    if (fMissingPanes->isHidden()) return;
    QAccessibleEvent alert(fMissingPanes, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void PrintDialog::showEvent(QShowEvent* event) {
    // As a message box does as it appears.
    if (!event->spontaneous()) AnnounceMissingPanes();
    QDialog::showEvent(event);
}

void PrintDialog::OfferPanes() {
    // Tab passes over it while it is hidden.
    setTabOrder(fChooser, fMissingPanes);
    QWidget* last = fMissingPanes;
    for (const Pane* pane : fOffered) {
        fChooser->addItem(pane->Title());
        // A screen reader then hears the page that the focus has entered, as a tab's page is heard.
        SetControlTitleWithCFString(pane->UserPane(), ToCFString(pane->Title()).Get());
        last = ChainTabOrder(last, pane->UserPane());
    }
    fChooser->addItem("Summary");
    setTabOrder(last, fCancel);
    setTabOrder(fCancel, fPrint);
}

void PrintDialog::RestartPanes() {
    const QString shown = fChooser->currentText();
    if (Pane* pane = OpenPane()) pane->Close();
    fSummary.reset();
    fPage = -1;

    std::vector<ControlRef> userPanes;
    for (const auto& pane : fPanes) userPanes.push_back(pane->UserPane());
    fOffered.clear();
    fPanes.clear();
    for (ControlRef userPane : userPanes) DisposeControl(userPane);
    fChooser->clear();

    StartPanes();
    ShowPage(std::max(0, fChooser->findText(shown)));
}

PageSetupDialog* PrintDialog::PageSetup() const { return fPageSetup && fPageSetup->isVisible() ? fPageSetup : nullptr; }

void PrintDialog::OnPageSetupClicked() {
    const OSStatus status = SyncAll();
    if (status == noErr) {
        // Made when first asked for, since most jobs never need it and the dialog opens sooner without.
        if (!fPageSetup) {
            fPageSetup = new PageSetupDialog(PMSessionGetPrinter(fSession.Get()), this);
            connect(fPageSetup, &QDialog::finished, this, &PrintDialog::OnPageSetupFinished);
        }
        fPageSetup->Show(PMSessionGetPageSetup(fSession.Get()));
        fPageSetup->open();
    } else if (status != kPMDontSwitchPDEError) {
        ExplainFailure(CFSTR("The page setup cannot be changed."), CannotStore(status));
    }
}

void PrintDialog::OnPageSetupFinished(int result) {
    const PMPageSetup chosen = fPageSetup->Chosen();
    if (result != QDialog::Accepted || chosen == PMSessionGetPageSetup(fSession.Get())) return;
    if (PMSessionSetPageSetup(fSession.Get(), chosen) != noErr) return;
    FitHeader();
    try {
        RestartPanes();
    } catch (const DialogError& error) {
        ExplainFailure(CFSTR("The panes cannot be shown."), error.what());
        reject();
    }
}

Pane* PrintDialog::OpenPane() const { return fPage >= 0 && fPage < SummaryPage() ? fOffered[fPage] : nullptr; }

void PrintDialog::OnPageChosen(int page) {
    if (page == fPage) return;
    OSStatus status = noErr;
    if (page == SummaryPage()) {
        status = SyncAll();
    } else if (Pane* pane = OpenPane()) {
        status = pane->Sync(fSession.Get());
    }
    ShowPage(status == kPMDontSwitchPDEError ? fPage : page);
}

void PrintDialog::ShowPage(int page) {
    fChooser->setCurrentIndex(page);
    if (page == fPage) return;

    if (Pane* pane = OpenPane()) pane->Close();
    fSummary.reset();
    fPage = page;

    if (Pane* pane = OpenPane()) {
        pane->Open();
    } else {
        fSummary = std::make_unique<SummaryView>(SummarySections(), fPages->minimumWidth());
        fSummary->setAccessibleName(fChooser->itemText(SummaryPage()));
        fPageLayout->insertWidget(0, fSummary.get());
        fSummary->show();
    }
    FitToOpenPane();
}

std::vector<SummaryView::Section> PrintDialog::SummarySections() const {
    std::vector<SummaryView::Section> sections;
    sections.reserve(fOffered.size());
    for (Pane* offered : fOffered) sections.push_back({offered->Title(), offered->Summary()});
    return sections;
}

void PrintDialog::MakeRoomForTheSummary() {
    fTallestPage = std::max(fTallestPage, SummaryView::Height(SummarySections(), fPages->minimumWidth()));
}

void PrintDialog::FitToOpenPane() {
    const Pane* pane = OpenPane();
    fPaneArea->setFixedHeight(pane ? pane->Size().height() : 0);
    // The window keeps the height of its tallest page, so that its buttons stay where they are.
    int tallest = fSummary ? fSummary->sizeHint().height() : 0;
    for (const Pane* offered : fOffered) tallest = std::max(tallest, offered->Size().height());
    fTallestPage = std::max(fTallestPage, tallest);
    fPages->setFixedHeight(fTallestPage);
    fLayout->activate();
    // Its size may stay as it was, which would leave the page where the summary left it.
    fPageLayout->activate();
}

OSStatus PrintDialog::OnPaneHeightEvent(EventHandlerCallRef, EventRef event, void* dialog) {
    auto& self = *static_cast<PrintDialog*>(dialog);
    ControlRef userPane = nullptr;
    UInt32 height = 0;
    if (GetEventParameter(event, kEventParamDirectObject, typeControlRef, userPane) != noErr ||
        GetEventParameter(event, kEventParamPDEHeight, typeUInt32, height) != noErr) {
        return paramErr;
    }
    for (const auto& pane : self.fPanes) {
        if (pane->UserPane() == userPane) pane->SetHeight(static_cast<int>(std::min(height, kGreatestPaneHeight)));
    }
    self.FitToOpenPane();
    return noErr;
}

OSStatus PrintDialog::SyncAll() {
    for (int page = 0; page < SummaryPage(); ++page) {
        const OSStatus status = fOffered[page]->Sync(fSession.Get());
        if (status == kPMDontSwitchPDEError) ShowPage(page);
        if (status != noErr) return status;
    }
    return noErr;
}

void PrintDialog::accept() {
    const OSStatus status = SyncAll();
    // A signal that came while a pane synced, in an alert of its own, is no Print.
    if (status == kPMDontSwitchPDEError || EndingSignal() != 0) return;
    if (status != noErr) {
        ExplainFailedPrint(CannotStore(status));
        return;
    }

    try {
        WriteTicketFile(PMSessionGetPrintSettingsTicket(fSession.Get()), PMSessionGetPageFormatTicket(fSession.Get()),
                        fTicketFile);
        QDialog::accept();
    } catch (const DialogError& error) {
        if (fListeners.onWriteFailure) {
            fListeners.onWriteFailure(error);
        } else {
            ExplainFailedPrint(error.AlertText() +
                               "\n\nNothing has been written. Print again once the ticket can be written, or cancel.");
        }
    }
}
