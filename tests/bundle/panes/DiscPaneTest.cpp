/*
 * Drives the disc printing pane through the real dialog: it types diameters, clicks arrows and the
 * hub's check box, prints, and reopens to see what came back. Values go from the fields to the
 * job's settings, from there to the ticket file when printing succeeds, and from the ticket into
 * the next dialog. A test that needs a clean start therefore removes the ticket, and one that
 * needs other limits or defaults opens a variant of the printer's model. The preview is checked by
 * its pixels, which are turned back into millimetres. Settings and tickets hold tenths of a
 * millimetre, so 118.0 on screen is 1180 there.
 */
#include <QApplication>
#include <QImage>
#include <QTest>

#include "job/AJobSettings.h"
#include "support/DialogFixture.h"
#include "support/ModelVariant.h"
#include "support/TestingBundle.h"

using testing::DoubleNear;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pointwise;

namespace {

constexpr char kOuter[] = "tedt:20001";
constexpr char kOuterArrows[] = "sted:20002";
constexpr char kInner[] = "tedt:20003";
constexpr char kInnerArrows[] = "sted:20004";
constexpr char kHub[] = "chbx:20005";
constexpr char kHubOuter[] = "tedt:20006";
constexpr char kHubOuterArrows[] = "sted:20007";
constexpr char kHubInner[] = "tedt:20008";
constexpr char kHubInnerArrows[] = "sted:20009";
constexpr char kRestore[] = "psbt:20010";
constexpr char kPreview[] = "dppr:20011";

// From the outside in. The disc printer's limits are 80 to 120, 17 to 120, and 17 to 50 for both of the hub.
using Diameters = std::array<std::string, 4>;
// In the order of Diameters, because Enter pairs the two by index.
constexpr std::array kFields{kOuter, kInner, kHubOuter, kHubInner};
// Written as the pane shows them, with one decimal, so that they compare equal to Fields().
const Diameters kDefaults{"118.0", "38.0", "36.0", "23.0"};

class DiscPane : public DialogFixture {
protected:
    // Opens the dialog on the model in fFiles, so a test that wants another one sets fFiles.model
    // first or calls Open with a path.
    void OpenPane() {
        Open();
        ChoosePane("Disc Printing");
    }

    void SetHub(bool isOn) {
        // A click toggles the box, so it is clicked only when its state differs from the one
        // wanted.
        if ((Shown(kHub).value != 0) != isOn) input::Click(Control(kHub));
    }
    // Leaves the hub on.
    void Enter(const Diameters& diameters) {
        // The hub's two fields are disabled while the box is clear, so the box is ticked before
        // anything is typed.
        SetHub(true);
        for (size_t i = 0; i < kFields.size(); ++i) input::Type(Control(kFields[i]), diameters[i]);
    }
    Diameters Fields() const {
        return {Shown(kOuter).text, Shown(kInner).text, Shown(kHubOuter).text, Shown(kHubInner).text};
    }

    // The disc pane's lines, without those of the other panes.
    std::vector<Line> DiscSummary() {
        std::vector<Line> lines = Summary();
        // Keeps the lines whose title ends in " mm" and the line of the hub switch.
        std::erase_if(lines,
                      [](const Line& line) { return !line.first.ends_with(" mm") && line.first != "Printing on Hub"; });
        return lines;
    }

    QImage GrabPreview() const { return GetControlWidget(Control(kPreview))->grab().toImage(); }

