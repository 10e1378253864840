// What is behind a ControlRef: a widget, a place in the tree and the state that all kinds share.
// Used as it is, it is a user pane; the other kinds override the hooks at the end.
#pragma once

#include <QWidget>
#include <cstring>

#include "toolbox/Controls.h"
#include "toolbox/internal/EventTarget.h"
#include "toolbox/internal/HelpContent.h"
#include "toolbox/internal/NibWidget.h"

class QFocusEvent;
class QHelpEvent;

// One request of SetControlData or GetControlData.
struct DataAccess {
    ControlPartCode part;
    ResType tag;
    Size size;
    const void* input;  // Null when the data is read.
    void* output;

    // Answers a request for a `Value` with `get()` or `set(value)`; nullptr stands for a direction that is not offered.
    template <class Value>
    OSStatus Serve(auto get, auto set) const {
        if (size != sizeof(Value)) return errDataSizeMismatch;
        if constexpr (!std::is_null_pointer_v<decltype(set)>) {
            if (input) {
                Value value;
                std::memcpy(&value, input, sizeof value);
                set(value);
                return noErr;
            }
        }
        if constexpr (!std::is_null_pointer_v<decltype(get)>) {
            if (output) {
                const Value value = get();
                std::memcpy(output, &value, sizeof value);
                return noErr;
            }
        }
        return errDataNotSupported;
    }

    OSStatus ServeText(const QString& text, const std::function<void(const QString&)>& set) const;
    OSStatus ServeIcon(const std::function<void(const QIcon&)>& set) const;
};

struct ControlObject : EventTargetObject, QObject {
public:
    static constexpr Category kCategory = Category::kControl;
    using Children = std::vector<std::shared_ptr<ControlObject>>;

    explicit ControlObject(std::unique_ptr<QWidget> widget);
    // A root control over a widget that stays its host's.
    explicit ControlObject(QWidget& hostWidget);
    ~ControlObject() override;

    QWidget& Widget() const { return *fWidget; }
    // The widget that takes the keyboard: the control's own, or one inside it.
    QWidget& FocusWidget() const { return *fFocusWidget; }

    WindowObject* Window() const { return fParent ? fParent->Window() : fWindow; }
    void BecomeRootOf(WindowObject& window) { fWindow = &window; }
    ControlObject* Parent() const { return fParent; }
    const Children& SubControls() const { return fChildren; }
    void Embed(std::shared_ptr<ControlObject> child);
    void Dispose();
    // This control and all inside it, parents first.
    Children Subtree();

    bool IsVisible() const { return fVisible && (!fParent || fParent->IsVisible()); }
    bool IsEnabled() const { return fEnabled && (!fParent || fParent->IsEnabled()); }
    bool IsActive() const { return fActive && (!fParent || fParent->IsActive()); }
    void SetVisible(bool visible);
    void SetEnabled(bool enabled);
    void SetActive(bool active);

    SInt32 Value() const { return fValue; }
    SInt32 Minimum() const { return fMinimum; }
    SInt32 Maximum() const { return fMaximum; }
    void SetValue(SInt32 value);
    void SetRange(SInt32 minimum, SInt32 maximum);

    const QString& Title() const { return fTitle; }
    void SetTitle(const QString& title);

    // What assistive technology calls the control: the nib's name for it, else its title, else the text of its label.
    QString AccessibleName() const;
    void SetFixedAccessibleName(const QString& name);
    // `label` is a static text that names this control while it has no title.
    void SetLabel(const std::shared_ptr<ControlObject>& label);
    void UpdateAccessibleName() { ShowAccessibleName(AccessibleName()); }
    void SetFontStyle(const ControlFontStyleRec& style);
    void SetSystemFont(bool small, bool bold);

    QRect Bounds() const { return fWidget->geometry().marginsRemoved(Frame()); }
    void SetBounds(const QRect& bounds) { SetGeometry(bounds.marginsAdded(Frame())); }
    void SetGeometry(const QRect& geometry);
    QRect BestBounds() const { return {Bounds().topLeft(), fWidget->sizeHint().shrunkBy(Frame()).expandedTo({0, 0})}; }

