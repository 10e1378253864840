/*
 * Runs one print dialog at a time for a test and reads its state back as plain strings and pairs.
 * Open must come before any method that reaches into fDialog, since those do not check that it
 * holds a dialog.
 */
#include "support/DialogFixture.h"

#include <QComboBox>
#include <QPushButton>

#include "foundation/Gestalt.h"
#include "support/UserFolders.h"

DialogFixture::DialogFixture() {
    std::filesystem::create_directory(fScratch / "tmp");
    SetTemporaryFolderForTesting(fScratch / "tmp");
}

DialogFixture::~DialogFixture() {
    // The dialog goes first, while the settings it was opened under still hold; these outlive the
    // fixture unless they are put back here.
    Close();
    SetGestaltSystemVersion(kDefaultSystemVersion);
    ForceOptionKey(false);
    SetTemporaryFolderForTesting({});
}

void DialogFixture::Open() {
    Close();
    ApplyToolboxLook();
    // An alert may come before the window, as the dialog opens.
    input::DropOffscreenRemarks();
    // Failures gather across dialogs, since Open does not clear them; only TakeFailures does.
    const auto record = [this](const char* entry, OSStatus status) { fFailures.emplace_back(entry, status); };
    fDialog.emplace(fFiles, PrintDialog::Listeners{.onEntryFailure = record, .onWriteFailure = {}, .onSetAside = {}});
    input::ShowAndActivate(*fDialog);
}

void DialogFixture::Open(const std::filesystem::path& model) {
    // The model stays in fFiles, so a later Open without a path uses it again.
    fFiles.model = model;
    Open();
}

ControlRef DialogFixture::Control(const std::string& id) const {
    return input::FindControl(fDialog->PaneWindow(), input::ParseControlID(id));
}

std::string DialogFixture::ShownPane() const { return fDialog->PaneChooser().currentText().toStdString(); }

std::vector<DialogFixture::Line> DialogFixture::Summary() {
    std::vector<Line> lines;
    for (const SummaryLine& line : input::ShowSummary(*fDialog)) {
        lines.emplace_back(line.title.toStdString(), line.value.toStdString());
    }
    return lines;
}

std::vector<std::string> DialogFixture::PaperNames() const {
    std::vector<std::string> names;
    for (const PMPaper& paper : fDialog->Printer().papers) names.push_back(paper.name);
    return names;
}

bool DialogFixture::Print() {
    input::Click(fDialog->PrintButton());
    // Read as soon as the click returns, so the dialog must have been accepted by then.
    return fDialog->result() == QDialog::Accepted;
}
