/*
 * Shows texts, icons, busy bars and lines, and works out from the layout which label belongs to
 * which control. TieLabels compares the geometry of siblings, so they must be in place before it
 * runs; the ties it finds are kept as weak references in the label. Each later change of a label's
 * text goes through SetText, which renews Qt's buddy and the accessible names from those ties. An
 * icon's click takes a detour through a hit test event, whose answer decides whether there is a
 * hit.
 */
#include "toolbox/controls/Displays.h"

#include <QMouseEvent>

#include "toolbox/internal/QtConversions.h"
#include "toolbox/internal/Theme.h"

namespace {

// Reads Designer's "Qt::AlignRight|Qt::AlignVCenter".
Qt::Alignment ParseAlignment(const QString& flags) {
    // Takes the first choice whose name occurs in the text. "Qt::AlignRight|Qt::AlignVCenter"
    // gives right from the first list and, with no match in the second, the preset vertical
    // centre. AlignCenter needs no vertical entry for the same reason.
    const auto pick = [&](std::initializer_list<std::pair<const char*, Qt::Alignment>> choices, Qt::Alignment preset) {
        const auto found = std::ranges::find_if(choices, [&](const auto& each) { return flags.contains(each.first); });
        return found == choices.end() ? preset : found->second;
    };
    return pick({{"AlignRight", Qt::AlignRight}, {"AlignHCenter", Qt::AlignHCenter}, {"AlignCenter", Qt::AlignHCenter}},
                Qt::AlignLeft) |
           pick({{"AlignTop", Qt::AlignTop}, {"AlignBottom", Qt::AlignBottom}}, Qt::AlignVCenter);
}

// How far apart a label and its control, or two controls of one row, may be; a frame around them is on no row.
constexpr int kGapOnARow = 12;
// Layout rectangles of neighbours may overlap a little, so a gap down to -4 still counts.
constexpr int kOverlapOnARow = 4;
// Also the most by which the left edges of a label and the control below it may differ.
constexpr int kGapAbove = 8;

bool OnOneRow(const QRect& one, const QRect& other) {
    // One centre within the other's height is enough, so a low label matches a taller field beside
    // it.
    const auto holds = [](const QRect& area, int y) { return area.top() <= y && y <= area.bottom(); };
    return holds(one, other.center().y()) || holds(other, one.center().y());
}

// The label before `control` on its row, past the controls in between, or else the one right above it.
StaticText* LabelOf(const ControlObject& control, const ControlObject::Children& siblings) {
    const auto nearest = [&](const QRect& area, auto isBefore, auto distance) -> ControlObject* {
        ControlObject* found = nullptr;
        for (const auto& sibling : siblings) {
            const QRect other = sibling->Widget().geometry();
            if (sibling.get() == &control || !isBefore(other, area)) continue;
            // The smallest distance wins, and on a tie the earlier sibling stays.
            if (!found || distance(other, area) < distance(found->Widget().geometry(), area)) found = sibling.get();
        }
        return found;
    };
    // QRect::right() is the last column inside, hence the -1: a label at 10 that is 50 wide ends
    // at 59, and a control at 60 has a gap of 0.
    const auto gapOnRow = [](const QRect& before, const QRect& area) { return area.left() - before.right() - 1; };
    const auto isOnRowBefore = [&](const QRect& other, const QRect& area) {
        const int gap = gapOnRow(other, area);
        return OnOneRow(other, area) && -kOverlapOnARow <= gap && gap <= kGapOnARow;
    };
    const auto gapAbove = [](const QRect& above, const QRect& area) { return area.top() - above.bottom() - 1; };
    const auto isRightAbove = [&](const QRect& other, const QRect& area) {
        const int gap = gapAbove(other, area);
        return 0 <= gap && gap <= kGapAbove && std::abs(other.left() - area.left()) <= kGapAbove;
    };

    QRect area = control.Widget().geometry();
    // Steps leftwards from control to control until a label turns up: from a field past a popup to
    // the label before both. The count bounds the walk, because with the overlap allowed, a
    // control at most 4 wide counts as lying before itself and would be found forever.
    for (std::size_t step = 0; step < siblings.size(); ++step) {
        ControlObject* before = nearest(area, isOnRowBefore, gapOnRow);
        if (!before) break;
        if (auto* label = dynamic_cast<StaticText*>(before)) return label;
        area = before->Widget().geometry();
    }
    // Starts again from the control itself, not from where the walk ended. If the nearest one
    // above is no static text, there is no label.
    return dynamic_cast<StaticText*>(nearest(control.Widget().geometry(), isRightAbove, gapAbove));
}

// The label right before a static text on its row, with nothing between them, if it says what follows it.
StaticText* LabelOfValue(const ControlObject& value, const ControlObject::Children& siblings) {
    const QRect area = value.Widget().geometry();
    const ControlObject* found = nullptr;
    for (const auto& sibling : siblings) {
        const QRect other = sibling->Widget().geometry();
        const int gap = area.left() - other.right() - 1;
        // Unlike LabelOf, this doesn't walk on: whatever is nearest on the row must itself be the
        // label.
        if (sibling.get() == &value || !OnOneRow(other, area) || gap < -kOverlapOnARow || gap > kGapOnARow) continue;
        if (!found || gap < area.left() - found->Widget().geometry().right() - 1) found = sibling.get();
    }
    const auto* label = dynamic_cast<const StaticText*>(found);
    const auto* view = label ? qobject_cast<const QLabel*>(&label->Widget()) : nullptr;
    return view && view->text().trimmed().endsWith(':') ? const_cast<StaticText*>(label) : nullptr;
}

}  // namespace

