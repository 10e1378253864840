#include "toolbox/controls/TextField.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

#include "toolbox/internal/MenuView.h"
#include "toolbox/internal/Theme.h"

namespace {

// The frame and the widget's own margin: what is drawn in the bounds lines up with the widget's text.
constexpr int kFrameWidth = 3;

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

}  // namespace

TextField::TextField(const NibWidget& nib) {
    QLineEdit& view = GetView();
    view.setAcceptDrops(false);
    view.setText(nib.Text("text"));
    SetRange(0, nib.Number("maxLength"));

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
        default: return ControlObject::AccessData(access);
    }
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
