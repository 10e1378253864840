/*
 * Picks the control class for a nib's widget by searching one table for its class and kind, then
 * calls that row's factory.
 */
#include "toolbox/controls/ControlKinds.h"

#include "toolbox/controls/Browser.h"
#include "toolbox/controls/Buttons.h"
#include "toolbox/controls/Containers.h"
#include "toolbox/controls/Displays.h"
#include "toolbox/controls/Popups.h"
#include "toolbox/controls/Steppers.h"
#include "toolbox/controls/TextField.h"

namespace {

// Gives each class a plain function of one signature, which the table can point to. It needs a
// public constructor that takes a NibWidget, even if the class ignores it.
template <class Kind>
std::shared_ptr<ControlObject> Create(const NibWidget& nib) {
    return std::make_shared<Kind>(nib);
}

struct ControlKind {
    const char* widgetClass;
    const char* kind;
    std::shared_ptr<ControlObject> (*create)(const NibWidget&);
};

// Class and kind together are the key, and the first match wins, so each pair should stand here
// once. A new control needs a row here.
constexpr ControlKind kControlKinds[] = {
    {"QWidget", "", Create<UserPane>},
    {"QWidget", "radioGroup", Create<RadioGroup>},
    {"QLabel", "", Create<StaticText>},
    {"QLabel", "icon", Create<Icon>},
    {"QLineEdit", "", Create<TextField>},
    {"QPushButton", "", Create<PushButton>},
    {"QCheckBox", "", Create<CheckBox>},
    {"QRadioButton", "", Create<RadioButton>},
    {"QToolButton", "", Create<BevelButton>},
    {"QComboBox", "", Create<PopupButton>},
    {"QSpinBox", "", Create<LittleArrows>},
    {"QSlider", "", Create<Slider>},
    {"QProgressBar", "", Create<ChasingArrows>},
    {"QGroupBox", "", Create<GroupBox>},
    {"QGroupBox", "popupGroupBox", Create<PopupGroupBox>},
    {"QTabWidget", "", Create<Tabs>},
    {"QTreeWidget", "", Create<Browser>},
    {"Line", "", Create<Separator>},
};

}  // namespace

std::shared_ptr<ControlObject> CreateControlOfKind(const NibWidget& nib) {
    const QString kind = nib.Text("kind");
    for (const ControlKind& row : kControlKinds) {
        if (nib.fClass == QLatin1String(row.widgetClass) && kind == QLatin1String(row.kind)) return row.create(nib);
    }
    // With an empty kind, trimming drops the space left after the class name.
    throw NibError(nib.fName + ": unknown kind of control: " + (nib.fClass + ' ' + kind).trimmed());
}
