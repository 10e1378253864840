// Printer models that lack settings: the dialog opens without the panes that cannot work, and says so in the window, or
// refuses a model that no pane could work with. The settings are those that docs/printer-models.md lists.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include "DialogError.h"
#include "support/AccessibilityProbe.h"
#include "support/DialogFixture.h"
#include "support/ModelVariant.h"
#include "toolbox/QtHost.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

using IncompleteModel = DialogFixture;

constexpr const char* kMediaPane = "Media Type/Quality";
constexpr const char* kDiscPane = "Disc Printing";

std::vector<std::string> PaneTitles(const PrintDialog& dialog) {
    std::vector<std::string> titles;
    for (int row = 0; row < dialog.PaneChooser().count(); ++row) {
        titles.push_back(dialog.PaneChooser().itemText(row).toStdString());
    }
    return titles;
}

std::string Lacking(const std::string& pane, const std::string& settings) {
    return "The " + pane + " pane is not shown: the printer's model lacks " + settings + ".";
}

// The window's last line under the reasons.
std::string WhatToDo(const std::filesystem::path& model) {
    return "The printer's model is " + model.string() + ".\nAdd what it lacks, or choose another with --model.";
}

TEST_F(IncompleteModel, OpensWithoutThePaneThatLacksASettingAndNamesBothInTheWindow) {
    struct Case {
        const char* model;
        const char* setting;
        const char* pane;
    };
    for (const auto [shipped, setting, pane] : {
             Case{"disc", "optimization", kMediaPane},
             {"disc", "media-categories", kMediaPane},
             {"disc", "paper-source", kMediaPane},
             {"disc", "print-quality", kMediaPane},
             {"disc", "installed-pens", kMediaPane},
             // Read only where the pens can be chosen, which on the disc printer they cannot.
             {"full", "pens-submenu", kMediaPane},
             {"disc", "disable-auto-cutter", kMediaPane},
             {"disc", "remove-blank-areas", kMediaPane},
             {"disc", "auto-media-width-sensor", kMediaPane},
             // Unavailable in the disc printer, whose summary then needs the other two resolutions no more.
             {"disc", "black-render-resolution", kMediaPane},
             {"full", "color-input-resolution", kMediaPane},
             {"full", "color-output", kMediaPane},
             {"disc", "outer-diameter", kDiscPane},
             {"disc", "inner-diameter", kDiscPane},
             {"disc", "hub-outer-diameter", kDiscPane},
             {"disc", "hub-inner-diameter", kDiscPane},
             {"full", "print-on-hub", kDiscPane},
         }) {
        ModelVariant model(shipped);
        Open(model.Remove(setting).Path());

        EXPECT_THAT(PaneTitles(*fDialog), Not(Contains(pane))) << setting;
        EXPECT_EQ(PaneTitles(*fDialog).size(), 3U) << setting;
        EXPECT_TRUE(fDialog->MissingPanesText().isVisible()) << setting;
        EXPECT_EQ(fDialog->MissingPanesText().text().toStdString(),
                  Lacking(pane, '"' + std::string(setting) + '"') + "\n" + WhatToDo(model.Path()));
        EXPECT_THAT(TakeFailures(), ElementsAre(Failure{"initialise", kPMInvalidPDEContext})) << setting;
        // What remains summarises and prints.
        EXPECT_THAT(Summary(), Not(testing::IsEmpty())) << setting;
        EXPECT_TRUE(Print()) << setting;
        EXPECT_THAT(TakeFailures(), testing::IsEmpty()) << setting;
    }
}