void StaticText::TieLabels(const ControlObject& container) {
    const ControlObject::Children& children = container.SubControls();
    for (const auto& child : children) {
        // Static texts are sorted out first, so one is never named by another; it can just be tied
        // as a value.
        if (auto* value = dynamic_cast<StaticText*>(child.get())) {
            if (StaticText* label = LabelOfValue(*value, children)) label->Label(*value);
        } else if (StaticText* label = LabelOf(*child, children)) {
            label->Name(*child);
        }
    }
}

void StaticText::Label(StaticText& value) {
    fValue = Share(&value);
    // The text stays the same; setting it again works out the buddy with the new tie.
    SetText(GetView().text());
}

void StaticText::Name(ControlObject& control) {
    fNamed.push_back(Share(&control));
    control.SetLabel(Share(this));
    SetText(GetView().text());
}

void StaticText::SetText(const QString& text) {
    // Comes first, because the loops below use lock() without a test for null.
    std::erase_if(fNamed, [](const auto& named) { return named.expired() || !named.lock()->IsLive(); });
    // The first that takes the keyboard is the one that the label stands for. Qt would take an ampersand in the text
    // of a label that has one for a mnemonic, and hide it.
    QWidget* buddy = nullptr;
    for (const auto& named : fNamed) {
        QWidget& widget = named.lock()->FocusWidget();
        if (!buddy && (widget.focusPolicy() & Qt::TabFocus) && !text.contains('&')) buddy = &widget;
    }
    const auto value = fValue.lock();
    // The value is second choice, for a label with no named control that can be its buddy.
    if (!buddy && value && value->IsLive()) buddy = &value->Widget();
    // An old buddy goes before the new text arrives, or Qt would read an ampersand in that text as
    // a mnemonic.
    if (!buddy) GetView().setBuddy(nullptr);
    GetView().setText(text);
    if (buddy) GetView().setBuddy(buddy);
    // Last, so that the controls' names are renewed when the label already shows its new text.
    for (const auto& named : fNamed) named.lock()->UpdateAccessibleName();
}

StaticText::StaticText(const NibWidget& nib) {
    GetView().setTextFormat(Qt::PlainText);
    GetView().setText(nib.Text("text"));
    GetView().setAlignment(ParseAlignment(nib.Text("alignment")));
    GetView().setWordWrap(nib.Flag("wordWrap"));
}