    // The diameters, in millimetres and from the outside in, at which the preview changes between grey and white.
    std::vector<double> Rings() const {
        // The pixels between the disc's edge and the edge of the image. What remains of half the
        // width stands for the full 120 mm: in an image 210 wide the disc's radius is 100 pixels,
        // and a change at 95 gives 120 * 95 / 100 = 114 mm.
        constexpr int kMargin = 5;
        constexpr int kBetweenGreyAndWhite = 217;
        const QImage image = GrabPreview();
        const int center = image.width() / 2;
        const int discRadius = center - kMargin;
        // Looks along the horizontal line from the centre to the right, which is enough for
        // concentric rings.
        const auto isWhite = [&](int radius) {
            return qGray(image.pixel(center + radius, center)) > kBetweenGreyAndWhite;
        };

        // The centre is the hole in the disc; were it white, the changes found below would start
        // from the wrong colour.
        EXPECT_FALSE(isWhite(0));
        std::vector<double> rings;
        // Goes from the edge inwards, which puts the result in the order of Diameters. It starts
        // one pixel inside the edge, so the outline of the disc itself is not taken for a ring.
        for (int radius = discRadius - 1; radius > 0; --radius) {
            if (isWhite(radius) != isWhite(radius - 1)) rings.push_back(120.0 * radius / discRadius);
        }
        return rings;
    }
    // One pixel of radius is about a millimetre of diameter.
    static auto AreAt(const std::vector<double>& diameters) { return Pointwise(DoubleNear(0.6), diameters); }
};

TEST_F(DiscPane, CarriesItsDiametersThroughTheTicketToTheNextDialog) {
    // The fields and the summary must keep the decimal point even where the locale writes a comma.
    const DecimalCommaLocale locale;
    OpenPane();
    EXPECT_EQ(Fields(), kDefaults);
    EXPECT_THAT(DiscSummary(), ElementsAre(Line{"Outer Diameter mm", "118.0"}, Line{"Inner Diameter mm", "38.0"},
                                           Line{"Printing on Hub", "Disabled"}));

    // The pane is chosen again in case reading the summary has moved the dialog to another one.
    ChoosePane("Disc Printing");
    Enter({"116.5", "41", "35.3", "22.6"});
    ASSERT_TRUE(Print());

    OpenPane();
    // "41" comes back as "41.0", since a field is filled from the stored tenths and not from what
    // was typed.
    EXPECT_EQ(Fields(), (Diameters{"116.5", "41.0", "35.3", "22.6"}));
    EXPECT_THAT(DiscSummary(), ElementsAre(Line{"Outer Diameter mm", "116.5"}, Line{"Inner Diameter mm", "41.0"},
                                           Line{"Printing on Hub", "Enabled"}, Line{"Hub Outer Diameter mm", "35.3"},
                                           Line{"Hub Inner Diameter mm", "22.6"}));
    Close();
    EXPECT_THAT(TakeFailures(), IsEmpty());
    EXPECT_THAT(fAlerts.Alerts(), IsEmpty());
}

TEST_F(DiscPane, RefusesTheFirstWrongDiameter) {
    OpenPane();
    // A good print first, so that there is a ticket for the refused ones to leave untouched.
    ASSERT_TRUE(Print());
    const std::string ticket = ReadFile(fFiles.ticket);
    OpenPane();

    const auto range = [](const std::string& limits) { return "Diameter must be between " + limits + " millimeters."; };
    struct Case {
        Diameters typed;
        std::string which;
        std::string text;
    };
    // The fields are tested from the outside in and the first wrong one is reported: in the second
    // case all four are wrong and the alert names Outer alone. Within a field the limits come
    // before the neighbor. A hub inner diameter of 50.1 is also greater than the 50 around it, yet
    // the alert gives the range. An inner diameter of 118.1 is within its limits, so there the
    // neighbor is what refuses it. An empty field counts as outside the limits.
    for (const auto& [typed, which, text] : std::vector<Case>{
             {{"120.1", "38", "36", "23"}, "Outer", range("80.0 and 120.0")},
             {{"79.9", "1", "1", "1"}, "Outer", range("80.0 and 120.0")},
             {{"-118", "38", "36", "23"}, "Outer", range("80.0 and 120.0")},
             // In sixteen and in thirty-two bits these would be 118.0 and 102.4.
             {{"6671.6", "38", "36", "23"}, "Outer", range("80.0 and 120.0")},
             {{"429496832", "38", "36", "23"}, "Outer", range("80.0 and 120.0")},
             {{"118", "16.9", "36", "23"}, "Inner", range("17.0 and 120.0")},
             {{"118", "118.1", "36", "23"},
              "Inner",
              "Inner Diameter must be less than or equal to the Outer Diameter."},
             {{"118", "60", "50.1", "23"}, "Hub Outer", range("17.0 and 50.0")},
             {{"118", "38", "38.1", "23"},
              "Hub Outer",
              "Hub Outer Diameter must be less than or equal to Inner Diameter."},
             {{"118", "38", "16.9", "16"}, "Hub Outer", range("17.0 and 50.0")},
             {{"118", "60", "50", "50.1"}, "Hub Inner", range("17.0 and 50.0")},
             {{"118", "38", "36", "16.9"}, "Hub Inner", range("17.0 and 50.0")},
             {{"118", "38", "36", ""}, "Hub Inner", range("17.0 and 50.0")},
             {{"118", "38", "36", "36.1"},
              "Hub Inner",
              "Hub Inner Diameter must be less than or equal to Hub Outer Diameter."},
         }) {
        SCOPED_TRACE(testing::PrintToString(typed));
        // The dialog is still open after a refusal, so the next case types over the last one in
        // the same fields.
        Enter(typed);
        ASSERT_FALSE(Print());
        EXPECT_THAT(fAlerts.TakeAlerts(), ElementsAre(input::Alert{which + " Diameter is incorrect.", text}));
        EXPECT_THAT(TakeFailures(), ElementsAre(Failure{"sync", -9531}));
        EXPECT_EQ(ReadFile(fFiles.ticket), ticket);
    }
}

// A printer may list its diameters. One between the limits that the list lacks is refused as one outside them is, with
// the listed ones in the alert, where the setter would drop it and print the old one.
TEST_F(DiscPane, RefusesADiameterThatThePrintersListLacks) {
    const std::string listed = "Diameter must be one of these, in millimeters: ";
    // Typed, or the up arrow once from the default for none.
    struct Case {
        const char* values;
        const char* typed;
        std::string refusal;  // Empty for one that is printed.
        std::string printed;
    };
    ModelVariant model("disc");
    // Three or more neighboring tenths are told as a span and two are listed singly: 800, 801, 802
    // become "80.0 to 80.2", while 900, 901 become "90.0, 90.1". The arrow steps by a tenth from
    // the default of 100.0 to 100.1, which is not in the list either.
    for (const auto& [values, typed, refusal, printed] : std::vector<Case>{
             {"[800, 1000, 1200]", "110.0", listed + "80.0, 100.0, 120.0.", ""},
             {"[800, 1000, 1200]", nullptr, listed + "80.0, 100.0, 120.0.", ""},
             {"[800, 1000, 1200]", "79.9", listed + "80.0, 100.0, 120.0.", ""},
             {"[800, 801, 802, 900, 901, 1000]", "85", listed + "80.0 to 80.2, 90.0, 90.1, 100.0.", ""},
             {"[800, 1000, 1200]", "120.0", "", "120.0"},
             {"[800, 1000, 1200]", "80", "", "80.0"},
         }) {
        SCOPED_TRACE(std::string(values) + " " + (typed ? typed : "up"));
        // Without this the dialog would start from the ticket of an earlier case, and the check
        // that a refused print writes none could not hold.
        std::filesystem::remove(fFiles.ticket);
        Open(model.Replace("outer-diameter", std::string("values = ") + values + "\ndefault = 1000").Path());
        ChoosePane("Disc Printing");
        if (typed) {
            input::Type(Control(kOuter), typed);
        } else {
            input::ClickArrow(Control(kOuterArrows), input::Arrow::kUp);
        }
        if (refusal.empty()) {
            // An accepted value must survive the way through the ticket, so it is read back from a
            // new dialog.
            ASSERT_TRUE(Print());
            OpenPane();
            EXPECT_EQ(Shown(kOuter).text, printed);
            continue;
        }
        EXPECT_FALSE(Print());
        EXPECT_THAT(fAlerts.TakeAlerts(), ElementsAre(input::Alert{"Outer Diameter is incorrect.", refusal}));
        EXPECT_THAT(TakeFailures(), ElementsAre(Failure{"sync", -9531}));
        EXPECT_FALSE(std::filesystem::exists(fFiles.ticket));
        ControlRef focus = nullptr;
        // After the alert the focus is on the refused field, ready for another try.
        GetKeyboardFocus(fDialog->PaneWindow(), &focus);
        EXPECT_EQ(focus, Control(kOuter));
    }
}

// Where a printer lists a diameter's values, every refusal of it names the list, one outside the limits too; where it
// takes every tenth between two limits, one outside them is told by the limits. Each field in turn, the others right.
TEST_F(DiscPane, NamesTheListOfEveryDiameterThatThePrinterLists) {
    struct Field {
        const char* id;
        const char* setting;
        const char* title;
        UInt16 least;
        UInt16 greatest;
    };
    const Field fields[] = {{kOuter, "outer-diameter", "Outer", 800, 1200},
                            {kInner, "inner-diameter", "Inner", 170, 1200},
                            {kHubOuter, "hub-outer-diameter", "Hub Outer", 170, 500},
                            {kHubInner, "hub-inner-diameter", "Hub Inner", 170, 500}};
    // Writes tenths as millimetres: 685 becomes "68.5".
    const auto mm = [](int tenths) { return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10); };
    for (const Field& field : fields) {
        const std::string range =
            "Diameter must be between " + mm(field.least) + " and " + mm(field.greatest) + " millimeters.";
        const std::string gap =
            "Diameter must be one of these, in millimeters: " + mm(field.least) + ", " + mm(field.greatest) + ".";
        const std::string one = "Diameter must be one of these, in millimeters: " + mm(field.greatest) + ".";
        // Three probes for each field. For the inner diameter, 170 to 1200, they are 130.0, 68.5
        // and 16.0.
        const std::string above = mm(field.greatest + 100);
        const std::string between = mm((field.least + field.greatest) / 2);
        const std::string below = mm(field.least - 10);
        struct Shape {
            std::string keys;
            std::vector<std::pair<std::string, std::string>> refusals;  // Typed, and the alert's text.
        };
        const std::string lists = "values = [" + std::to_string(field.least) + ", " + std::to_string(field.greatest);
        // Three ways to describe the same setting: two limits, a list of two values and a list of
        // one. The first has no probe in between, because a range accepts that value. For the
        // lists it is refused like the others, with the listed values in the alert.
        for (const auto& [keys, refusals] : std::vector<Shape>{
                 {"range = [" + std::to_string(field.least) + ", " + std::to_string(field.greatest) + "]",
                  {{above, range}, {below, range}}},
                 {lists + "]", {{above, gap}, {between, gap}, {below, gap}}},
                 {"values = [" + std::to_string(field.greatest) + "]", {{above, one}, {between, one}, {below, one}}},
             }) {
            ModelVariant model("disc");
            // The greatest value is in the range and in both lists, so it can serve as the default
            // for each shape.
            Open(model.Replace(field.setting, keys + "\ndefault = " + std::to_string(field.greatest)).Path());
            ChoosePane("Disc Printing");
            for (const auto& [typed, text] : refusals) {
                SCOPED_TRACE(std::string(field.setting) + " " + keys + ": " + typed);
                // Puts the four fields back, so that what the last probe left behind is not
                // refused in place of this one.
                Enter(kDefaults);
                input::Type(Control(field.id), typed);
                EXPECT_FALSE(Print());
                EXPECT_THAT(fAlerts.TakeAlerts(),
                            ElementsAre(input::Alert{std::string(field.title) + " Diameter is incorrect.", text}));
                EXPECT_THAT(TakeFailures(), ElementsAre(Failure{"sync", -9531}));
            }
        }
    }
}

