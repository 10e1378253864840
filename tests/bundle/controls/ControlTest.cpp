// The wrapper base, and the simple controls, buttons and icons.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QtTest/QTest>
#include <typeindex>

#include "controls/AControlGroupAction.h"
#include "controls/AIconControl.h"
#include "controls/APushButtonControl.h"
#include "controls/ASliderControl.h"
#include "controls/AStaticTextControl.h"
#include "controls/AStepEditControl.h"
#include "controls/ATabControl.h"
#include "controls/SimpleControls.h"
#include "support/PaneFixture.h"
#include "toolbox/Appearance.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr EventTypeSpec kHit{kEventClassControl, kEventControlHit};
// The order is x, y, width, height. As a toolbox Rect, which goes top, left, bottom, right, it
// becomes {10, 20, 34, 220}, and the expected bounds further down start from that.
constexpr NibWidget::Geometry kRow{20, 10, 200, 24};

// Runs whatever a test gives it, from each of the toolbox's callbacks.
class AProbeControl : public AControl {
public:
    OSStatus HandleEvent(EventHandlerCallRef, EventRef, void*) override { return fWork(); }
    OSStatus HandleAsMember(EventHandlerCallRef, EventRef) { return fWork(); }
    void OnAction(ControlPartCode) override { fWork(); }
    SInt32 GetValue() const override { return fWork(); }
    // Paints its red patch, 10 wide and 5 high, before it calls fWork. A drawing that throws has
    // therefore already left pixels behind, and a test can see whether the system's own drawing
    // covers them.
    OSStatus Draw(CGContextRef context, bool) override {
        CGContextSetRGBFillColor(context, 1, 0, 0, 1);
        const Rect bounds = GetBounds();
        CGContextFillRect(context, CGRectMake(bounds.left, bounds.top, 10, 5));
        return fWork();
    }
    using AControl::InstallDrawHandler;

    std::function<OSStatus()> fWork = [] { return noErr; };
};

// Ties the signature prob to the probe class. As a namespace-scope object it is constructed before
// the tests run, so a control with an ID such as prob:1 gets an AProbeControl as its wrapper.
ACRControl::AClassFactory<AProbeControl> gProbeFactory("prob");

// Sends a bare hit event straight to the control's event target and returns the resulting status.
// OwnedEvent takes over the new event and, as a temporary, lasts until the send has returned.
OSStatus SendHitTo(ControlRef control) {
    EventRef event = nullptr;
    CreateEvent(nullptr, kHit.eventClass, kHit.eventKind, 0, kEventAttributeNone, &event);
    return SendEventToEventTarget(OwnedEvent(event).get(), GetControlEventTarget(control));
}

class Controls : public PaneFixture {
protected:
    template <class Widget>
    Widget& WidgetOf(const std::string& id) {
        return dynamic_cast<Widget&>(*GetControlWidget(Ref(id)));
    }

    void AddIcon(const std::string& name, QColor color) {
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(color);
        fBundle.AddResource(name, "");
        ASSERT_TRUE(image.save(fBundle.ResourcePath(name).c_str(), "icns"));
    }
};

