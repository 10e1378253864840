// The dialog as a person starts it from the desktop, who sees no standard error: an error at start is also shown in an
// alert, which names the file and says what to do, and the status is an error's once it is closed.
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include "Opening.h"
#include "support/DialogFixture.h"
#include "support/ModelVariant.h"

namespace fs = std::filesystem;
using testing::HasSubstr;

namespace {

using Opening = DialogFixture;

// What assistive technology finds in an alert while it is on the screen: the text of the object that holds its
// message, and whether each character of it lies inside the alert, and the alert on the screen.
class AlertReader : public QObject {
public:
    struct Seen {
        QAccessible::Role role = QAccessible::NoRole;
        std::string text;
        bool inSight = false;
    };

    AlertReader() { qApp->installEventFilter(this); }
    const std::vector<Seen>& Alerts() const { return fSeen; }

private:
    // Installed after the fixture's responder, so this hears of a new alert first and reads it before it is answered.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box =
            event->type() == QEvent::Show && !event->spontaneous() ? qobject_cast<QMessageBox*>(watched) : nullptr;
        if (box)
            QMetaObject::invokeMethod(
                box, [this, box] { fSeen.push_back(Read(*box)); }, Qt::QueuedConnection);
        return false;
    }

    static Seen Read(QMessageBox& box) {
        QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(&box);
        const QRect screen = box.screen()->availableGeometry();
        for (int i = 0; i < alert->childCount(); ++i) {
            QAccessibleInterface* child = alert->child(i);
            if (child->state().invisible || !child->text(QAccessible::Name).contains(box.informativeText())) continue;
            Seen seen{child->role(), child->text(QAccessible::Name).toStdString(), screen.contains(alert->rect())};
            QAccessibleTextInterface* text = child->textInterface();
            seen.inSight = seen.inSight && text && text->characterCount() == box.informativeText().size();
            for (int at = 0; seen.inSight && at < text->characterCount(); ++at) {
                const QChar each = text->text(at, at + 1).front();
                seen.inSight = each.isSpace() || alert->rect().contains(text->characterRect(at));
            }
            return seen;
        }
        return {};
    }

    std::vector<Seen> fSeen;
};