// A printer's hub switch may take one value: a click leaves the box at it, with the hub's fields as it has them, and
// the summary and the next dialog agree.
TEST_F(DiscPane, TheHubBoxShowsTheValueThatThePrinterTakes) {
    // Values allowed, the state at the start, and the state after one click. With a single value
    // the click changes nothing; with both it ticks the box.
    for (const auto& [values, isOn, isOnNow] :
         {std::tuple{"[false]", false, false}, {"[true]", true, true}, {"[false, true]", false, true}}) {
        SCOPED_TRACE(values);
        // A ticket from the last model would bring its hub state into this one.
        std::filesystem::remove(fFiles.ticket);
        ModelVariant model("disc");
        fFiles.model = model.Replace("print-on-hub", std::string("values = ") + values).Path();
        OpenPane();
        EXPECT_EQ(Shown(kHub).value, isOn);
        input::Click(Control(kHub));
        EXPECT_EQ(Shown(kHub).value, isOnNow);
        EXPECT_EQ(Shown(kHubOuter).enabled, isOnNow);
        // The summary reads the setting and the box is what the user sees, so a click that moved
        // just one of them would show here.
        EXPECT_THAT(DiscSummary(), testing::Contains(Line{"Printing on Hub", isOnNow ? "Enabled" : "Disabled"}));
        ASSERT_TRUE(Print());
        OpenPane();
        EXPECT_EQ(Shown(kHub).value, isOnNow);
    }
}