TEST_F(Controls, AreWrappedByTheirSignaturesAndGoWithTheirPane) {
    // The signature tells the wrappers apart where the widget class cannot: sted and larr are both
    // spin boxes, stxt and icns both labels. The signature dumm gets the plain base class.
    const std::pair<NibWidget, std::type_index> kinds[] = {
        {{"QCheckBox", "chbx:1", {10, 10, 200, 20}, {{"text", "Check box"}}}, typeid(ACheckBoxControl)},
        {{"QLabel", "stxt:2", {10, 40, 200, 24}, {{"text", "Static text"}}}, typeid(AStaticTextControl)},
        {{"QPushButton", "psbt:3", {10, 70, 120, 24}, {{"text", "Button"}}}, typeid(APushButtonControl)},
        {{"QLineEdit", "tedt:4", {10, 100, 80, 24}, {{"text", "12.5"}}}, typeid(ATextEditControl)},
        {{"QSpinBox", "sted:5", {92, 100, 18, 24}}, typeid(AStepEditControl)},
        {{"QSpinBox", "larr:6", {130, 100, 18, 24}}, typeid(ALittleArrowsControl)},
        {{"QSlider", "sldr:7", {10, 130, 200, 24}, {{"tickMarks", 5}}}, typeid(ASliderControl)},
        {{"QProgressBar", "carr:8", {10, 170, 60, 16}}, typeid(AChasingArrowsControl)},
        {{"QLabel", "icns:9", {100, 160, 32, 32}, {{"kind", "icon"}}}, typeid(AIconControl)},
        {{"Line", "dumm:10", {10, 200, 200, 4}}, typeid(AControl)},
        {{"QGroupBox", "frmc:11", {10, 210, 200, 60}, {{"title", "Frame"}}}, typeid(AFrameControl)},
        {{"QWidget", "usrp:12", {10, 280, 200, 60}}, typeid(AUserPaneControl)},
        {{"QTabWidget", "tabc:13", {240, 10, 220, 120}}, typeid(ATabControl)},
    };
    std::vector<NibWidget> widgets;
    for (const auto& [widget, wrapperClass] : kinds) widgets.push_back(widget);
    const auto widgetsBefore = fArea.findChildren<QWidget*>();
    AContainerControl& pane = LoadPane(widgets);

    for (const auto& [widget, wrapperClass] : kinds) {
        AControl& wrapper = Find(widget.controlID);
        EXPECT_EQ(std::type_index(typeid(wrapper)), wrapperClass) << widget.controlID;
        EXPECT_EQ(wrapper.GetControlContainer(), &pane);
        EXPECT_EQ(wrapper.GetWindow(), fWindow.get());
        EXPECT_EQ(wrapper.GetRefCount(), 1);
    }
    HostPane().RemoveChild(&pane);
    EXPECT_EQ(fArea.findChildren<QWidget*>(), widgetsBefore);
}

TEST_F(Controls, ThatCannotBeWrappedSayWhy) {
    LoadPane({{"QLabel", "what:1", kRow}});
    ControlRef withoutID = nullptr;
    GetRootControl(fWindow.get(), &withoutID);
    const auto wrap = [](ControlRef control) { return [=] { ACRControl::Create(control, nullptr, nullptr); }; };
    const std::string emptyKey = "Empty key passed to 'AHashKey::AHashKey()'";

    EXPECT_THAT(wrap(nullptr), Raises<AQVBadParameterException>("Invalid ControlRef  passed to ACRControl::Create"));
    EXPECT_THAT(wrap(withoutID), Raises<AQVBadParameterException>(emptyKey));
    EXPECT_THAT(wrap(Ref("what:1")), Raises<AQVNotFoundException>("ACRControl::Create - not registered: what"));
    EXPECT_THAT([] { ACRControl::Create("what"); },
                Raises<AQVNotFoundException>("ACRControl::Create - not registered: what"));
    EXPECT_THAT([] { ACRControl::Create(""); }, Raises<AQVException>(emptyKey));
}

TEST_F(Controls, OutliveAWrapperThatHasLetGoOfThem) {
    LoadPane({{"QLabel", "what:1", kRow}, {"QLabel", "what:2", kRow}});
    {
        const auto wrapper = ACRControl::Create("dumm");
        auto& control = ControlCast<AControl>(wrapper.Get());
        EXPECT_EQ(control.InstallHelpCallback(), AControl::kNotAttachedErr);
        EXPECT_THROW(control.SetVisible(true, true), AQVException);
        control.Attach(Ref("what:1"));
        // Attaches a second time without detaching first. The wrapper has to let go of the earlier
        // control by itself, which the null reference of what:1 confirms below.
        control.Attach(Ref("what:2"));
        EXPECT_EQ(AControl::FromControlRef(Ref("what:2")), &control);
        control.Detach();
    }
    // The wrapper's scope has closed by now, so a reference still set on either control would
    // dangle.
    EXPECT_EQ(GetControlReference(Ref("what:1")), nullptr);
    EXPECT_EQ(GetControlReference(Ref("what:2")), nullptr);
}

TEST_F(Controls, MayGoWithTheirWindowBeforeTheirWrappers) {
    LoadPane({{"QLineEdit", "tedt:1", kRow}, {"QSpinBox", "sted:2", kRow}});
    auto& field = Find<ATextEditControl>("tedt:1");
    Find<AStepEditControl>("sted:2").AttachTextEdit(&field);
    field.SetFocus();
    // Destroys the window and its controls while the pane still holds the wrappers. A call on such
    // a wrapper must raise an error and not touch the dead control.
    fWindow.reset();
    EXPECT_THAT([&] { field.GetText(); }, Raises<AQVException>("Error in GetControlData!"));
    fHostPane = {};
}

