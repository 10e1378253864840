#include "toolbox/controls/TextField.h"

#include <QAccessibleWidget>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <cmath>

#include "toolbox/controls/Steppers.h"
#include "toolbox/internal/MenuView.h"
#include "toolbox/internal/Theme.h"

// What assistive technology needs beyond the widget: how the number is stepped, if it is.
class TextFieldView : public QLineEdit {
public:
    struct Stepping {
        std::weak_ptr<ControlObject> arrows;
        double minimum;
        double maximum;
        double step;
    };

    // Null unless the field is stepped by arrows that are still there.
    LittleArrows* Arrows() const {
        const auto arrows = fStepping ? fStepping->arrows.lock() : nullptr;
        return arrows && arrows->IsLive() ? dynamic_cast<LittleArrows*>(arrows.get()) : nullptr;
    }
    const Stepping* Steps() const { return Arrows() ? &*fStepping : nullptr; }

    // Read with '.' whatever the locale; empty for a text that is no number, such as "" or "-".
    std::optional<double> ShownNumber() const {
        bool ok = false;
        const double number = text().toDouble(&ok);
        return ok ? std::optional(number) : std::nullopt;
    }

    // The middle of the widget's rectangle around the caret is the caret.
    int CaretX() const { return cursorRect().center().x(); }

    std::optional<Stepping> fStepping;
    // The value that assistive technology was last told of.
    std::optional<double> fAnnounced;
    // While set, the value is told of once it is set, not at each step.
    bool fPaging = false;
};

namespace {

// The frame and the widget's own margin: what is drawn in the bounds lines up with the widget's text.
constexpr int kFrameWidth = 3;
// Page Up and Page Down step as far as this many presses of an arrow, as on a spin box of Qt's own.
constexpr int kStepsPerPage = 10;

struct EditCommand {
    UInt32 id;
    QKeySequence::StandardKey key;
    const char* text;
};

constexpr EditCommand kEditCommands[] = {
    {kHICommandCut, QKeySequence::Cut, "Cut"},
    {kHICommandCopy, QKeySequence::Copy, "Copy"},
    {kHICommandPaste, QKeySequence::Paste, "Paste"},
    {kHICommandClear, QKeySequence::UnknownKey, "Delete"},
    {kHICommandSelectAll, QKeySequence::SelectAll, "Select All"},
};

constexpr std::pair<Qt::Key, UniChar> kCharCodes[] = {
    {Qt::Key_Home, kHomeCharCode},      {Qt::Key_Enter, kEnterCharCode},
    {Qt::Key_End, kEndCharCode},        {Qt::Key_Backspace, kBackspaceCharCode},
    {Qt::Key_Tab, kTabCharCode},        {Qt::Key_Backtab, kTabCharCode},
    {Qt::Key_PageUp, kPageUpCharCode},  {Qt::Key_PageDown, kPageDownCharCode},
    {Qt::Key_Return, kReturnCharCode},  {Qt::Key_Escape, kEscapeCharCode},
    {Qt::Key_Left, kLeftArrowCharCode}, {Qt::Key_Right, kRightArrowCharCode},
    {Qt::Key_Up, kUpArrowCharCode},     {Qt::Key_Down, kDownArrowCharCode},
    {Qt::Key_Delete, kDeleteCharCode},
};

bool IsText(QChar character) { return character.category() != QChar::Other_Control; }

// To assistive technology a field is editable text, read through its text interface as Qt's own fields are; one that
// little arrows step is a spin button, as Qt's own are, whose value is the number that it shows. Neither interface
// writes: the text changes only by edits that the field's handlers have seen, so a value that is set through
// assistive technology is ignored, and a person steps or types instead.
class TextFieldAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleValueInterface {
public:
    explicit TextFieldAccessible(TextFieldView& view) : QAccessibleWidget(&view, QAccessible::EditableText) {}