TEST_F(IncompleteModel, SaysNothingWhenEveryPaneHasWhatItNeeds) {
    ModelVariant disc("disc"), withoutMirror, withoutSwitch("disc"), withoutPensSwitch("disc");
    struct Case {
        std::filesystem::path model;
        size_t panes;
    };
    for (const auto& [model, panes] : {Case{disc.Path(), 3},
                                       {withoutMirror.Remove("mirror-image").Path(), 3},
                                       // A pane whose switch is left out is one that the printer does not offer.
                                       {withoutSwitch.Remove("disc-pane").Path(), 2},
                                       // The disc printer's pens cannot be chosen, so nothing asks for their submenu.
                                       {withoutPensSwitch.Remove("pens-submenu").Path(), 3}}) {
        SCOPED_TRACE(model);
        Open(model);
        EXPECT_EQ(PaneTitles(*fDialog).size(), panes + 1);
        EXPECT_FALSE(fDialog->MissingPanesText().isVisible());
        EXPECT_EQ(fDialog->MissingPanesText().text(), "");
        EXPECT_THAT(Summary(), Not(testing::IsEmpty()));
        EXPECT_TRUE(Print());
    }
}

TEST_F(IncompleteModel, NamesEachMissingSettingOnceThroughAPageSetup) {
    ModelVariant model;
    model.Remove("optimization").Remove("print-quality").Remove("outer-diameter");
    testing::internal::CaptureStderr();
    Open(model.Path());
    ASSERT_TRUE(ChoosePaper("A4"));
    const std::string told = testing::internal::GetCapturedStderr();

    const std::string media = Lacking(kMediaPane, R"("print-quality" and "optimization")");
    const std::string disc = Lacking(kDiscPane, R"("outer-diameter")");
    EXPECT_EQ(fDialog->MissingPanesText().text().toStdString(), media + "\n" + disc + "\n" + WhatToDo(model.Path()));
    EXPECT_EQ(told, "print-dialog: " + media + "\nprint-dialog: " + disc + "\n");
    EXPECT_EQ(PaneTitles(*fDialog), (std::vector<std::string>{"Printer Driver Information", "Summary"}));
}

// A person who moves by Tab, or listens as the window opens, hears why the pane is missing, in which file, and what to
// do; as a message box is, it is announced when it appears, once each time the dialog opens.
TEST_F(IncompleteModel, TellsAScreenReaderWhyAPaneIsMissingAsTheWindowOpensAndWhenTabReachesIt) {
    ModelVariant model("disc");
    const std::filesystem::path file = model.Remove("outer-diameter").Path();
    const QString told = QString::fromStdString(Lacking(kDiscPane, R"("outer-diameter")") + "\n" + WhatToDo(file));
    using Heard = std::vector<AccessibilityProbe::Event>;
    const Heard alert{{QAccessible::Alert, QAccessible::StaticText, told, {}}};
    const Heard focus{{QAccessible::Focus, QAccessible::StaticText, told, {}}};
    AccessibilityProbe probe;
    for (int opened = 0; opened < 2; ++opened) {
        Open(file);
        EXPECT_EQ(probe.Take(QAccessible::Alert), alert) << opened;

        fDialog->PaneChooser().setFocus();
        probe.Take(QAccessible::Focus);
        QTest::keyClick(&fDialog->PaneChooser(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), &fDialog->MissingPanesText());
        EXPECT_EQ(probe.Take(QAccessible::Focus), focus);
        // And on into the pane.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), GetControlFocusWidget(Control("pbtn:402")));
    }
}

TEST_F(IncompleteModel, RefusesAModelWithoutTheSettingsThatEveryPaneNeeds) {
    for (const char* setting : {"dialog-open", "media-size", "paper-size", "borderless-paper-size", "page-orientation",
                                "paper-size-mismatch", "media-type", "color-mode", "color-profile"}) {
        ModelVariant model("disc");
        const std::filesystem::path file = model.Remove(setting).Path();
        EXPECT_THAT([&] { Open(file); },
                    testing::ThrowsMessage<DialogError>(file.string() + ": The model lacks \"" + setting +
                                                        "\", which the print session needs."));
        EXPECT_FALSE(std::filesystem::exists(fFiles.ticket));
    }
}

}  // namespace