// A saved diameter that is no whole number of tenths, or that holds more than the setting can, is passed over.
TEST_F(DiscPane, ReadsNoDiameterFromATicketNumberThatIsNoneOfItsValues) {
    OpenPane();
    // The ticket holds this as the whole number 1165, which the cases below replace.
    input::Type(Control(kOuter), "116.5");
    ASSERT_TRUE(Print());
    const std::string saved = ReadFile(fFiles.ticket);
    const std::string number = "<integer>1165</integer>";
    // Stops here if the number is not there, as the replacement below needs a valid position.
    ASSERT_NE(saved.find(number), std::string::npos);
    // A value passed over leaves the default of 118.0. The real 116.5 is not a whole number of
    // tenths and is not taken for millimetres, whereas the real 1165 is whole and gives 116.5. Two
    // numbers in an array are no single value, even if the first would do.
    for (const auto& [written, shown] : std::initializer_list<std::pair<std::string, std::string>>{
             {"<real>nan</real>", "118.0"},
             {"<real>inf</real>", "118.0"},
             {"<real>116.5</real>", "118.0"},
             // 1165 in sixteen bits.
             {"<integer>66701</integer>", "118.0"},
             {"<integer>-1</integer>", "118.0"},
             {"<array><integer>1165</integer><integer>1000</integer></array>", "118.0"},
             {"<real>1165</real>", "116.5"},
         }) {
        SCOPED_TRACE(written);
        // Each case starts from the ticket as it was saved, so the replacements do not build up.
        std::string ticket = saved;
        WriteFile(fFiles.ticket, ticket.replace(ticket.find(number), number.size(), written));
        OpenPane();
        EXPECT_EQ(Shown(kOuter).text, shown);
        // A bad number in the ticket does not keep the dialog from opening and is not reported.
        EXPECT_THAT(TakeFailures(), IsEmpty());
    }
}

