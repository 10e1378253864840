#include "toolbox/Alerts.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <memory>

#include "foundation/CFRunLoop.h"
#include "foundation/QtStrings.h"
#include "toolbox/internal/QtConversions.h"
#include "toolbox/internal/Theme.h"

struct AlertObject : QMessageBox {
    using QMessageBox::QMessageBox;
};

namespace {

constexpr std::pair<DialogItemIndex, QMessageBox::StandardButton> kButtons[] = {
    {kAlertStdAlertOKButton, QMessageBox::Ok},
    {kAlertStdAlertCancelButton, QMessageBox::Cancel},
    {kAlertStdAlertHelpButton, QMessageBox::Help},
};

QMessageBox::Icon IconOf(AlertType type) {
    switch (type) {
        case kAlertStopAlert: return QMessageBox::Critical;
        case kAlertNoteAlert: return QMessageBox::Information;
        case kAlertCautionAlert: return QMessageBox::Warning;
        default: return QMessageBox::NoIcon;
    }
}

// What the icon stands for, as a screen reader says it: the box's own icon is a picture without a name.
QString IconName(AlertType type) {
    switch (type) {
        case kAlertStopAlert: return QStringLiteral("Error");
        case kAlertNoteAlert: return QStringLiteral("Information");
        case kAlertCautionAlert: return QStringLiteral("Warning");
        default: return {};
    }
}

// The alert's text, in place of the box's own label, which breaks a line only between words: a path is one word to it,
// and a long one would run past the box's edge. This one breaks between words where it can and anywhere else where it
// must, and puts nothing into the text. It can be selected with the mouse and copied, as the label could.
class AlertTextView : public QTextEdit {
public:
    explicit AlertTextView(const QString& text) {
        setObjectName(QStringLiteral("alert_text"));
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse);
        // As the box's own details: the buttons keep the keyboard.
        setFocusPolicy(Qt::NoFocus);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        setLineWrapMode(QTextEdit::WidgetWidth);
        viewport()->setAutoFillBackground(false);
        QPalette colours = palette();
        colours.setColor(QPalette::Text, colours.color(QPalette::WindowText));
        setPalette(colours);
        // The space that the box leaves around its own label.
        setContentsMargins(0, 7, 0, 7);
        document()->setDocumentMargin(0);
        setPlainText(text);
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        const QMargins margins = contentsMargins();
        return TextHeight(width - margins.left() - margins.right()) + margins.top() + margins.bottom();
    }
    // As wide as the text on one line, up to some 80 characters, as a label that wraps asks for.
    QSize sizeHint() const override {
        const QMargins margins = contentsMargins();
        const int width = std::min(static_cast<int>(std::ceil(LaidOut(-1)->idealWidth())) + 1,
                                   80 * fontMetrics().averageCharWidth()) +
                          margins.left() + margins.right();
        return {width, heightForWidth(width)};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    // The view's own document is laid out at the view's width.
    std::unique_ptr<QTextDocument> LaidOut(qreal width) const {
        std::unique_ptr<QTextDocument> copy(document()->clone());
        copy->setDefaultTextOption(document()->defaultTextOption());
        copy->setTextWidth(width);
        return copy;
    }
    int TextHeight(int width) const {
        return static_cast<int>(std::ceil(LaidOut(std::max(width, 1))->size().height()));
    }
};

// Heard as the label was, with each character's place on the screen, so that a braille display can show the text and
// a reader can tell that all of it is in sight.
class AlertTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AlertTextAccessible(AlertTextView& view) : QAccessibleWidget(&view, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && View().accessibleName().isEmpty()) return View().toPlainText();
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.selectableText = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    void selection(int index, int* outStart, int* outEnd) const override {
        const QTextCursor cursor = View().textCursor();
        const bool some = index == 0 && cursor.hasSelection();
        *outStart = some ? cursor.selectionStart() : 0;
        *outEnd = some ? cursor.selectionEnd() : 0;
    }
    int selectionCount() const override { return View().textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override {
        QTextCursor cursor = View().textCursor();
        cursor.clearSelection();
        View().setTextCursor(cursor);
    }
    void setSelection(int, int start, int end) override {
        QTextCursor cursor = CursorAt(start);
        cursor.setPosition(Clamped(end), QTextCursor::KeepAnchor);
        View().setTextCursor(cursor);
    }
    int cursorPosition() const override { return View().textCursor().position(); }
    void setCursorPosition(int position) override { View().setTextCursor(CursorAt(position)); }
    QString text(int start, int end) const override { return View().toPlainText().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(View().toPlainText().size()); }
    QRect characterRect(int offset) const override {
        const QString text = View().toPlainText();
        if (offset < 0 || offset >= text.size()) return {};
        QRect caret = View().cursorRect(CursorAt(offset));
        caret.setWidth(std::max(1, View().fontMetrics().horizontalAdvance(text.at(offset))));
        return {View().viewport()->mapToGlobal(caret.topLeft()), caret.size()};
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint inside = View().viewport()->mapFromGlobal(point);
        if (!View().viewport()->rect().contains(inside)) return -1;
        return View().cursorForPosition(inside).position();
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* outStart, int* outEnd) const override {
        *outStart = *outEnd = offset;
        return {};
    }

private:
    AlertTextView& View() const { return static_cast<AlertTextView&>(*widget()); }
    int Clamped(int position) const { return std::clamp(position, 0, characterCount()); }
    QTextCursor CursorAt(int position) const {
        QTextCursor cursor(View().document());
        cursor.setPosition(Clamped(position));
        return cursor;
    }
};

QAccessibleInterface* MakeAlertTextAccessible(const QString& className, QObject* object) {
    // The view has no meta-object of its own.
    if (className != QLatin1String("QTextEdit")) return nullptr;
    auto* view = dynamic_cast<AlertTextView*>(object);
    return view ? new AlertTextAccessible(*view) : nullptr;
}

// A menu that has just closed can still be the active window, and may be deleted, with its children, during the alert.
QWidget* FrontWindow() {
    QWidget* window = QApplication::activeWindow();
    while (window && window->windowType() == Qt::Popup) {
        window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    }
    return window;
}

void AddButton(QMessageBox& box, QMessageBox::StandardButton which, CFStringRef text) {
    QPushButton* button = box.addButton(which);
    button->setIcon({});
    if (text && text != kAlertDefaultOKText) button->setText(EscapeMnemonics(ToQString(text)));
}

void SetTexts(QMessageBox& box, const QString& title, const QString& text) {
    box.setText(title);
    box.setInformativeText(text);
    // The box's own text format does not reach its second label, and the texts may come from a device.
    for (QLabel* label : box.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
    if (auto* heading = box.findChild<QLabel*>("qt_msgbox_label")) heading->setFont(SystemFont(false, true));

    // The box keeps its informative text, which is what it tells assistive technology; the view shows it.
    auto* label = box.findChild<QLabel*>("qt_msgbox_informativelabel");
    if (!label || text.isEmpty()) return;
    [[maybe_unused]] static const bool accessible = [] {
        QAccessible::installFactory(MakeAlertTextAccessible);
        return true;
    }();
    auto* view = new AlertTextView(text);
    delete box.layout()->replaceWidget(label, view);
    label->hide();
}

void NameIcon(QMessageBox& box, AlertType type) {
    if (auto* icon = box.findChild<QLabel*>("qt_msgboxex_icon_label")) icon->setAccessibleName(IconName(type));
}

}  // namespace

OSStatus GetStandardAlertDefaultParams(AlertStdCFStringAlertParamRec* outParameters, UInt32 version) {
    if (!outParameters || version != kStdCFStringAlertVersionOne) return paramErr;
    *outParameters = {.version = version,
                      .movable = false,
                      .helpButton = false,
                      .defaultText = kAlertDefaultOKText,
                      .cancelText = nullptr,
                      .defaultButton = kAlertStdAlertOKButton,
                      .cancelButton = 0};
    return noErr;
}

OSStatus CreateStandardAlert(AlertType type, CFStringRef title, CFStringRef text,
                             const AlertStdCFStringAlertParamRec* parameters, DialogRef* outAlert) {
    if (!outAlert) return paramErr;
    *outAlert = nullptr;
    if (!title || !HasApplication()) return paramErr;
    AlertStdCFStringAlertParamRec defaults{};
    GetStandardAlertDefaultParams(&defaults, kStdCFStringAlertVersionOne);
    if (!parameters) parameters = &defaults;

    auto box = std::make_unique<AlertObject>(FrontWindow());
    // Without a title of its own, the box would show the name of the program's file.
    if (const QWidget* owner = box->parentWidget()) box->setWindowTitle(owner->windowTitle());
    box->setIcon(IconOf(type));
    NameIcon(*box, type);
    SetTexts(*box, ToQString(title), ToQString(text));
    AddButton(*box, QMessageBox::Ok, parameters->defaultText);
    if (parameters->cancelText) AddButton(*box, QMessageBox::Cancel, parameters->cancelText);
    if (parameters->helpButton) AddButton(*box, QMessageBox::Help, nullptr);
    for (const auto& [item, button] : kButtons) {
        if (item == parameters->defaultButton) box->setDefaultButton(button);
        if (item == parameters->cancelButton) box->setEscapeButton(button);
    }
    *outAlert = box.release();
    return noErr;
}

OSStatus RunStandardAlert(DialogRef alert, std::nullptr_t, DialogItemIndex* outItemHit) {
    const std::unique_ptr<AlertObject> box(alert);
    if (!box || !outItemHit) return paramErr;
    const CFRunLoopModalScope modal;
    box->exec();

    // A box that was closed without any button must not count as consent.
    *outItemHit = kAlertStdAlertCancelButton;
    for (const auto& [item, button] : kButtons) {
        if (box->standardButton(box->clickedButton()) == button) *outItemHit = item;
    }
    return noErr;
}