TEST_F(Controls, ShowLocalisedTitlesAndTheHelpThatFitsTheirValue) {
    fBundle.AddStrings(R"("Mirror" = "Spiegeln"; "Size:" = "Größe:"; "Colour" = "Farbe"; "On" = "An"; "Off" = "Aus";)");
    LoadPane({{"QCheckBox", "chbx:1", kRow, {{"text", "Mirror"}}},
              {"QLabel", "stxt:2", {20, 40, 200, 24}, {{"text", "Size:"}}},
              {"QWidget", "usrp:3", {20, 70, 200, 24}, {{"toolTip", "Colour"}}}});
    EXPECT_EQ(input::Describe(Ref("chbx:1")).text, "Spiegeln");
    EXPECT_EQ(input::Describe(Ref("stxt:2")).text, "Größe:");
    EXPECT_EQ(Find("usrp:3").GetTitle(), "Farbe");
    EXPECT_EQ(input::HelpTag(Ref("usrp:3")), "");

    AControl& box = Find("chbx:1");
    ASSERT_EQ(box.InstallHelpCallback(), noErr);
    // The callback alone gives no tag, as there is no help content yet. Once both texts are set,
    // the value picks one, the first when the box is on and the second when it is off, and they
    // are localised like the titles.
    EXPECT_EQ(input::HelpTag(Ref("chbx:1")), "");
    box.SetHelpContent("On", "Off");
    EXPECT_EQ(input::HelpTag(Ref("chbx:1")), "Aus");
    input::Click(Ref("chbx:1"));
    EXPECT_THAT(TakeHits(), ElementsAre(Ref("chbx:1")));
    EXPECT_EQ(input::HelpTag(Ref("chbx:1")), "An");
}

TEST_F(Controls, AnswerAnExceptionInAHandlerWithAStatus) {
    LoadPane({{"QPushButton", "prob:1", kRow}});
    auto& probe = Find<AProbeControl>("prob:1");
    // Work to run, and the status expected of it. A returned status passes through, an
    // AQVException yields its own code, bad_alloc becomes memFullErr, and a thrown int becomes
    // kPMGeneralError.
    const std::pair<std::function<OSStatus()>, OSStatus> cases[] = {
        {[] { return -7; }, -7},
        {[]() -> OSStatus { throw AQVException(-43, "own"); }, -43},
        {[]() -> OSStatus { throw std::bad_alloc(); }, memFullErr},
        {[]() -> OSStatus { throw 1; }, kPMGeneralError},
    };
    AControl::EventRecord record;
    for (const auto& [work, status] : cases) {
        probe.fWork = work;
        auto registration = probe.RegisterEvents({kHit});
        EXPECT_EQ(SendHitTo(Ref("prob:1")), status);
        registration = probe.RegisterEvents({kHit}, nullptr, record);
        EXPECT_EQ(SendHitTo(Ref("prob:1")), status);
        registration = probe.RegisterEvent({kHit}, &probe, &AProbeControl::HandleAsMember);
        // With a handler registered as a member function the kind of exception is lost: even -43
        // turns into paramErr. Of the four cases just the first, which returns -7, keeps its
        // status.
        EXPECT_EQ(SendHitTo(Ref("prob:1")), status == -7 ? status : paramErr);
    }
    // None of the hits went on to the window: a handler that returns anything but
    // eventNotHandledErr ends the event's way, and that includes the error codes above.
    EXPECT_THAT(TakeHits(), IsEmpty());

    // release() hands the raw handler to the test, so the registration object does not unregister
    // it as well. Once it is unregistered, the click at the end reaches the window again.
    const EventHandlerRef handler = probe.RegisterEvents({kHit}).release();
    probe.UnregisterEvent(handler);
    EXPECT_THAT([&] { probe.UnregisterEvent(handler); },
                Raises<AQVException>("Failed to unregister the specified event!"));
    input::Click(Ref("prob:1"));
    EXPECT_THAT(TakeHits(), ElementsAre(Ref("prob:1")));
}

