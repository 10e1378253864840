#include <QAccessible>
#include <QToolButton>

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
          {"epiq:400", Role::Client, "Quality Sample"}}},
        {"Disc Printing",
         {{"tedt:20001", Role::EditableText, "Outer Diameter"},
          {"tedt:20003", Role::EditableText, "Inner Diameter"},
          {"tedt:20006", Role::EditableText, "Hub Outer Diameter"},
          {"tedt:20008", Role::EditableText, "Hub Inner Diameter"},
          {"sted:20002", Role::Button, "Increase Outer Diameter", "up"},
          {"sted:20009", Role::Button, "Decrease Hub Inner Diameter", "down"},
          {"chbx:20005", Role::CheckBox, "Print on the Hub"},
          {"psbt:20010", Role::Button, "Restore Defaults"},
          {"dppr:20011", Role::Client, "Disc Preview"}}},
        {"Printer Driver Information",
         {{"chbx:107", Role::CheckBox, "Create PCL Dump Folder"}, {"tpct:100", Role::Client, "Logo"}}},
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
            EXPECT_EQ(interface->text(QAccessible::Name), name);
        }
    }

    ChoosePane("Media Type/Quality");
    const QString shown = QString::fromStdString(Shown("pbtn:402").text);
    EXPECT_NE(shown, "");
    EXPECT_EQ(Of("pbtn:402")->text(QAccessible::Value), shown);
}

}  // namespace