TEST_F(DiscPane, AcceptsItsLimitsAndEqualNeighbors) {
    // The first set lies on the upper limits and the second on the lower ones. Neighbors that are
    // equal pass in both, as the rule is "less than or equal to".
    for (const Diameters& typed :
         {Diameters{"120.0", "120.0", "50.0", "50.0"}, Diameters{"80.0", "17.0", "17.0", "17.0"}}) {
        OpenPane();
        Enter(typed);
        ASSERT_TRUE(Print());
        OpenPane();
        EXPECT_EQ(Fields(), typed);
    }
}

TEST_F(DiscPane, NeitherTestsNorStoresWrongHubDiametersWhileTheHubIsOff) {
    OpenPane();
    // In sixteen bits the hub's outer diameter would be 30.0.
    Enter({"118", "20", "6583.6", "16.9"});
    // The hub has to be on for the typing above, and is turned off just before printing.
    SetHub(false);
    ASSERT_TRUE(Print());
    OpenPane();
    // The outer and inner diameters are stored and the hub's are back at their defaults. An inner
    // diameter of 20.0 is accepted although the hub's default of 36.0 is greater, because the hub
    // is not compared while it is off.
    EXPECT_EQ(Fields(), (Diameters{"118.0", "20.0", "36.0", "23.0"}));
}