TEST_F(Controls, SurviveAnExceptionInAnActionAHelpRequestOrDrawing) {
    LoadPane({{"QPushButton", "prob:1", kRow}});
    auto& probe = Find<AProbeControl>("prob:1");
    int calls = 0;
    // Counts and throws in one step, so calls shows how often a callback ran: once for the action,
    // once for the help tag, which asks for the value, and once for the drawing.
    probe.fWork = [&]() -> OSStatus { throw ++calls; };
    probe.SetAction(nullptr);
    input::Click(Ref("prob:1"));
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(TakeHits(), ElementsAre(Ref("prob:1")));

    probe.SetHelpContent("On", "Off");
    probe.InstallHelpCallback();
    EXPECT_EQ(input::HelpTag(Ref("prob:1")), "");
    EXPECT_EQ(calls, 2);

    const QImage bySystem = fArea.grab().toImage();
    probe.InstallDrawHandler();
    // The pixel at (5, 3) lies inside the red 10 by 5 patch. It must have the system's colour
    // again, so after the exception the standard drawing has to cover what the probe painted.
    EXPECT_EQ(fArea.grab().toImage().pixel(kRow.x + 5, kRow.y + 3), bySystem.pixel(kRow.x + 5, kRow.y + 3));
    EXPECT_EQ(calls, 3);
}

TEST_F(Controls, DrawTopDownInTheSpaceOfTheirBounds) {
    LoadPane({{"QWidget", "usrp:1", {30, 40, 300, 100}, {}, {{"QWidget", "prob:2", kRow}}}});
    Find<AProbeControl>("prob:2").InstallDrawHandler();
    const QImage image = fArea.grab().toImage();
    // The pane lies at (30, 40) and the row at (20, 10) inside it, so the patch starts at (50,
    // 50). Its last pixel is 9 across and 4 down, and the next row must be free. A y axis that
    // points up would put the patch elsewhere.
    const QPoint corner(30 + kRow.x, 40 + kRow.y);
    EXPECT_EQ(image.pixelColor(corner), Qt::red);
    EXPECT_EQ(image.pixelColor(corner + QPoint(9, 4)), Qt::red);
    EXPECT_NE(image.pixelColor(corner + QPoint(9, 5)), Qt::red);
}

TEST_F(Controls, ShareTheFocusWhenTheirIDsAreEqual) {
    AContainerControl& pane =
        LoadPane({{"QLineEdit", "tedt:1", kRow}, {"QLineEdit", "tedt:1", kRow}, {"QLineEdit", "tedt:2", kRow}});
    // Child 2 has an ID of its own, while children 0 and 1 share tedt:1. Focus is matched by ID,
    // so after child 0 takes it, child 1 claims it too.
    pane.GetChild(2)->SetFocus();
    EXPECT_FALSE(pane.GetChild(0)->HasFocus());
    pane.GetChild(0)->SetFocus();
    EXPECT_TRUE(pane.GetChild(1)->HasFocus());
    EXPECT_FALSE(pane.GetChild(2)->HasFocus());
}

TEST_F(Controls, AreAlsoDeactivatedWhenDisabledOnEarlySystems) {
    struct Case {
        std::optional<SInt32> version;
        bool boxActive, textActive;
    };
    // The hexadecimal digits spell the version: 0x1015 is 10.1.5 and 0x1028 is 10.2.8. On 10.1
    // disabling also deactivates both controls, on 10.2 just the static text, on 10.3 neither, and
    // an unknown version counts as a late one.
    for (const auto [version, boxActive, textActive] : {Case{0x1015, false, false}, Case{0x1028, true, false},
                                                        Case{0x1030, true, true}, Case{std::nullopt, true, true}}) {
        SCOPED_TRACE(version.value_or(0));
        SetGestaltSystemVersion(version);
        AContainerControl& pane = LoadPane({{"QCheckBox", "chbx:1", kRow}, {"QLabel", "stxt:2", kRow}});
        pane.SetEnabled(false);
        EXPECT_FALSE(Find("chbx:1").IsEnabled() || Find("stxt:2").IsEnabled());
        EXPECT_EQ(Find("chbx:1").IsActive(), boxActive);
        EXPECT_EQ(Find("stxt:2").IsActive(), textActive);
        pane.SetEnabled(true);
        EXPECT_TRUE(input::Describe(Ref("chbx:1")).enabled && input::Describe(Ref("stxt:2")).enabled);
        HostPane().RemoveChild(&pane);
    }
}

