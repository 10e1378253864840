// The numeric text field, the little arrows, and the step edit that joins the two.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QtTest/QTest>

#include "controls/ACRControl.h"
#include "controls/AStepEditControl.h"
#include "panes/discprinting/DiameterUnits.h"
#include "support/PaneFixture.h"

namespace {

using input::Arrow;
using testing::ElementsAre;
using testing::IsEmpty;

// Loads a pane with two fields, two step edits and a pair of little arrows, and offers edits that
// go through the widgets as a user's would. Checks read the widget's text, the beeps and the hits.
class TextEdit : public PaneFixture {
protected:
    void Paste(const QString& text) {
        QApplication::clipboard()->setText(text);
        input::Press(fField, QKeySequence::Paste);
    }

    // Focusing comes first, as it may rewrite the text.
    void Select(SInt16 start, SInt16 end) {
        fEdit.SetFocus();
        fEdit.SetSelection(start, end);
    }

    std::string Shown() const { return input::Describe(fField).text; }
    // Gives the beeps since the last call and moves the mark up to now: with the mark at 2 and 5
    // beeps in all it returns 3. Each check therefore starts counting afresh.
    int TakeBeeps() { return CountBeeps() - std::exchange(fBeeps, CountBeeps()); }

    // This has to be the first member, as the ones below look their controls up in the pane that
    // it loads.
    AContainerControl& fPane = LoadPane({{"QLineEdit", "tedt:1", {10, 10, 80, 24}},
                                         {"QSpinBox", "sted:2", {92, 10, 18, 24}},
                                         {"QSpinBox", "larr:3", {10, 40, 18, 24}, {{"minimum", 1}, {"maximum", 2}}},
                                         {"QLineEdit", "tedt:4", {10, 70, 80, 24}},
                                         {"QSpinBox", "sted:5", {112, 10, 18, 24}}});
    ControlRef fField = Ref("tedt:1");
    ATextEditControl& fEdit = Find<ATextEditControl>("tedt:1");
    int fBeeps = CountBeeps();
};

TEST_F(TextEdit, KnowsTheBeginningsOfNumbers) {
    struct Case {
        UInt32 fractionDigits;
        std::vector<const char*> valid, invalid;
    };
    // Three integer digits are the limit in both rounds, so 1000 and 1234 are one too long.
    // Leading zeros are treated differently: 01 is refused without fraction digits, while 007.5
    // passes with one.
    fEdit.SetMaxIntegerDigits(3);
    for (const Case& c :
         {Case{0, {"", "-", "0", "10", "-10", "-100"}, {"00", "01", "-0", "1-", "--", "1.", "1000", "x"}},
          Case{1,
               {"", "-", ".", "-.", "5.", ".5", "007.5", "-123.4"},
               {"1234", "12.34", "1.2.", "--1", "1-", ".-", "1,5", "1e2", " 1", "٣"}}}) {
        fEdit.SetMaxFractionDigits(c.fractionDigits);
        for (const char* text : c.valid) EXPECT_TRUE(fEdit.IsValidText(text)) << text;
        for (const char* text : c.invalid) EXPECT_FALSE(fEdit.IsValidText(text)) << text;
    }
}

TEST_F(TextEdit, KeepsToItsLengthLimit) {
    fEdit.SetMaximum(5);
    // The sixth letter is the first of the three beeps. A key is refused in a full field even over
    // a selection, while a paste is judged by its result: xyz over ab would make six characters,
    // xy makes five.
    input::Type(fField, "abcdef");
    Select(0, 2);
    input::TypeKeys(fField, "x");
    Paste("xyz");
    EXPECT_EQ(Shown(), "abcde");
    EXPECT_EQ(TakeBeeps(), 3);

    Paste("xy");
    input::Press(fField, Qt::Key_Backspace);
    EXPECT_EQ(Shown(), "xcde");
    EXPECT_EQ(TakeBeeps(), 0);
}

TEST_F(TextEdit, TakesOnlyDigitsAndTheSignFromAnInputMethod) {
    for (const char* text : {"7", "."}) {
        // The text arrives as a committed string and not as key presses, so a filter on keys alone
        // would let the full stop in.
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(GetControlWidget(fField), &event);
    }
    EXPECT_EQ(Shown(), "7");
    EXPECT_EQ(TakeBeeps(), 1);
}

TEST_F(TextEdit, DrawsItsTextGreyOnWhiteWhileDisabled) {
    fEdit.SetText("120.0");
    // Finds the darkest pixel within the field, starting from white at 255. The pixel near the top
    // right corner has to be white, which shows that the background stays white in both states.
    const auto darkest = [&] {
        const Rect bounds = fEdit.GetBounds();
        const QImage image = fArea.grab().toImage();
        EXPECT_EQ(image.pixelColor(bounds.right - 2, bounds.top + 2), Qt::white);
        int grey = 255;
        for (int y = bounds.top; y < bounds.bottom; ++y) {
            for (int x = bounds.left; x < bounds.right; ++x) grey = std::min(grey, qGray(image.pixel(x, y)));
        }
        return grey;
    };
    const int whileEnabled = darkest();
    fEdit.SetEnabled(false);
    // Disabled text must be clearly lighter than enabled text, by more than 50 levels, but still
    // below 220 so that it can be told from the white behind it.
    EXPECT_THAT(darkest(), testing::AllOf(testing::Gt(whileEnabled + 50), testing::Lt(220)));
}

TEST_F(TextEdit, LittleArrowsStopOrWrapAtTheirEnds) {
    auto& arrows = Find<ALittleArrowsControl>("larr:3");
    struct Step {
        bool wrapAround;
        Arrow arrow;
        SInt32 value;
    };
    // The value carries over from row to row, so the order matters: 1 stays at its lower end, goes
    // up to 2 and stays there, then wraps to 1, back to 2 and down to 1.
    for (const auto [wrapAround, arrow, value] :
         {Step{false, Arrow::kDown, 1}, Step{false, Arrow::kUp, 2}, Step{false, Arrow::kUp, 2},
          Step{true, Arrow::kUp, 1}, Step{true, Arrow::kDown, 2}, Step{true, Arrow::kDown, 1}}) {
        arrows.SetWrapAround(wrapAround);
        input::ClickArrow(Ref("larr:3"), arrow);
        EXPECT_EQ(arrows.GetValue(), value);
        // A click is reported even when the value was at its end and could not move.
        EXPECT_THAT(TakeHits(), ElementsAre(Ref("larr:3")));
    }
}

class StepEdit : public TextEdit {
protected:
    // The tests count on these settings: values from -5 to 120 in steps of 0.5, shown with one
    // digit after the point.
    StepEdit() {
        fStep.SetFloatMinimum(-5);
        fStep.SetFloatMaximum(120);
        fStep.SetIncrement(0.5F);
        fStep.SetDigits(1);
        fStep.AttachTextEdit(&fEdit);
    }

