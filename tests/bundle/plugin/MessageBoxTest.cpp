/*
 * Shows real message boxes and checks them from two sides: what is on the screen while a box is
 * up, and what DisplayMessage returns once it has closed. An AlertResponder plays the user; its
 * callback reads the active modal widget and fills a local vector. That vector is emptied after
 * each call, so every round is judged by its own box alone.
 */
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>

#include "plugin/MessageBox.h"
#include "support/Exceptions.h"
#include "support/TestSupport.h"
#include "toolbox/input/UserInput.h"

namespace {

using Answer = input::AlertResponder::Answer;

TEST(MessageBoxes, OfferTheButtonsOfTheirFlagsAndAnswerTheOnePressed) {
    std::vector<std::string> shownButtons;
    input::AlertResponder responder([&](const input::Alert&) {
        for (const auto* button : QApplication::activeModalWidget()->findChildren<QAbstractButton*>()) {
            // Qt marks a button's shortcut letter with '&' inside the text, so the mark is removed
            // before the captions are compared.
            shownButtons.push_back(button->text().remove('&').toStdString());
        }
    });
    const AQVString title = "Title", message = "Message", goOn = "Go On", stop = "Stop";

    struct Case {
        UInt32 flags;
        bool hasTexts;
        Answer pressed;
        std::vector<std::string> buttons;
        DialogItemIndex result;
    };
    // Flags 3 give OK and Cancel, and own texts replace the captions without moving the results:
    // "Go On" still answers 1. Flags 4 give OK and Help, and Help answers 4 although it is the
    // second button shown.
    for (const auto& [flags, hasTexts, pressed, buttons, result] : std::vector<Case>{
             {0, true, Answer::kOK, {"OK"}, 1},
             {3, false, Answer::kCancel, {"OK", "Cancel"}, 2},
             {3, true, Answer::kOK, {"Go On", "Stop"}, 1},
             {4, false, Answer::kHelp, {"OK", "Help"}, 4},
         }) {
        // The answer is set up beforehand, as DisplayMessage returns only after a button has been
        // pressed.
        responder.AnswerNext(pressed);
        EXPECT_EQ(MessageBox::DisplayMessage(&title, &message, kAlertCautionAlert, flags, hasTexts ? &goOn : nullptr,
                                             hasTexts ? &stop : nullptr),
                  result);
        EXPECT_THAT(std::exchange(shownButtons, {}), testing::UnorderedElementsAreArray(buttons));
        EXPECT_THAT(responder.TakeAlerts(), testing::ElementsAre(input::Alert{"Title", "Message"}));
    }

    // TakeAlerts emptied the list in the last round, so an empty list here shows that a null
    // message throws before any box appears.
    EXPECT_THROW(MessageBox::DisplayMessage(&title, nullptr, kAlertStopAlert, 0), AQVBadParameterException);
    EXPECT_THAT(responder.Alerts(), testing::IsEmpty());
}

// The icon says what kind of alert it is, so a screen reader says it too, as a picture of that name.
TEST(MessageBoxes, NameTheirIconForTheKindOfAlert) {
    std::vector<std::string> pictures;
    input::AlertResponder responder([&](const input::Alert&) {
        QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(QApplication::activeModalWidget());
        for (int i = 0; i < alert->childCount(); ++i) {
            QAccessibleInterface* child = alert->child(i);
            // Hidden children are passed over, so ElementsAre below demands exactly one visible
            // picture per box.
            if (child->role() == QAccessible::Graphic && !child->state().invisible) {
                pictures.push_back(child->text(QAccessible::Name).toStdString());
            }
        }
    });
    const AQVString title = "Title", message = "Message";
    for (const auto& [type, name] :
         {std::pair{kAlertStopAlert, "Error"}, {kAlertCautionAlert, "Warning"}, {kAlertNoteAlert, "Information"}}) {
        MessageBox::DisplayMessage(&title, &message, type, 0);
        EXPECT_THAT(std::exchange(pictures, {}), testing::ElementsAre(name)) << type;
    }
}

}  // namespace