    // The user has worked this part. The control may have been disposed of when it returns.
    void Hit(ControlPartCode part);
    void SendFocusPart(ControlFocusPart part);

    virtual UInt32 Features() const { return kControlSupportsEmbedding; }
    virtual OSStatus AccessData(const DataAccess& access);
    // Called when the nib's geometry is set and its children are embedded.
    virtual void FinishLoading(const NibWidget&) {}
    virtual void ChildValueChanged(ControlObject&) {}

    ControlID fID{};
    UInt32 fCommandID = 0;
    void* fReference = nullptr;
    ControlActionUPP fAction = nullptr;
    HelpContent fHelp;
    HMControlContentUPP fHelpCallback = nullptr;

protected:
    void SetFocusWidget(QWidget& widget);
    EventObject MakeEvent(UInt32 kind);
    void RunAction(ControlPartCode part);
    OSStatus HandleEvent(EventObject& event) override;

    // Whether the value is kept within the range.
    virtual bool HasRange() const { return false; }
    virtual void ShowValue() {}
    virtual void ShowTitle() {}
    virtual void ShowAlignment(Qt::Alignment) {}
    virtual void ShowAccessibleName(const QString& name);
    // The widget of the label that names the control, if it has one.
    QWidget* LabelWidget() const;
    virtual void Resized() {}
    // How far the widget reaches beyond the bounds.
    virtual QMargins Frame() const { return {}; }
    // The space that LocalToGlobal converts from in the help callback.
    virtual const QWidget& HelpSpace() const { return fParent ? fParent->Widget() : Widget(); }
    // Sees the events of the enabled focus widget first. True keeps the event from the widget.
    virtual bool FilterInput(QEvent&) { return false; }
    virtual void ChildrenChanged() {}
    virtual void OnDispose() {}

private:
    EventTargetObject* NextTarget() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool Draw(QEvent& paintEvent);
    bool ShowHelp(const QHelpEvent& event);
    void TrackFocus(const QFocusEvent& event);
    void LeaveParent();
    void ReleaseWidgets();
    // Before the control is disabled or hidden: the focus goes from inside it to the next control that can take it.
    void PassFocusOn();

    std::unique_ptr<QWidget> fOwnedWidget;
    QWidget* fWidget;
    QWidget* fFocusWidget;
    WindowObject* fWindow = nullptr;  // Of a root control.
    ControlObject* fParent = nullptr;
    Children fChildren;

    bool fVisible = true;
    bool fEnabled = true;
    bool fActive = true;
    bool fBold = false;
    SInt32 fValue = 0;
    SInt32 fMinimum = 0;
    SInt32 fMaximum = 0;
    QString fTitle;
    QString fFixedAccessibleName;
    std::weak_ptr<ControlObject> fLabel;
    ControlFontStyleRec fFontStyle{};
    // Set during a draw event: paints the widget as it would look without handlers.
    std::function<void()> fPaintWidget;
};

// A kind of control that embeds nothing and is one widget of class `View`.
template <class View>
class WidgetControl : public ControlObject {
public:
    UInt32 Features() const override { return 0; }

protected:
    WidgetControl() : ControlObject(std::make_unique<View>()) {}
    // For a view of a class that derives from `View`.
    explicit WidgetControl(std::unique_ptr<View> view) : ControlObject(std::move(view)) {}

    View& GetView() const { return static_cast<View&>(Widget()); }
};

// Runs `operation`, which answers a status or nothing, if the control is valid.
OSStatus WithControl(ControlRef control, auto operation) {
    if (!IsValid(control)) return controlHandleInvalidErr;
    if constexpr (std::is_void_v<decltype(operation())>) {
        operation();
        return noErr;
    } else {
        return operation();
    }
}

// The same for an operation that needs a pointer argument.
OSStatus WithControl(ControlRef control, const void* argument, auto operation) {
    return argument ? WithControl(control, operation) : paramErr;
}

// Null unless the control is valid and of that kind.
template <class Kind>
Kind* AsKind(ControlRef control) {
    return IsValid(control) ? dynamic_cast<Kind*>(control) : nullptr;
}