TEST_F(DiscPane, EnablesTheHubsControlsWithItsCheckBox) {
    OpenPane();
    // Off, on and off again, so that both changes are seen as well as the state at the start.
    for (const bool isOn : {false, true, false}) {
        SetHub(isOn);
        for (const char* id : {kHubOuter, kHubOuterArrows, kHubInner, kHubInnerArrows, "stxt:20012", "stxt:20013",
                               "stxt:20014", "stxt:20015"}) {
            EXPECT_EQ(Shown(id).enabled, isOn) << id;
        }
        // The hub switch is the one setting away from its default here, so the button goes with
        // it.
        EXPECT_EQ(Shown(kRestore).enabled, isOn);
    }
}

TEST_F(DiscPane, StepsByATenthAndFocusesTheField) {
    ModelVariant model("disc");
    // With the hub on by default, its arrows can be clicked while nothing differs from the
    // defaults. Ticking the box by hand would enable Restore Defaults by itself, and the checks on
    // that button would tell nothing about the arrows.
    fFiles.model = model.Change("print-on-hub", "default = true").Path();
    OpenPane();
    struct Case {
        const char *arrows, *field, *stepped;
    };
    for (const auto& [arrows, field, stepped] :
         {Case{kOuterArrows, kOuter, "118.1"}, Case{kInnerArrows, kInner, "38.1"},
          Case{kHubOuterArrows, kHubOuter, "36.1"}, Case{kHubInnerArrows, kHubInner, "23.1"}}) {
        input::ClickArrow(Control(arrows), input::Arrow::kUp);
        EXPECT_EQ(Shown(field).text, stepped);
        ControlRef focus = nullptr;
        GetKeyboardFocus(fDialog->PaneWindow(), &focus);
        EXPECT_EQ(focus, Control(field));
        EXPECT_TRUE(Shown(kRestore).enabled);

        input::ClickArrow(Control(arrows), input::Arrow::kDown);
        // One step down leads back to the default, and the button is disabled again: it goes by
        // the values and not by whether something was touched.
        EXPECT_FALSE(Shown(kRestore).enabled) << field;
    }
}

TEST_F(DiscPane, RestoresItsDefaults) {
    OpenPane();
    Enter({"100", "50", "48", "45"});
    ASSERT_TRUE(Print());

    OpenPane();
    input::Click(Control(kRestore));
    EXPECT_EQ(Fields(), kDefaults);
    EXPECT_EQ(Shown(kHub).value, 0);
    EXPECT_FALSE(Shown(kHubOuter).enabled);
    EXPECT_FALSE(Shown(kRestore).enabled);

    // The ticket still holds the values of the first print, so the restored defaults have to
    // replace them there too.
    ASSERT_TRUE(Print());
    OpenPane();
    EXPECT_EQ(Fields(), kDefaults);
}

