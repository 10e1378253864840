/*
 * Keeps a Qt slider and a pair of arrow buttons in step with control values, and turns what the
 * user does to them into control hits. For the slider the value goes both ways: ShowValue pushes
 * it to the view with signals blocked, and OnMoved brings the user's moves back. The arrows only
 * report which part was clicked and leave the value alone.
 */
#include "toolbox/controls/Steppers.h"

#include <QToolButton>
#include <QVBoxLayout>

#include "graphics/QtGraphics.h"
#include "toolbox/internal/WindowObject.h"

namespace {

// What Designer shows for a widget without the property.
constexpr int kDesignerMaximum = 99;
constexpr QSize kArrowSize(10, 10);

}  // namespace

Slider::Slider(SInt32 value, SInt32 minimum, SInt32 maximum, int tickMarks) : fTickMarks(tickMarks) {
    GetView().setTickPosition(tickMarks > 1 ? QSlider::TicksBelow : QSlider::NoTicks);
    SetRange(minimum, maximum);
    SetValue(value);
    connect(&GetView(), &QSlider::valueChanged, this, [this](int moved) { OnMoved(moved); });
    // A drag runs the action as it moves and reports its hit here, once, when the thumb is let go.
    connect(&GetView(), &QSlider::sliderReleased, this, [this] { Hit(kControlIndicatorPart); });
}

Slider::Slider(const NibWidget& nib)
    : Slider(nib.Number("value"), nib.Number("minimum"), nib.Number("maximum", kDesignerMaximum),
             nib.Number("tickMarks")) {}

void Slider::ShowValue() {
    QSlider& view = GetView();
    // Both setters can emit valueChanged, and setRange may first clamp the view's old value.
    // Unblocked, that would reach OnMoved, overwrite the control's value and report a hit nobody
    // made.
    const QSignalBlocker quiet(view);
    view.setRange(Minimum(), Maximum());
    view.setValue(Value());
    if (fTickMarks > 1) {
        // N marks leave N - 1 gaps: 0 to 100 with 5 marks gives 25. The subtraction is in 64 bits
        // because the full SInt32 range overflows 32. A range of 3 with 11 marks divides to 0,
        // which Qt takes as "choose an interval", hence the floor of 1.
        const SInt64 interval = (SInt64{Maximum()} - Minimum()) / (fTickMarks - 1);
        view.setTickInterval(static_cast<int>(std::clamp<SInt64>(interval, 1, std::numeric_limits<int>::max())));
    }
}

void Slider::Resized() {
    QSlider& view = GetView();
    view.setOrientation(view.height() > view.width() ? Qt::Vertical : Qt::Horizontal);
}

void Slider::OnMoved(int value) {
    SetValue(value);
    if (GetView().isSliderDown()) {
        RunAction(kControlIndicatorPart);
    } else {
        // Keys, the wheel and clicks in the groove have no release to wait for, so the hit goes
        // out at once.
        Hit(kControlIndicatorPart);
    }
}

LittleArrows::LittleArrows(const NibWidget& nib) {
    SetRange(nib.Number("minimum"), nib.Number("maximum", kDesignerMaximum));
    SetValue(nib.Number("value"));

    auto* layout = new QVBoxLayout(&GetView());
    layout->setContentsMargins({});
    layout->setSpacing(0);
    AddArrow("up", Qt::UpArrow, kControlUpButtonPart);
    AddArrow("down", Qt::DownArrow, kControlDownButtonPart);
    // Must follow AddArrow, since the buttons are found by object name.
    ShowAccessibleName({});
}

void LittleArrows::ShowAccessibleName(const QString& name) {
    ControlObject::ShowAccessibleName(name);
    for (const auto& [arrow, action] : {std::pair{"up", "Increase"}, {"down", "Decrease"}}) {
        if (auto* button = GetView().findChild<QToolButton*>(arrow)) {
            button->setAccessibleName(name.isEmpty() ? QString(action) : QString(action) + ' ' + name);
        }
    }
}

void LittleArrows::Press(ControlPartCode part) {
    const char* name = part == kControlUpButtonPart ? "up" : part == kControlDownButtonPart ? "down" : nullptr;
    auto* button = name ? GetView().findChild<QToolButton*>(name) : nullptr;
    // A button ignores a click while it is disabled, but not while it is hidden.
    if (button && IsVisible()) button->click();
}

void LittleArrows::AddArrow(const char* name, Qt::ArrowType arrow, ControlPartCode part) {
    auto* button = new QToolButton(&GetView());
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setIconSize(kArrowSize);
    // Holding an arrow down emits clicked repeatedly, so each repeat is another hit.
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    GetView().layout()->addWidget(button);
    connect(button, &QToolButton::clicked, this, [this, part] { Hit(part); });
}

// The orientation argument is ignored, as Resized derives it from the view's shape.
OSStatus CreateSliderControl(WindowRef window, const Rect* bounds, SInt32 value, SInt32 minimum, SInt32 maximum,
                             ControlSliderOrientation, UInt16 tickMarks, Boolean, ControlActionUPP liveTrackingAction,
                             ControlRef* outControl) {
    if (!IsValid(window)) return errInvalidWindowRef;
    if (!bounds || !outControl) return paramErr;
    const auto slider = std::make_shared<Slider>(value, minimum, maximum, tickMarks);
    slider->fAction = liveTrackingAction;
    slider->SetBounds(ToQRect(*bounds));
    window->Root().Embed(slider);
    *outControl = slider.get();
    return noErr;
}