TEST_F(Controls, StaticTextTakesTheThemeColourOnSystem10_2) {
    SetGestaltSystemVersion(kSystem10_2);
    LoadPane({{"QLabel", "stxt:1", kRow, {{"small", true}}}});
    AControl& text = Find("stxt:1");
    for (const bool active : {false, true}) {
        RGBColor expected{};
        GetThemeTextColor(active ? kThemeTextColorDialogActive : kThemeTextColorDialogInactive, 0, true, &expected);
        text.SetActive(active);
        EXPECT_EQ(text.GetFont().foreColor, expected);
        EXPECT_EQ(text.GetFont().font, kControlFontSmallSystemFont);
    }
}

TEST_F(Controls, GroupActionChangesItsMasterAndMembersTogether) {
    LoadPane({{"QCheckBox", "chbx:1", kRow}, {"QLabel", "stxt:2", {20, 40, 200, 24}, {{"hidden", true}}}});
    AControlGroupAction group;
    group.Add(&Find("stxt:2"));
    group.Add(nullptr);
    EXPECT_EQ(group.Count(), 0U);
    AControlGroupAction copy = group;
    copy.SetMaster(&Find("chbx:1"));
    EXPECT_EQ(copy.Count(), 1U);

    group = AControlGroupAction();
    // A fresh group with just a master already counts 2, and the steps below move, show and
    // disable the label although it was not added here.
    group.SetMaster(&Find("chbx:1"));
    EXPECT_EQ(group.Count(), 2U);
    // Goes 5 to the right and 5 up, so the box's {10, 20, 34, 220} becomes {5, 25, 29, 225}.
    // Visibility is left alone: the hidden label stays hidden until SetVisible.
    group.MoveBy(5, -5);
    EXPECT_EQ(Find("chbx:1").GetBounds(), (Rect{5, 25, 29, 225}));
    EXPECT_EQ(Find("stxt:2").GetBounds(), (Rect{35, 25, 59, 225}));
    EXPECT_TRUE(Find("chbx:1").IsVisible());
    EXPECT_FALSE(Find("stxt:2").IsVisible());
    group.SetVisible(true, true);
    group.SetEnabled(false);
    for (const char* id : {"chbx:1", "stxt:2"}) EXPECT_TRUE(Find(id).IsVisible() && !Find(id).IsEnabled()) << id;
}

auto NumbersOf(const IControl& control) {
    return std::tuple(control.GetMinimum(), control.GetValue(), control.GetMaximum());
}

TEST_F(Controls, SliderKeepsItsNumbersWhateverItsMinimumBecomes) {
    LoadPane({{"QSlider", "sldr:1", kRow, {{"minimum", -10}, {"maximum", 10}, {"value", 3}}}});
    AControl& slider = Find("sldr:1");
    // With a negative minimum the system control starts at 0 and the wrapper accounts for the
    // offset: 3 - (-10) = 13. The arrow key raises the system's value by one, which reads as 4.
    EXPECT_EQ(GetControl32BitValue(Ref("sldr:1")), 13);
    input::Press(Ref("sldr:1"), Qt::Key_Right);
    EXPECT_EQ(NumbersOf(slider), std::tuple(-10, 4, 10));

    // The offset between wrapper and system control goes from 10 to 5, 20, 0 and 1 here, while the
    // value has to stay 4. With a minimum of 2 both sides have the same minimum.
    for (const int minimum : {-5, -20, 2, -1}) {
        slider.SetMinimum(minimum);
        EXPECT_EQ(NumbersOf(slider), std::tuple(minimum, 4, 10));
        EXPECT_EQ(GetControl32BitMinimum(Ref("sldr:1")), std::max(minimum, 0));
    }
}