// From a state in which every control that it covers, and every setting behind them, is away from its default. The
// variant has other defaults, the hub's box ticked among them.
TEST_F(DiscPane, RestoresEveryControlAndItsSettingToTheDefault) {
    // Gives the test a way to the job settings of the open dialog, so that a setting can be
    // compared with what its control shows.
    const TestingBundle bundle(fScratch / "Testing.plugin");
    fFiles.bundle = bundle.Path();
    ModelVariant variant("disc");
    variant.Change("outer-diameter", "default = 1100").Change("inner-diameter", "default = 420");
    variant.Change("hub-outer-diameter", "default = 400").Change("hub-inner-diameter", "default = 180");
    variant.Change("print-on-hub", "default = true");

    // What the control shows and what its setting holds, at the default.
    struct Row {
        const char* control;
        SettingIndex setting;
        std::string shown, held;
    };
    struct Model {
        const char* name;
        std::filesystem::path path;
        std::vector<Row> defaults;
    };
    // In the two models the hub's default differs as well as the diameters, so the button has to
    // clear the box in one and tick it in the other. Held diameters are in tenths: 118.0 is shown
    // for 1180.
    for (const auto& [name, model, defaults] : {Model{"the disc printer",
                                                      SourcePath("printers/disc.toml"),
                                                      {{kOuter, Setting::kOuterDiameter, "118.0", "1180"},
                                                       {kInner, Setting::kInnerDiameter, "38.0", "380"},
                                                       {kHub, Setting::kPrintOnHub, "clear", "false"},
                                                       {kHubOuter, Setting::kHubOuterDiameter, "36.0", "360"},
                                                       {kHubInner, Setting::kHubInnerDiameter, "23.0", "230"}}},
                                                Model{"other defaults",
                                                      variant.Path(),
                                                      {{kOuter, Setting::kOuterDiameter, "110.0", "1100"},
                                                       {kInner, Setting::kInnerDiameter, "42.0", "420"},
                                                       {kHub, Setting::kPrintOnHub, "ticked", "true"},
                                                       {kHubOuter, Setting::kHubOuterDiameter, "40.0", "400"},
                                                       {kHubInner, Setting::kHubInnerDiameter, "18.0", "180"}}}}) {
        SCOPED_TRACE(name);
        Open(model);
        ChoosePane("Disc Printing");
        // Read before Enter, which ticks the box whatever its default is.
        const bool hubByDefault = Shown(kHub).value != 0;
        // Leaving the pane and coming back commits the fields, so that the job is away from the defaults too.
        Enter({"100.0", "50.0", "48.0", "45.0"});
        // The opposite of the default, so that the hub switch too has something to restore.
        SetHub(!hubByDefault);
        ChoosePane("Media Type/Quality");
        ChoosePane("Disc Printing");

        const auto shown = [&](const char* control) {
            const input::ControlState state = Shown(control);
            // Compared as strings: two char pointers would be compared by address.
            return control == std::string(kHub) ? (state.value != 0 ? "ticked" : "clear") : state.text;
        };
        const auto held = [&](SettingIndex setting) {
            const AVariant value = bundle.JobSettingsOf(fDialog->PaneWindow()).GetSettingValue(setting.CodeName());
            // The hub switch holds a bool and the diameters hold unsigned shorts, so each needs
            // its own cast.
            if (setting.index == Setting::kPrintOnHub.index)
                return std::string(variant_cast<bool>(value) ? "true" : "false");
            return std::to_string(variant_cast<unsigned short>(value));
        };
        for (const auto& [control, setting, shownDefault, heldDefault] : defaults) {
            // If a control or a setting were still at its default, the checks after the click
            // would pass without the button doing anything.
            ASSERT_NE(shown(control), shownDefault) << control << " starts at its default";
            ASSERT_NE(held(setting), heldDefault) << control << "'s setting starts at its default";
        }
        input::Click(Control(kRestore));
        for (const auto& [control, setting, shownDefault, heldDefault] : defaults) {
            EXPECT_EQ(shown(control), shownDefault) << control;
            EXPECT_EQ(held(setting), heldDefault) << control << "'s setting";
        }
        EXPECT_FALSE(Shown(kRestore).enabled);
    }
}

TEST_F(DiscPane, RestoreDefaultsFromTheKeyboardHandsTheFocusOnInsideThePane) {
    OpenPane();
    input::Type(Control(kOuter), "110");
    // The button disables itself by this press, so the focus cannot stay on it and has to go to
    // another control.
    input::Press(Control(kRestore), Qt::Key_Space);
    ASSERT_FALSE(Shown(kRestore).enabled);

    ControlRef focus = nullptr;
    GetKeyboardFocus(fDialog->PaneWindow(), &focus);
    EXPECT_EQ(focus, Control(kOuter));
    // The key goes to the widget that Qt holds to be focused, not to a control named by the test.
    // That the next field is reached shows that both notions of focus agree.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    GetKeyboardFocus(fDialog->PaneWindow(), &focus);
    EXPECT_EQ(focus, Control(kInner));
}

