/*
 * Wraps Qt buttons as controls whose value mirrors the checked state, and lets a group keep at
 * most one radio button on. A click arrives through Qt's clicked signal at OnClick, which settles
 * the value first and then reports the hit, so handlers read the new state. Qt's own exclusivity
 * is off: a button's change comes to the group in ChildValueChanged, and the group writes its
 * value back to its buttons in ShowValue, with a flag that stops the echo.
 */
#include "toolbox/controls/Buttons.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QToolButton>

#include "toolbox/internal/QtConversions.h"
#include "toolbox/internal/Theme.h"

namespace {

constexpr int kButtonPadding = 6;

std::unique_ptr<QAbstractButton> MakeBevelView() {
    auto view = std::make_unique<QToolButton>();
    // Has to be set before the Button constructor gets the view, since HasRange takes its answer
    // from it.
    view->setCheckable(true);
    view->setFocusPolicy(Qt::StrongFocus);
    return view;
}

// 1 towards the next button, -1 towards the previous one, 0 for any other event.
int ArrowDirection(const QEvent& event) {
    if (event.type() != QEvent::KeyPress) return 0;
    const int key = static_cast<const QKeyEvent&>(event).key();
    return (key == Qt::Key_Down || key == Qt::Key_Right) - (key == Qt::Key_Up || key == Qt::Key_Left);
}

// The position, from 1, of the first button that `matches`; 0 for none.
SInt32 PositionOf(const std::vector<RadioButton*>& buttons, auto matches) {
    // The third button is found at index 2 and gives 3, which leaves 0 free to mean none.
    const auto found = std::ranges::find_if(buttons, matches);
    return found == buttons.end() ? 0 : static_cast<SInt32>(found - buttons.begin()) + 1;
}

}  // namespace

Button::Button(std::unique_ptr<QAbstractButton> view, const NibWidget& nib) : ControlObject(std::move(view)) {
    // Which radio button is on is the group's affair, and it may be none.
    GetView().setAutoExclusive(false);
    SetTitle(nib.Text("text"));
    SetRange(0, 1);
    SetValue(nib.Flag("checked"));
    // Qt emits clicked for a press or click(), but not for setChecked(), so ShowValue doesn't come
    // back here as a click.
    connect(&GetView(), &QAbstractButton::clicked, this, [this] { OnClick(); });
}

OSStatus Button::AccessData(const DataAccess& access) {
    if (access.tag != kControlContentTag) return ControlObject::AccessData(access);
    return access.ServeIcon([&](const QIcon& icon) {
        // A view 4 high would give -2, hence the lower bound of 0.
        const int side = std::clamp(GetView().height() - kButtonPadding, 0, kLargeIconSize.height());
        GetView().setIconSize({side, side});
        GetView().setIcon(icon);
    });
}

void Button::ShowValue() { GetView().setChecked(Value() != 0); }

void Button::ShowTitle() { GetView().setText(EscapeMnemonics(Title())); }

PushButton::PushButton(const NibWidget& nib) : Button(std::make_unique<QPushButton>(), nib) {}

CheckBox::CheckBox(const NibWidget& nib) : Button(std::make_unique<QCheckBox>(), nib) {}

void CheckBox::OnClick() {
    SetValue(GetView().isChecked());
    Hit(kControlCheckBoxPart);
}

RadioButton::RadioButton(const NibWidget& nib) : Button(std::make_unique<QRadioButton>(), nib) {}

void RadioButton::OnClick() {
    // Set to 1, not read from the view: without auto-exclusivity Qt toggles the button, and a
    // click on one that is on would read as off.
    SetValue(1);
    if (auto* group = AsKind<RadioGroup>(Parent())) {
        group->Hit(kControlRadioGroupPart);
    } else {
        Hit(kControlRadioButtonPart);
    }
}

bool RadioButton::FilterInput(QEvent& event) {
    const int direction = ArrowDirection(event);
    const RadioGroup* group = direction != 0 ? AsKind<RadioGroup>(Parent()) : nullptr;
    if (!group) return false;

    // This button stays in the list even when hidden or disabled, so that the search below finds
    // it.
    auto buttons = group->Buttons();
    std::erase_if(buttons, [&](const RadioButton* each) {
        return each != this && !(each->IsVisible() && each->Widget().isEnabled());
    });
    const auto index = std::ranges::find(buttons, this) - buttons.begin();
    // Wraps at both ends: of three buttons, index 2 and direction 1 give 6 % 3 = 0, and index 0
    // and direction -1 give 2 % 3 = 2. Without the added size, the latter would be a negative
    // index.
    QAbstractButton& next = buttons[(index + direction + std::ssize(buttons)) % std::ssize(buttons)]->GetView();
    next.setFocus(Qt::TabFocusReason);
    // Takes the same way as a mouse click, through OnClick, so the group's value and hit follow.
    next.click();
    return true;
}

BevelButton::BevelButton(const NibWidget& nib) : RadioButton(MakeBevelView(), nib) {}

RadioGroup::RadioGroup(const NibWidget&) : ControlObject(std::make_unique<QWidget>()) {}

std::vector<RadioButton*> RadioGroup::Buttons() const {
    std::vector<RadioButton*> buttons;
    for (const auto& child : SubControls()) {
        if (auto* button = AsKind<RadioButton>(child.get())) buttons.push_back(button);
    }
    return buttons;
}

void RadioGroup::ShowValue() {
    // Without the flag, the buttons' own changes would set the group's value again in the middle
    // of the loop.
    const QScopedValueRollback updating(fUpdatingButtons, true);
    SInt32 position = 0;
    for (RadioButton* button : Buttons()) button->SetValue(++position == Value());
}

void RadioGroup::ChildValueChanged(ControlObject& child) {
    if (fUpdatingButtons) return;
    const SInt32 position = PositionOf(Buttons(), [&](const RadioButton* button) { return button == &child; });
    if (position == 0) return;
    // A button going off clears the group only if it was the current one: with value 2, the second
    // going off gives 0, the third going off changes nothing.
    if (child.Value() != 0) {
        SetValue(position);
    } else if (position == Value()) {
        SetValue(0);
    }
}

void RadioGroup::ChildrenChanged() {
    const auto buttons = Buttons();
    // Read before the range and value are set, because ShowValue overwrites the buttons. If
    // several are on, the first counts.
    const SInt32 selected = PositionOf(buttons, [](const RadioButton* button) { return button->Value() != 0; });
    SetRange(0, static_cast<SInt32>(buttons.size()));
    SetValue(selected);
}