OSStatus StaticText::AccessData(const DataAccess& access) {
    if (access.tag != kControlStaticTextCFStringTag) return ControlObject::AccessData(access);
    // Goes through SetText, not straight to the view, so that the buddy and the names follow the
    // text.
    return access.ServeText(GetView().text(), [&](const QString& text) { SetText(text); });
}

void StaticText::ShowAlignment(Qt::Alignment horizontal) {
    // Replaces the horizontal part alone: right on top of left and vertically centred gives right
    // and vertically centred.
    GetView().setAlignment(horizontal | (GetView().alignment() & Qt::AlignVertical_Mask));
}

Icon::Icon(const NibWidget&) { GetView().setAlignment(Qt::AlignCenter); }

OSStatus Icon::AccessData(const DataAccess& access) {
    if (access.tag != kControlContentTag) return ControlObject::AccessData(access);
    return access.ServeIcon([&](const QIcon& icon) {
        // Each dimension is the smaller of the large icon's and the label's. The pixel ratio keeps
        // the icon sharp on dense screens.
        GetView().setPixmap(icon.pixmap(kLargeIconSize.boundedTo(GetView().size()), GetView().devicePixelRatio()));
    });
}

OSStatus Icon::HandleEvent(EventObject& event) {
    Point mouse{};
    if (event.Is(kEventClassControl, kEventControlHitTest) &&
        GetEventParameter(&event, kEventParamMouseLocation, typeQDPoint, mouse) == noErr &&
        Bounds().contains(mouse.h, mouse.v)) {
        // Answers before the base class gets the event. The point must be in the same coordinates
        // as Bounds(); outside them, no part is set here.
        SetEventParameter(&event, kEventParamControlPart, typeControlPartCode, kControlIconPart);
    }
    return ControlObject::HandleEvent(event);
}

bool Icon::FilterInput(QEvent& event) {
    // The widget that accepts the press is the one that gets the release.
    if (event.type() == QEvent::MouseButtonPress) return true;
    if (event.type() != QEvent::MouseButtonRelease) return false;
    const auto& mouse = static_cast<QMouseEvent&>(event);
    if (mouse.button() != Qt::LeftButton) return false;

    EventObject test = MakeEvent(kEventControlHitTest);
    // The mouse position is relative to the icon and the test wants the parent's coordinates: (3,
    // 4) in an icon at (20, 10) becomes (23, 14).
    SetEventParameter(&test, kEventParamMouseLocation, typeQDPoint, ToPoint(GetView().mapToParent(mouse.pos())));
    Send(test);
    // Stays so if nobody answers the test, as for a release after the mouse was dragged off the
    // icon, and then there is no hit.
    ControlPartCode part = kControlNoPart;
    GetEventParameter(&test, kEventParamControlPart, typeControlPartCode, part);
    if (part != kControlNoPart) Hit(part);
    return true;
}

ChasingArrows::ChasingArrows(const NibWidget&) {
    GetView().setTextVisible(false);
    SetAnimating(true);
}

OSStatus ChasingArrows::AccessData(const DataAccess& access) {
    if (access.tag != kControlChasingArrowsAnimatingTag) return ControlObject::AccessData(access);
    // The bar's range is the state itself, with no flag beside it: a maximum of 0 means animating.
    return access.Serve<Boolean>([&] { return GetView().maximum() == 0; },
                                 [&](Boolean animating) { SetAnimating(animating); });
}

// A bar without a range is busy; one with a range and no value is empty.
void ChasingArrows::SetAnimating(bool animating) {
    GetView().setRange(0, animating ? 0 : 1);
    // Puts the value below the minimum, which leaves a bar with the range 0 to 1 empty.
    GetView().reset();
}

Separator::Separator(const NibWidget&) { GetView().setFrameShadow(QFrame::Sunken); }

void Separator::Resized() {
    // The direction follows from the size: 2 wide and 100 high is a vertical line, and a square
    // falls to horizontal.
    GetView().setFrameShape(GetView().height() > GetView().width() ? QFrame::VLine : QFrame::HLine);
}