TEST_F(Controls, SliderIsRebuiltWithTickMarksOrLeftAsItWas) {
    AContainerControl& pane = LoadPane(
        {{"QSlider", "sldr:1", kRow, {{"minimum", -10}, {"maximum", 10}, {"value", 3}, {"commandID", "tone"}}}});
    auto& slider = Find<ASliderControl>("sldr:1");
    slider.SetTickMarkNumber(5);
    // The wrapper stays the same object through the rebuild. Its numbers, container and command
    // have to be carried over to the new control.
    EXPECT_EQ(&Find("sldr:1"), &slider);
    EXPECT_EQ(WidgetOf<QSlider>("sldr:1").tickInterval(), 5);
    EXPECT_EQ(NumbersOf(slider), std::tuple(-10, 3, 10));
    EXPECT_EQ(slider.GetControlContainer(), &pane);
    UInt32 command = 0;
    GetControlCommandID(Ref("sldr:1"), &command);
    EXPECT_EQ(command, UInt32{'tone'});

    // With the pane detached the rebuild does not go through. The old slider must then stay, still
    // with 5 marks, and no second one may be left in the window.
    pane.Detach();
    slider.SetTickMarkNumber(3);
    EXPECT_EQ(WidgetOf<QSlider>("sldr:1").tickInterval(), 5);
    EXPECT_EQ(fArea.findChildren<QSlider*>().size(), 1);
}

TEST_F(Controls, ChasingArrowsStartAndStop) {
    LoadPane({{"QProgressBar", "carr:1", kRow}});
    for (const bool animating : {false, true}) {
        Find<AChasingArrowsControl>("carr:1").SetAnimating(animating);
        // A QProgressBar whose minimum and maximum are both 0 shows a busy indicator, so a maximum
        // of 0 stands for running arrows.
        EXPECT_EQ(WidgetOf<QProgressBar>("carr:1").maximum() == 0, animating);
    }
}

TEST_F(Controls, PushButtonMeasuresItselfOnEarlySystems) {
    SetGestaltSystemVersion(kSystem10_2);
    LoadPane({{"QPushButton", "psbt:1", kRow}});
    AControl& button = Find("psbt:1");
    // Without a title the button measures 24 + 4 = 28 wide, from 20 to 48. A title adds the width
    // of its text to that, give or take one pixel.
    EXPECT_EQ(button.GetBestRect(), (Rect{10, 20, 34, 20 + 24 + 4}));
    button.SetTitle("Restore Defaults");
    const int titleWidth = WidgetOf<QPushButton>("psbt:1").fontMetrics().horizontalAdvance("Restore Defaults");
    EXPECT_NEAR(button.GetBestRect().right, 20 + 24 + 4 + titleWidth, 1);
}

TEST_F(Controls, IconsAreReadOnceForEachClassAndFailuresChangeNothing) {
    LoadPane({{"QPushButton", "psbt:1", kRow}, {"QLabel", "icns:2", {20, 40, 32, 32}, {{"kind", "icon"}}}});
    auto& button = Find<APushButtonControl>("psbt:1");
    const auto buttonColor = [&] {
        return WidgetOf<QPushButton>("psbt:1").icon().pixmap(32).toImage().pixelColor(5, 5);
    };

    button.SetIcon("Late.icns");
    EXPECT_TRUE(WidgetOf<QPushButton>("psbt:1").icon().isNull());
    AddIcon("Late.icns", Qt::red);
    button.SetIcon("Late.icns");
    EXPECT_EQ(buttonColor(), Qt::red);

    fBundle.AddResource("Damaged.icns", "icns, but no icon");
    button.SetIcon("Damaged.icns");
    EXPECT_EQ(buttonColor(), Qt::red);

    // The file turns blue, but the button still gets the red icon that was read earlier. The icon
    // control is of another class, so it reads the file for itself and finds blue.
    AddIcon("Late.icns", Qt::blue);
    button.SetIcon("Late.icns");
    Find<AIconControl>("icns:2").SetIcon("Late.icns");
    EXPECT_EQ(buttonColor(), Qt::red);
    EXPECT_EQ(WidgetOf<QLabel>("icns:2").pixmap().toImage().pixelColor(5, 5), Qt::blue);
}

TEST_F(Controls, IconIsHitInsideItsBoundsButNotOnTheirEdge) {
    LoadPane({{"QLabel", "icns:1", {20, 40, 32, 32}, {{"kind", "icon"}}}});
    // The points are relative to the 32 by 32 widget, whose pixels run from 0 to 31. The last
    // pixel counts as inside, while column 0 is the edge and misses.
    for (const auto& [point, hits] : {std::pair{QPoint(1, 1), 1U}, {QPoint(31, 31), 1U}, {QPoint(0, 5), 0U}}) {
        QTest::mouseClick(&WidgetOf<QWidget>("icns:1"), Qt::LeftButton, {}, point);
        EXPECT_EQ(TakeHits().size(), hits) << point.x();
    }
}

}  // namespace