    // Through the field's context menu.
    void Clear() {
        QContextMenuEvent open(QContextMenuEvent::Mouse, {5, 5}, GetControlWidget(fField)->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(GetControlWidget(fField), &open);
        auto& menu = dynamic_cast<QMenu&>(*QApplication::activePopupWidget());
        const auto items = menu.actions();
        const auto item = std::ranges::find(items, "Delete", &QAction::text);
        // A failed assertion leaves only this helper, which is possible because it returns
        // nothing; the calling test goes on and fails at its own checks.
        ASSERT_NE(item, items.end());
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(*item).center());
    }

    AStepEditControl& fStep = Find<AStepEditControl>("sted:2");
    ControlRef fArrows = Ref("sted:2");
};

TEST_F(StepEdit, HoldsTheNumberThatItShowsAfterEveryEdit) {
    // With a locale that writes a decimal comma, the field must still show and read a point, as
    // all the texts below do.
    const DecimalCommaLocale locale;
    struct Case {
        const char* name;
        ControlEditTextSelectionRec selection;
        std::function<void()> edit;
        const char* text;
        float value;
    };
    // The inner closures copy the text or keys, since they run long after the outer call has
    // returned.
    const auto type = [this](const char* text) { return [=, this] { input::TypeKeys(fField, text); }; };
    const auto press = [this](QKeySequence keys) { return [=, this] { input::Press(fField, keys); }; };
    // Each edit starts from 118.5. A sign alone counts as 0, and a backspace at the start changes
    // nothing but is still reported. The cut beyond the limits takes out "8." and leaves 115,
    // which is accepted although the maximum has just been lowered to 100.
    for (const Case& c : std::initializer_list<Case>{
             {"digit over a selection", {4, 5}, type("7"), "118.7", 118.7F},
             {"sign alone", {0, 5}, type("-"), "-", 0},
             {"backspace", {1, 1}, press(Qt::Key_Backspace), "18.5", 18.5F},
             {"backspace at the start", {0, 0}, press(Qt::Key_Backspace), "118.5", 118.5F},
             {"delete", {2, 2}, press(Qt::Key_Delete), "11.5", 11.5F},
             {"delete at the end", {5, 5}, press(Qt::Key_Delete), "118.5", 118.5F},
             {"delete a selection", {2, 5}, press(Qt::Key_Delete), "11", 11},
             {"paste", {0, 3}, [this] { Paste("-4"); }, "-4.5", -4.5F},
             {"cut", {0, 2}, press(QKeySequence::Cut), "8.5", 8.5F},
             {"cut beyond the limits",
              {2, 4},
              [&] { fStep.SetFloatMaximum(100), press(QKeySequence::Cut)(); },
              "115",
              115},
             {"clear", {0, 1}, [this] { Clear(); }, "18.5", 18.5F},
         }) {
        SCOPED_TRACE(c.name);
        fStep.SetFloatMaximum(120);
        fStep.SetFloatValue(118.5F);
        Select(c.selection.selStart, c.selection.selEnd);
        // Focusing may rewrite the text, so this makes sure that the selection offsets still fit
        // before the edit is made.
        ASSERT_EQ(Shown(), "118.5");
        c.edit();
        EXPECT_EQ(Shown(), c.text);
        EXPECT_EQ(fStep.GetFloatValue(), c.value);
        // The hit comes from the step edit's arrows and not from the field in which the edit was
        // made.
        EXPECT_THAT(TakeHits(), ElementsAre(fArrows));
        EXPECT_EQ(TakeBeeps(), 0);
    }
}

TEST_F(StepEdit, RefusesWithABeepAndChangesNothing) {
    // The results would be x118.5, 118,5, 118.51 with a digit too many, 218.5 above the maximum,
    // -118.5 below the minimum, 1185 twice for the lost point, 120.1 and 1x. A paste is taken
    // whole or not at all, so the 1 of 1x does not get in.
    const std::pair<ControlEditTextSelectionRec, std::function<void()>> cases[] = {
        {{0, 0}, [this] { input::TypeKeys(fField, "x"); }},
        {{3, 4}, [this] { input::TypeKeys(fField, ","); }},
        {{5, 5}, [this] { input::TypeKeys(fField, "1"); }},
        {{0, 1}, [this] { input::TypeKeys(fField, "2"); }},
        {{0, 0}, [this] { input::TypeKeys(fField, "-"); }},
        {{4, 4}, [this] { input::Press(fField, Qt::Key_Backspace); }},
        {{3, 4}, [this] { input::Press(fField, QKeySequence::Cut); }},
        {{0, 5}, [this] { Paste("120.1"); }},
        {{0, 5}, [this] { Paste("1x"); }},
    };
    // The value is set once, before the loop, so a refusal that did change something would also
    // upset the cases after it.
    fStep.SetFloatValue(118.5F);
    for (int index = 0; const auto& [selection, edit] : cases) {
        SCOPED_TRACE(index++);
        Select(selection.selStart, selection.selEnd);
        edit();
        EXPECT_EQ(Shown(), "118.5");
        EXPECT_EQ(fStep.GetFloatValue(), 118.5F);
        EXPECT_EQ(TakeBeeps(), 1);
        EXPECT_THAT(TakeHits(), IsEmpty());
    }
}

TEST_F(StepEdit, TidiesItsTextWhenTheFocusLeaves) {
    input::Type(fField, "07.");
    // Moving the caret is no reason to tidy, or the text would change under someone who is still
    // typing. Tab takes the focus away, and only then does 07. become 7.0.
    input::Press(fField, Qt::Key_Left);
    EXPECT_EQ(Shown(), "07.");
    input::Press(fField, Qt::Key_Tab);
    EXPECT_TRUE(Find("tedt:4").HasFocus());
    EXPECT_EQ(Shown(), "7.0");
    EXPECT_EQ(TakeBeeps(), 0);
}

TEST_F(StepEdit, StepsByItsIncrementAndCarriesAnOvershootRound) {
    struct Case {
        float from;
        bool wrapAround;
        Arrow arrow;
        const char* text;
    };
    // A step that lands on the limit is taken: 119.5 goes to 120.0. From 119.8 a step would reach
    // 120.3, so it is dropped without wrapping; with it, the 0.3 too much is counted on from -5 to
    // give -4.7. Downward, -4.8 would reach -5.3 and wraps to 119.7.
    for (const Case& c : {Case{119.5F, false, Arrow::kUp, "120.0"}, Case{119.8F, false, Arrow::kUp, "119.8"},
                          Case{119.8F, true, Arrow::kUp, "-4.7"}, Case{-4.5F, false, Arrow::kDown, "-5.0"},
                          Case{-4.8F, false, Arrow::kDown, "-4.8"}, Case{-4.8F, true, Arrow::kDown, "119.7"}}) {
        fStep.SetFloatValue(c.from);
        fStep.SetWrapAround(c.wrapAround);
        input::ClickArrow(fArrows, c.arrow);
        EXPECT_EQ(Shown(), c.text);
        EXPECT_THAT(TakeHits(), ElementsAre(fArrows));
    }
}

TEST_F(StepEdit, IgnoresValuesOutsideItsLimitsAndSaturatesIntegers) {
    fStep.SetFloatValue(-2.9F);
    // NaN compares false with both limits, so a test for being below the minimum or above the
    // maximum would let it through.
    for (const float refused : {120.5F, -6.0F, std::numeric_limits<float>::quiet_NaN()}) fStep.SetFloatValue(refused);
    EXPECT_EQ(Shown(), "-2.9");
    // The integer value drops the fraction toward zero; rounding would give -3.
    EXPECT_EQ(fStep.GetValue(), -2);

    // 1e20 is within the new limits but far outside SInt32, and converting such a float directly
    // is undefined in C++. The shown text and the integer minimum must stop at the ends of the
    // integer range instead.
    fStep.SetFloatMaximum(1e30F);
    fStep.SetFloatValue(1e20F);
    fStep.SetDigits(0);
    EXPECT_EQ(Shown(), "2147483647");
    fStep.SetFloatMinimum(-1e30F);
    EXPECT_EQ(fStep.GetMinimum(), std::numeric_limits<SInt32>::min());
}

// As the disc pane counts a diameter's millimetres.
TEST_F(StepEdit, CountsWholeTenthsWithHalvesGoingToTheEvenNeighbor) {
    // The limits are widened so that 6553.6 and -0.1 are held as values. Their lack of a result
    // then comes from GetTenths and not from the step edit's refusal.
    fStep.SetFloatMinimum(-10);
    fStep.SetFloatMaximum(7000);
    // 119.96 makes 1199.6 tenths and rounds to 1200. The halves 1200.5 and 2.5 go to the even 1200
    // and 2. 65535 is the largest UInt16, so 6553.6, which needs 65536, has no result, and neither
    // has a negative number.
    for (const auto& [millimeters, tenths] : {std::pair<float, std::optional<UInt16>>{119.96F, 1200},
                                              {119.94F, 1199},
                                              {120.05F, 1200},
                                              {0.25F, 2},
                                              {6553.5F, 65535},
                                              {6553.6F, std::nullopt},
                                              {-0.1F, std::nullopt}}) {
        fStep.SetFloatValue(millimeters);
        EXPECT_EQ(GetTenths(fStep), tenths) << millimeters;
    }
}

TEST_F(StepEdit, TakesItsFieldAlongAndMayGoBeforeOrAfterIt) {
    fStep.SetEnabled(false);
    fStep.SetVisible(false, true);
    EXPECT_FALSE(fEdit.IsEnabled() || fEdit.IsVisible());

    // The field is out of the pane but the step edit still holds it, so a new value still reaches
    // its text.
    fPane.RemoveChild(&fEdit);
    fStep.SetFloatValue(3);
    EXPECT_EQ(Shown(), "3.0");

    auto& other = Find<ATextEditControl>("tedt:4");
    // Attaching another field gives up the first one, whose control is then gone: fEdit and fField
    // must not be used after this.
    fStep.AttachTextEdit(&other);
    EXPECT_THROW(Ref("tedt:1"), input::Error);
    // Without its step edit the second field is plain again and takes 500, which the maximum of
    // 120 would have refused.
    fPane.RemoveChild(&fStep);
    input::Type(Ref("tedt:4"), "500");
    EXPECT_EQ(other.GetText(), "500");
}

// A field is heard with the range that its arrows keep to, which may be narrower than what may be typed; given other
// arrows, it is heard with theirs, and Up presses them.
TEST_F(StepEdit, ItsArrowsKeepToTheRangeThatTheFieldAnnounces) {
    const auto announced = [this] {
        QAccessibleValueInterface* value =
            QAccessible::queryAccessibleInterface(GetControlWidget(fField))->valueInterface();
        return value ? std::pair(value->minimumValue().toDouble(), value->maximumValue().toDouble())
                     : std::pair(0.0, 0.0);
    };
    auto& other = Find<AStepEditControl>("sted:5");
    other.SetIncrement(0.25F);
    other.SetDigits(2);
    other.SetStepRange(1, 2);
    fStep.SetStepRange(0, 10);
    EXPECT_EQ(announced(), std::pair(0.0, 10.0));

    struct Case {
        const char* typed;
        Arrow arrow;
        const char* text;
    };
    // A step that is not taken leaves the text as it was typed.
    for (const auto& [typed, arrow, text] :
         {Case{"10", Arrow::kUp, "10"}, Case{"9.6", Arrow::kUp, "9.6"}, Case{"9.5", Arrow::kUp, "10.0"},
          Case{"0", Arrow::kDown, "0"}, Case{"50", Arrow::kUp, "50"}, Case{"50", Arrow::kDown, "49.5"}}) {
        // From 9.6 a step would reach 10.1, beyond the arrows' 10, so nothing moves, while 9.5
        // lands on 10.0. 50 may be typed, as the field allows up to 120; from there Up does
        // nothing but Down goes back toward the range.
        input::Type(fField, typed);
        input::ClickArrow(fArrows, arrow);
        EXPECT_EQ(Shown(), text) << typed;
    }

    fStep.AttachTextEdit(nullptr);
    other.AttachTextEdit(&fEdit);
    EXPECT_EQ(announced(), std::pair(1.0, 2.0));
    input::Type(fField, "1.75");
    // Typing has made hits of its own, which are dropped here so that the loop sees one for each
    // key press.
    TakeHits();
    // 1.75 and 0.25 make 2.00, the end of the range. The second press changes nothing but is still
    // reported.
    for (const char* text : {"2.00", "2.00"}) {
        input::Press(fField, Qt::Key_Up);
        EXPECT_EQ(Shown(), text);
        EXPECT_THAT(TakeHits(), ElementsAre(Ref("sted:5")));
    }
}

// A step edit that outlives its field leaves alone the control that the field wrapped once it is another's, as when the
// control went with its window and a new field was given its address.
TEST_F(StepEdit, GoingLeavesTheArrowsOfAFieldThatIsNoLongerItsOwn) {
    const auto readArrows = [this] {
        ControlEditTextStepperRec stepper{};
        EXPECT_EQ(GetControlData(fField, kControlEntireControl, kControlEditTextStepperTag, sizeof stepper, &stepper,
                                 nullptr),
                  noErr);
        return stepper.littleArrows;
    };
    // The extra reference keeps the step edit alive after the pane has let it go, so the test
    // decides when it is destroyed.
    auto stepEdit = ACreatableRef<AStepEditControl>::Retain(&fStep);
    fPane.RemoveChild(&fStep);
    ASSERT_EQ(readArrows(), fArrows);

    // A second wrapper around the same control plays the part of the new field at the old address.
    const ACreatableRef<IControl> newField = ACRControl::Create(fField, nullptr, nullptr);
    const ControlEditTextStepperRec others{Ref("larr:3"), 1, 2, 1};
    ASSERT_EQ(SetControlData(fField, kControlEntireControl, kControlEditTextStepperTag, sizeof others, &others), noErr);
    // This drops the last reference. A step edit that cleared the field's arrows without looking
    // whose they are would also remove the ones just set.
    stepEdit = {};
    EXPECT_EQ(readArrows(), Ref("larr:3"));
}

}  // namespace
