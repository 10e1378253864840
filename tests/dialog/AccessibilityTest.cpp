#include <QAccessible>
#include <QToolButton>

#include "support/AccessibilityProbe.h"
#include "support/DialogFixture.h"

namespace {

using Role = QAccessible::Role;

class Accessibility : public DialogFixture {
protected:
    static QAccessibleInterface* Interface(QWidget* widget) {
        return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    }
    QAccessibleInterface* Of(const std::string& id) const { return Interface(GetControlFocusWidget(Control(id))); }
    QAccessibleInterface* Arrow(const std::string& id, const char* which) const {
        return Interface(GetControlWidget(Control(id))->findChild<QToolButton*>(which));
    }

    // The widgets of the open pane that Tab can reach.
    std::vector<QWidget*> Focusable() const {
        ControlRef root = nullptr;
        GetRootControl(fDialog->PaneWindow(), &root);
        std::vector<QWidget*> widgets;
        for (QWidget* widget : GetControlWidget(root)->findChildren<QWidget*>()) {
            if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible()) widgets.push_back(widget);
        }
        return widgets;
    }
};

// What a screen reader says first: the label that the control is tied to, without its colon.
QString LabelOf(QAccessibleInterface* interface) {
    const auto labels = interface->relations(QAccessible::Label);
    if (labels.isEmpty()) return {};
    QString label = labels.front().first->text(QAccessible::Name);
    if (label.endsWith(':')) label.chop(1);
    return label;
}

TEST_F(Accessibility, EveryControlOfThePanesHasTheNameOfItsTitleOrLabel) {
    ForceOptionKey(true);
    Open(SourcePath("printers/full.toml"));
    // An arrow is that button of the little arrows.
    struct Case {
        const char* id;
        Role role;
        const char* name;
        const char* arrow = nullptr;
    };
    const std::vector<std::pair<std::string, std::vector<Case>>> panes{
        {"Media Type/Quality",
         {{"pbtn:402", Role::ComboBox, "Media Type"},
          {"pbtn:404", Role::ComboBox, "Quality"},
          {"pbtn:406", Role::ComboBox, "Color"},
          {"pbtn:408", Role::ComboBox, "Optimize for"},
          {"pbtn:413", Role::ComboBox, "Source"},
          {"pbtn:410", Role::ComboBox, "Installed Cartridges"},
          {"chbx:417", Role::CheckBox, "Mirror Image"},
          {"epiq:400", Role::Graphic, "Quality Sample"}}},
        {"Disc Printing",
         {{"tedt:20001", Role::EditableText, "Outer Diameter"},
          {"tedt:20003", Role::EditableText, "Inner Diameter"},
          {"tedt:20006", Role::EditableText, "Hub Outer Diameter"},
          {"tedt:20008", Role::EditableText, "Hub Inner Diameter"},
          {"sted:20002", Role::Button, "Increase Outer Diameter", "up"},
          {"sted:20009", Role::Button, "Decrease Hub Inner Diameter", "down"},
          {"chbx:20005", Role::CheckBox, "Print on the Hub"},
          {"psbt:20010", Role::Button, "Restore Defaults"},
          {"dppr:20011", Role::Graphic, "Disc Preview"}}},
        {"Printer Driver Information",
         {{"chbx:107", Role::CheckBox, "Create PCL Dump Folder"}, {"tpct:100", Role::Graphic, "Logo"}}},
    };
    for (const auto& [pane, cases] : panes) {
        ChoosePane(pane);
        const std::vector<QWidget*> focusable = Focusable();
        EXPECT_GE(focusable.size(), 3u) << pane;
        for (QWidget* widget : focusable) {
            EXPECT_NE(Interface(widget)->text(QAccessible::Name), "")
                << pane << ": " << widget->metaObject()->className();
        }
        for (const auto& [id, role, name, arrow] : cases) {
            QAccessibleInterface* interface = arrow ? Arrow(id, arrow) : Of(id);
            ASSERT_NE(interface, nullptr) << name;
            EXPECT_EQ(interface->role(), role) << name;
            // A popup is heard as Qt's own combo boxes are: by its label, then its item.
            EXPECT_EQ(role == Role::ComboBox ? LabelOf(interface) : interface->text(QAccessible::Name), name);
            if (role == Role::Graphic) {
                ASSERT_NE(interface->imageInterface(), nullptr) << name;
                EXPECT_EQ(interface->imageInterface()->imageDescription(), name);
            }
        }
    }
}

TEST_F(Accessibility, EveryPopupOfTheMainPaneIsHeardWithItsItemAndAnnouncesAChange) {
    Open(SourcePath("printers/full.toml"));
    ChoosePane("Media Type/Quality");
    AccessibilityProbe probe;
    for (const char* id : {"pbtn:402", "pbtn:404", "pbtn:406", "pbtn:408", "pbtn:413"}) {
        QAccessibleInterface* popup = Of(id);
        const QString shown = QString::fromStdString(Shown(id).text);
        EXPECT_NE(shown, "") << id;
        EXPECT_EQ(popup->text(QAccessible::Name), shown) << id;
        EXPECT_EQ(popup->text(QAccessible::Value), shown) << id;

        // The first item that is not shown and can be chosen.
        const auto items = input::ListItems(Control(id));
        const auto other = std::ranges::find_if(items, [&](const input::MenuItem& item) {
            return item.enabled && !item.separator && item.path != shown.toStdString() &&
                   std::ranges::none_of(items,
                                        [&](const auto& inner) { return inner.path.starts_with(item.path + " > "); });
        });
        ASSERT_NE(other, items.end()) << id;
        probe.Take(QAccessible::ValueChanged);
        input::Choose(Control(id), other->path);
        const QString now = QString::fromStdString(Shown(id).text);
        EXPECT_NE(now, shown) << id;
        EXPECT_EQ(popup->text(QAccessible::Name), now) << id;
        const auto announced = probe.Take(QAccessible::ValueChanged);
        ASSERT_FALSE(announced.empty()) << id;
        EXPECT_EQ(announced.back(), (AccessibilityProbe::Event{QAccessible::ValueChanged, Role::ComboBox, now, now}))
            << id;
    }
}

}  // namespace