TEST_F(DiscPane, DrawsTheRingsWhereTheFieldsSay) {
    OpenPane();
    // The hub is off by default, so just the outer and inner diameters show as changes.
    EXPECT_THAT(Rings(), AreAt({118, 38}));
    Enter({"110", "100", "50", "45"});
    EXPECT_THAT(Rings(), AreAt({110, 100, 50, 45}));
    ASSERT_TRUE(Print());

    OpenPane();
    EXPECT_THAT(Rings(), AreAt({110, 100, 50, 45})) << "after a reload";
    input::Click(Control(kRestore));
    EXPECT_THAT(Rings(), AreAt({118, 38})) << "after Restore Defaults";
    // Turning the hub on adds its two default diameters inside the inner one.
    SetHub(true);
    EXPECT_THAT(Rings(), AreAt({118, 38, 36, 23}));

    // An inner diameter of 20 lies inside the hub, which is white from 36 to 23. The white of the
    // disc then runs on into the hub's, and the changes at 36 and 20 are not seen.
    input::Type(Control(kInner), "20");
    EXPECT_THAT(Rings(), AreAt({118, 23})) << "the ring stops at the hub, and joins it";
    SetHub(false);
    EXPECT_THAT(Rings(), AreAt({118, 20})) << "after unticking the hub";
}

TEST_F(DiscPane, DrawsDiametersThatAllShrinkPastTheirNeighborsAtOnce) {
    ModelVariant model("disc");
    for (const auto& [setting, tenths] : {std::pair{"outer-diameter", "600"},
                                          {"inner-diameter", "500"},
                                          {"hub-outer-diameter", "400"},
                                          {"hub-inner-diameter", "300"}}) {
        // One wide range for the four settings, so that both the typed diameters and the new
        // defaults are allowed for each.
        model.Change(setting, std::string("range = [170, 1200]\ndefault = ") + tenths);
    }
    fFiles.model = model.Change("print-on-hub", "default = true").Path();
    OpenPane();
    Enter({"115", "105", "95", "85"});
    EXPECT_THAT(Rings(), AreAt({115, 105, 95, 85}));
    // Each default is smaller than the diameter that was typed for the next ring inside it: 60
    // against 105, 50 against 95 and 40 against 85. A preview that held a new diameter against a
    // neighbor not yet updated would draw the wrong rings here.
    input::Click(Control(kRestore));
    EXPECT_THAT(Rings(), AreAt({60, 50, 40, 30}));
}

TEST_F(DiscPane, DrawsNoDiscWithoutAScale) {
    ModelVariant model("disc");
    // The greatest outer diameter is 0, so there is nothing to scale the drawing by.
    fFiles.model = model.Change("outer-diameter", "range = [0, 0]\ndefault = 0").Path();
    OpenPane();
    const QImage image = GrabPreview();
    // The pixel at 2, 2 lies inside the frame and off the disc, so an equal centre means that no
    // disc was drawn.
    EXPECT_EQ(image.pixel(image.rect().center()), image.pixel(2, 2));
    EXPECT_NE(image.pixel(0, 0), image.pixel(2, 2)) << "the frame is there";
}

TEST_F(DiscPane, IsNotOfferedForAPrinterThatLacksIt) {
    // Two ways to lack the pane: the printer switches it off, or one of the settings it needs is
    // missing.
    ModelVariant switchedOff("disc"), incomplete("disc");
    for (const auto& model : {switchedOff.Replace("disc-pane", "values = [false]").Path(),
                              incomplete.Remove("hub-inner-diameter").Path()}) {
        Open(model);
        // One failure is reported when the pane is set up, and the dialog goes on without it: its
        // controls cannot be found, and printing still works.
        EXPECT_THAT(TakeFailures(), ElementsAre(Failure{"initialise", -9530}));
        EXPECT_THROW(Control(kOuter), input::Error);
        EXPECT_TRUE(Print());
    }
}

}  // namespace