TEST_F(Opening, ShowsAnErrorAtStartInAnAlertThatNamesTheFileAndWhatToDo) {
    WriteFile(fScratch / "damaged.plist", "<plist><dict><key>a</key>");
    WriteFile(fScratch / "list.plist", "<plist><array/></plist>");
    fs::create_directory(fScratch / "folder.plist");
    // 230 characters in all, in folders whose names break nowhere.
    fs::path deep = fScratch.Path();
    while (deep.string().size() < 170) deep /= std::string(50, 'd');
    deep /= std::string(230 - deep.string().size() - std::string("/.plist").size(), 't') + ".plist";
    ASSERT_EQ(deep.string().size(), 230U);
    WriteFile(deep, "<plist><dict><key>a</key>");
    // Near the longest path that the system takes, which no line of an alert on any screen holds.
    fs::path longest = fScratch.Path();
    while (longest.string().size() + 251 < 3900) longest /= std::string(250, 'l');
    longest /= std::string(4000 - longest.string().size() - std::string("/.plist").size(), 'm') + ".plist";
    fs::create_directories(longest.parent_path());
    WriteFile(longest, "<plist><array/></plist>");
    // A name that is longer than any alert is wide.
    const fs::path wide = fScratch / (std::string(200, 'w') + ".plist");
    WriteFile(wide, "<plist><array/></plist>");
    WriteFile(fScratch / "two\nlines-and\ttab.plist", "<plist><array/></plist>");
    ModelVariant lacking("disc");
    const fs::path lackingModel = lacking.Remove("dialog-open").Path();
    const fs::path ticket = fFiles.ticket;
    const fs::path model = fFiles.model;
    // A bundle whose Info.plist is damaged: the line names that file, not a key that it lacks.
    const fs::path damagedBundle = fScratch / "damaged.bundle";
    fs::copy(fFiles.bundle, damagedBundle, fs::copy_options::recursive);
    WriteFile(damagedBundle / "Contents/Info.plist", "<plist><dict><key>CFPlugInFactories</key>");
    const std::string kTicket = "Remove the ticket, or choose another with --ticket.";
    const std::string kModel = "Choose another printer model with --model.";
    const std::string kNotATicket = ": This property list is not a ticket.";

    struct Case {
        fs::path ticket;
        fs::path model;
        fs::path bundle;
        // The line on standard error after "print-dialog: ", as it begins.
        std::string line;
        std::string advice;
    };
    const std::string scratch = fScratch.Path().string();
    const Case cases[] = {
        {fScratch / "damaged.plist", model, fFiles.bundle,
         scratch + "/damaged.plist:1: This is not a valid property list: ", kTicket},
        {fScratch / "list.plist", model, fFiles.bundle, scratch + "/list.plist" + kNotATicket, kTicket},
        {fScratch / "folder.plist", model, fFiles.bundle, scratch + "/folder.plist: It is not a regular file.",
         kTicket},
        {deep, model, fFiles.bundle, deep.string() + ":1: This is not a valid property list: ", kTicket},
        {wide, model, fFiles.bundle, wide.string() + kNotATicket, kTicket},
        {longest, model, fFiles.bundle, longest.string() + kNotATicket, kTicket},
        // Standard error shows the controls as escapes, and so does the alert.
        {fScratch / "two\nlines-and\ttab.plist", model, fFiles.bundle,
         scratch + "/two\\x0Alines-and\\x09tab.plist" + kNotATicket, kTicket},
        {ticket, fScratch / "absent.toml", fFiles.bundle, scratch + "/absent.toml: No such file or directory.", kModel},
        {ticket, lackingModel, fFiles.bundle, lackingModel.string() + ": The model lacks \"dialog-open\"", kModel},
        {ticket, model, fScratch / "absent.bundle", scratch + "/absent.bundle: There is no bundle of panes here.",
         "Install print-dialog again, with its bundle of panes beside it."},
        {ticket, model, damagedBundle,
         scratch + "/damaged.bundle/Contents/Info.plist:1: This is not a valid property list: ",
         "Install print-dialog again, with its bundle of panes beside it."},
    };
    for (const auto& [ticketFile, modelFile, bundle, line, advice] : cases) {
        SCOPED_TRACE(line);
        const AlertReader reader;
        testing::internal::CaptureStderr();
        const ExitStatus status = ShowWindow({.bundle = bundle, .model = modelFile, .ticket = ticketFile});
        const std::string told = testing::internal::GetCapturedStderr();

        EXPECT_EQ(status, kError);
        const std::vector<input::Alert> alerts = fAlerts.TakeAlerts();
        ASSERT_EQ(alerts.size(), 1U);
        EXPECT_EQ(alerts[0].title, "The print dialog cannot open.");
        EXPECT_THAT(alerts[0].text, testing::StartsWith(line));
        EXPECT_THAT(alerts[0].text, testing::EndsWith("\n\n" + advice));
        // The line on standard error, character for character, which the advice does not lengthen.
        const std::string message = alerts[0].text.substr(0, alerts[0].text.size() - advice.size() - 2);
        EXPECT_THAT(told, testing::StartsWith("print-dialog: " + message + "\n"));
        EXPECT_THAT(told, testing::Not(HasSubstr(advice)));

        // What a screen reader or a braille display is given, and what a person sees: all of it.
        ASSERT_EQ(reader.Alerts().size(), 1U);
        EXPECT_EQ(reader.Alerts()[0].role, QAccessible::StaticText);
        EXPECT_EQ(reader.Alerts()[0].text, alerts[0].text);
        EXPECT_TRUE(reader.Alerts()[0].inSight);
    }
    EXPECT_FALSE(fs::exists(ticket));
}

TEST_F(Opening, OpensTheWindowWhenNothingIsWrong) {
    // Once the window's event loop runs.
    QTimer::singleShot(0, [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* dialog = dynamic_cast<PrintDialog*>(window); dialog && dialog->isVisible()) dialog->reject();
        }
    });
    EXPECT_EQ(ShowWindow(fFiles), kNotPrinted);
    EXPECT_TRUE(fAlerts.Alerts().empty());
}

}  // namespace