    QAccessible::Role role() const override {
        return View().Steps() ? QAccessible::SpinBox : QAccessible::EditableText;
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !View().isReadOnly();
        state.readOnly = View().isReadOnly();
        state.selectableText = true;
        return state;
    }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? View().text() : QAccessibleWidget::text(kind);
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::ValueInterface && View().Steps()) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override {
        const std::optional<double> number = View().ShownNumber();
        return number ? QVariant(*number) : QVariant();
    }
    void setCurrentValue(const QVariant&) override {}
    QVariant minimumValue() const override { return SteppingValue(&TextFieldView::Stepping::minimum); }
    QVariant maximumValue() const override { return SteppingValue(&TextFieldView::Stepping::maximum); }
    QVariant minimumStepSize() const override { return SteppingValue(&TextFieldView::Stepping::step); }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        const bool selected = selectionIndex == 0 && View().hasSelectedText();
        *startOffset = selected ? View().selectionStart() : 0;
        *endOffset = selected ? View().selectionEnd() : 0;
    }
    int selectionCount() const override { return View().hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) View().deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) View().setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return View().cursorPosition(); }
    void setCursorPosition(int position) override { View().setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override {
        return startOffset <= endOffset ? View().text().mid(startOffset, endOffset - startOffset) : QString();
    }
    int characterCount() const override { return static_cast<int>(View().text().size()); }
    QRect characterRect(int offset) const override {
        const QString text = View().text();
        if (offset < 0 || offset >= text.size()) return {};
        // Measured from the caret, so that the widget's alignment and scrolling count.
        const QFontMetrics metrics = View().fontMetrics();
        const int x = View().CaretX() + metrics.horizontalAdvance(text.left(offset)) -
                      metrics.horizontalAdvance(text.left(View().cursorPosition()));
        const QRect character(x, (View().height() - metrics.height()) / 2, metrics.horizontalAdvance(text.at(offset)),
                              metrics.height());
        return {View().mapToGlobal(character.topLeft()), character.size()};
    }
    int offsetAtPoint(const QPoint& point) const override {
        return View().cursorPositionAt(View().mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        View().setCursorPosition(endIndex);
        View().setCursorPosition(startIndex);
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    TextFieldView& View() const { return static_cast<TextFieldView&>(*widget()); }
    QVariant SteppingValue(double TextFieldView::Stepping::*member) const {
        const TextFieldView::Stepping* steps = View().Steps();
        return steps ? QVariant(steps->*member) : QVariant();
    }
};

QAccessibleInterface* MakeTextFieldAccessible(const QString& className, QObject* object) {
    // The view has no meta-object of its own.
    if (className != QLatin1String("QLineEdit")) return nullptr;
    auto* view = dynamic_cast<TextFieldView*>(object);
    return view ? new TextFieldAccessible(*view) : nullptr;
}

std::unique_ptr<QLineEdit> MakeView() {
    [[maybe_unused]] static const bool accessible = [] {
        QAccessible::installFactory(MakeTextFieldAccessible);
        return true;
    }();
    return std::make_unique<TextFieldView>();
}

}  // namespace

TextField::TextField(const NibWidget& nib) : WidgetControl(MakeView()) {
    QLineEdit& view = GetView();
    view.setAcceptDrops(false);
    view.setText(nib.Text("text"));
    SetRange(0, nib.Number("maxLength"));
    connect(&view, &QLineEdit::textChanged, this, [this] { AnnounceValue(); });

    // A disabled field keeps its white, which is what a handler that redraws its text paints on.
    QPalette palette = view.palette();
    palette.setBrush(QPalette::Disabled, QPalette::Base, palette.brush(QPalette::Active, QPalette::Base));
    view.setPalette(palette);
}

QMargins TextField::Frame() const { return QMargins() + kFrameWidth; }

OSStatus TextField::AccessData(const DataAccess& access) {
    switch (access.tag) {
        case kControlEditTextCFStringTag:
            return access.ServeText(GetView().text(), [&](const QString& text) {
                // The same text again must not move the caret.
                if (text != GetView().text()) GetView().setText(text);
            });
        case kControlEditTextSelectionTag:
            return access.Serve<ControlEditTextSelectionRec>([&] { return Selection(); },
                                                             [&](auto selection) { Select(selection); });
        case kControlEditTextStepperTag: {
            OSStatus status = noErr;
            const OSStatus served = access.Serve<ControlEditTextStepperRec>(
                [&] { return Stepper(); }, [&](const auto& stepper) { status = SetStepper(stepper); });
            return served == noErr ? status : served;
        }
        default: return ControlObject::AccessData(access);
    }
}

TextFieldView& TextField::View() const { return static_cast<TextFieldView&>(GetView()); }

ControlEditTextStepperRec TextField::Stepper() const {
    const TextFieldView::Stepping* steps = View().Steps();
    if (!steps) return {};
    return {View().Arrows(), steps->minimum, steps->maximum, steps->step};
}

OSStatus TextField::SetStepper(const ControlEditTextStepperRec& stepper) {
    TextFieldView& view = View();
    if (!stepper.littleArrows) {
        view.fStepping.reset();
        return noErr;
    }
    if (!AsKind<LittleArrows>(stepper.littleArrows)) return paramErr;
    const bool finite = std::isfinite(stepper.minimum) && std::isfinite(stepper.maximum) && std::isfinite(stepper.step);
    if (!finite || stepper.minimum > stepper.maximum || stepper.step <= 0) return paramErr;
    view.fStepping = {Share(stepper.littleArrows), stepper.minimum, stepper.maximum, stepper.step};
    view.fAnnounced = view.ShownNumber();
    return noErr;
}

// Qt's own spin buttons announce each change of their value, whether it is typed or stepped.
void TextField::AnnounceValue() {
    TextFieldView& view = View();
    if (view.fPaging) return;
    const std::optional<double> number = view.Steps() ? view.ShownNumber() : std::nullopt;
    if (number == std::exchange(view.fAnnounced, number) || !number || !QAccessible::isActive()) return;
    QAccessibleValueChangeEvent changed(&view, *number);
    QAccessible::updateAccessibility(&changed);
}

// The widget's own length limit keeps every position within 16 bits.
ControlEditTextSelectionRec TextField::Selection() const {
    const QLineEdit& view = GetView();
    const int start = view.hasSelectedText() ? view.selectionStart() : view.cursorPosition();
    return {static_cast<SInt16>(start), static_cast<SInt16>(start + view.selectionLength())};
}

void TextField::Select(ControlEditTextSelectionRec selection) {
    const auto length = static_cast<int>(GetView().text().size());
    const int start = std::clamp<int>(selection.selStart, 0, length);
    GetView().setCursorPosition(start);
    if (selection.selEnd > start) GetView().setSelection(start, std::min<int>(selection.selEnd, length) - start);
}

bool TextField::FilterInput(QEvent& event) {
    switch (event.type()) {
        case QEvent::KeyPress: return FilterKey(static_cast<QKeyEvent&>(event));
        case QEvent::InputMethod: OfferInputMethod(static_cast<QInputMethodEvent&>(event)); return true;
        case QEvent::ContextMenu: OpenEditMenu(static_cast<QContextMenuEvent&>(event).globalPos()); return true;
        case QEvent::MouseButtonRelease: {
            const Qt::MouseButton button = static_cast<QMouseEvent&>(event).button();
            if (button == Qt::LeftButton) Hit(kControlEditTextPart);
            return button == Qt::MiddleButton;
        }
        default: return false;
    }
}

bool TextField::FilterKey(QKeyEvent& key) {
    for (const EditCommand& command : kEditCommands) {
        if (!key.matches(command.key)) continue;
        SendCommand(*this, command.id);
        return true;
    }
    if ((key.key() == Qt::Key_PageUp || key.key() == Qt::Key_PageDown) && View().Arrows()) {
        StepPage(key.key() == Qt::Key_PageUp ? kControlUpButtonPart : kControlDownButtonPart);
        return true;
    }
    for (const auto& [qtKey, code] : kCharCodes) {
        // The keys that come back unhandled only move the caret or the focus, or are the dialog's.
        if (key.key() == qtKey) return Offer(kEventTextInputUnicodeForKeyEvent, {&code, 1}) != eventNotHandledErr;
    }
    if (key.text().isEmpty() || key.modifiers().testFlag(Qt::ControlModifier)) {
        key.ignore();
    } else {
        OfferCharacters(key.text());
    }
    return true;
}

// Page Up and Page Down type nothing into a field that arrows step: they press its arrows, as a page of a spin box of
// Qt's own is that many of its steps, and what each press does is the arrows' handlers' to say. The page is heard
// once, as the text and the value that it ends at. The arrows may go, and the field with them.
void TextField::StepPage(ControlPartCode part) {
    const auto keep = Share(this);
    TextFieldView& view = View();
    const QString before = view.text();
    {
        const QScopedValueRollback paging(view.fPaging, true);
        const AccessibilityFilter oneUpdate([&view](const QAccessibleEvent& event) {
            return event.type() == QAccessible::TextUpdated && event.object() == &view;
        });
        for (int step = 0; step < kStepsPerPage && IsLive() && view.Arrows(); ++step) view.Arrows()->Press(part);
    }
    if (!IsLive()) return;
    if (view.text() != before && QAccessible::isActive()) {
        QAccessibleTextUpdateEvent updated(&view, 0, before, view.text());
        QAccessible::updateAccessibility(&updated);
    }
    AnnounceValue();
}

void TextField::OfferInputMethod(const QInputMethodEvent& input) {
    const QString text = input.commitString() + input.preeditString();
    if (!text.isEmpty() && Offer(kEventTextInputUpdateActiveInputArea, text) == eventNotHandledErr) {
        OfferCharacters(input.commitString());
    }
}

// One at a time, since handlers judge an event by its first character.
void TextField::OfferCharacters(const QString& text) {
    for (const char32_t character : text.toUcs4()) {
        const QString units = QString::fromUcs4(&character, 1);
        if (IsText(units.front())) Offer(kEventTextInputUnicodeForKeyEvent, units);
    }
}

OSStatus TextField::Offer(UInt32 kind, QStringView text) {
    EventObject event(kEventClassTextInput, kind);
    SetEventParameter(&event, kEventParamTextInputSendText, typeUnicodeText, text.size() * Size{sizeof(UniChar)},
                      text.utf16());
    return Send(event);
}

void TextField::OpenEditMenu(QPoint globalPosition) {
    const auto menu = std::make_shared<MenuObject>(0);
    for (const EditCommand& command : kEditCommands) {
        const bool enabled = command.id == kHICommandPaste
                                 ? !ScrapText().isEmpty()
                                 : command.id == kHICommandSelectAll || GetView().hasSelectedText();
        menu->fItems.push_back({.text = command.text, .commandID = command.id, .enabled = enabled});
    }
    if (fEditMenu) fEditMenu->deleteLater();
    fEditMenu = new MenuView(menu, GetView(), [field = weak_from_this()](MenuItemIndex item) {
        if (const auto target = field.lock()) SendCommand(*target, kEditCommands[item - 1].id);
    });
    fEditMenu->popup(globalPosition);
}

OSStatus TextField::HandleEvent(EventObject& event) {
    if (event.Is(kEventClassTextInput, kEventTextInputUnicodeForKeyEvent)) return ApplyText(event);
    if (event.Is(kEventClassCommand, kEventCommandProcess)) return ApplyCommand(event);
    return ControlObject::HandleEvent(event);
}

OSStatus TextField::ApplyText(EventObject& event) {
    UniChar character[3] = {};  // Two units at most, and a terminator.
    GetEventParameter(&event, kEventParamTextInputSendText, typeUnicodeText, nullptr, 2 * sizeof(UniChar), nullptr,
                      character);
    if (character[0] == kBackspaceCharCode) {
        GetView().backspace();
    } else if (character[0] == kDeleteCharCode) {
        GetView().del();
    } else if ((character[0] == kUpArrowCharCode || character[0] == kDownArrowCharCode) && View().Arrows()) {
        // The arrows' handlers step the number and write it here; the field itself changes nothing.
        View().Arrows()->Press(character[0] == kUpArrowCharCode ? kControlUpButtonPart : kControlDownButtonPart);
    } else if (IsText(character[0])) {
        GetView().insert(QString::fromUtf16(character));
    } else {
        return eventNotHandledErr;
    }
    return noErr;
}

OSStatus TextField::ApplyCommand(EventObject& event) {
    HICommand command{};
    GetEventParameter(&event, kEventParamDirectObject, typeHICommand, command);
    QLineEdit& view = GetView();
    switch (command.commandID) {
        case kHICommandCut: view.cut(); break;
        case kHICommandCopy: view.copy(); break;
        case kHICommandSelectAll: view.selectAll(); break;
        case kHICommandClear: view.insert({}); break;
        case kHICommandPaste:
            // Inserting nothing would delete the selection.
            if (const QString text = ScrapText(); !text.isEmpty()) view.insert(text);
            break;
        default: return eventNotHandledErr;
    }
    return noErr;
}
