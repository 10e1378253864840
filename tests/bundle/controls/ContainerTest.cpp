// Containers, their bind modes, and tabs.
#include "controls/AStepEditControl.h"
#include "controls/ATabControl.h"
#include "support/PaneFixture.h"

namespace {

using testing::ElementsAre;

// Left, top, width and height, whereas a Rect holds top, left, bottom and right: this box has the
// bounds {10, 20, 30, 120}.
constexpr NibWidget::Geometry kBox{20, 10, 100, 20};

// Fails during setup, once as a child whose siblings must still load and once as the top of a nib,
// where the exception must reach the caller.
class AFailingPane : public AContainerControl {
    void Setup() override { throw AQVNotFoundException("no such resource"); }
};

// Registers the class under the code that starts ids such as "fail:4", so it has to exist before a
// pane with such an id is loaded.
ACRControl::AClassFactory<AFailingPane> gFailingFactory("fail");

using Containers = PaneFixture;

// Each control that is left out has its own reason: a bind mode that is refused, a class code that
// is not known, a setup that raises, or a parent that failed.
TEST_F(Containers, LeaveWhatCannotBeWrappedInPlaceAndGoOn) {
    constexpr BindMode kNoEdge = 0x10;
    AControlsBinder binder;
    binder.SetBinding({'chbx', 1}, kNoEdge);
    AContainerControl& pane = LoadPane({{"QCheckBox", "chbx:1", kBox},
                                        {"QCheckBox", "chbx:2", kBox},
                                        {"QLabel", "", kBox},
                                        {"QLabel", "what:3", kBox},
                                        {"QWidget", "fail:4", kBox, {}, {{"QCheckBox", "chbx:5", kBox}}},
                                        {"QLabel", "stxt:6", kBox}},
                                       &binder);
    ASSERT_EQ(pane.CountChildren(), 2U);
    EXPECT_EQ(pane.GetChild(0), &Find("chbx:2"));
    EXPECT_EQ(pane.GetChild(1), &Find("stxt:6"));
    EXPECT_THAT([&] { pane.GetChild(2); }, Raises<AQVBadParameterException>("The index is out of bound!"));
    for (const char* id : {"chbx:1", "what:3", "fail:4", "chbx:5"}) {
        // They stay on screen as plain controls; the null reference shows that no wrapper is
        // attached.
        EXPECT_TRUE(input::Describe(Ref(id)).visible) << id;
        EXPECT_EQ(GetControlReference(Ref(id)), nullptr) << id;
    }
}

TEST_F(Containers, ThatFailAfterEmbeddingLeaveTheirOwner) {
    fBundle.AddNib("Failing", {"QWidget", "fail:1", kBox, {}, {{"QCheckBox", "chbx:2", kBox}}});
    EXPECT_THAT([&] { LoadNib("Failing"); }, Raises<AQVException>("no such resource"));
    EXPECT_EQ(HostPane().CountChildren(), 0U);
    // Here the control itself is gone too, unlike the failed child above, which keeps its place.
    EXPECT_THROW(Ref("fail:1"), input::Error);
}

TEST_F(Containers, TakeInAControlOrRefuseIt) {
    AContainerControl& pane = LoadPane({{"QWidget", "usrp:1", {0, 0, 80, 40}}, {"QLabel", "stxt:2", kBox}});
    auto& inner = Find<AContainerControl>("usrp:1");
    // RemoveChild hands over the reference, which keeps the label alive between its two owners.
    // With true, the label is fitted to the content area, as the bounds below show.
    inner.Embed(pane.RemoveChild(&Find("stxt:2")), true);
    EXPECT_EQ(Find("stxt:2").GetControlContainer(), &inner);
    EXPECT_EQ(Find("stxt:2").GetBounds(), inner.GetContentRect());

    // The pane already contains `inner`, so taking it in would close a circle. The refusal leaves
    // the children as they were.
    EXPECT_THAT([&] { inner.Embed(ACreatableRef<IControl>::Retain(&pane), false); },
                Raises<AQVException>("Can't embed control in AContainerControl::Embed!"));
    EXPECT_EQ(inner.CountChildren(), 1U);
    EXPECT_THAT([&] { HostPane().GetControlContainer(); },
                Raises<AQVInternalException>("Can't get parent for the control in AControl::GetControlContainer"));
}

// The container first grows from 200 by 100 to 220 by 108. A child bound to the right moves by 20,
// one bound to the bottom by 8, and one bound on all sides stretches by both. The second step
// keeps the size and goes 5 down and 30 right: children bound at the top or bottom go down by 5,
// and none moves sideways.
TEST_F(Containers, MoveTheirChildrenByBindMode) {
    struct Case {
        BindMode mode;
        Rect afterGrowing, afterMovingDown;
    };
    const Case cases[] = {
        {kBindNone, {10, 20, 30, 120}, {10, 20, 30, 120}},
        {kBindLeft | kBindTop, {10, 20, 30, 120}, {15, 20, 35, 120}},
        {kBindRight, {10, 40, 30, 140}, {10, 40, 30, 140}},
        {kBindBottom, {18, 20, 38, 120}, {23, 20, 43, 120}},
        {kBindAll, {10, 20, 38, 140}, {15, 20, 43, 140}},
    };
    AControlsBinder binder;
    NibWidget box{"QWidget", "usrp:100", {0, 0, 200, 100}};
    // Numbers start at 1 and follow the order of the cases, so child `index` belongs to case
    // `index` in the loop below.
    for (SInt32 number = 0; const Case& c : cases) {
        // The binder goes by the number alone.
        binder.SetBinding({'othr', ++number}, c.mode);
        box.children.push_back({"QLabel", "stxt:" + std::to_string(number), kBox});
    }
    LoadPane({box}, &binder);
    auto& container = Find<AContainerControl>("usrp:100");

    for (const auto& [bounds, expected] : {std::pair{Rect{10, 10, 118, 230}, &Case::afterGrowing},
                                           std::pair{Rect{15, 40, 123, 260}, &Case::afterMovingDown}}) {
        container.SetBounds(bounds);
        EXPECT_EQ(container.GetBounds(), bounds);
        for (UInt32 index = 0; const Case& c : cases) {
            const IControl* child = container.GetChild(index++);
            EXPECT_EQ(child->GetBounds(), c.*expected) << c.mode;
            EXPECT_TRUE(child->IsVisible());
        }
    }
}

class Tabs : public PaneFixture {
protected:
    void SetUp() override {
        const NibWidget::Geometry page{2, 30, 290, 100};
        LoadPane({{"QTabWidget",
                   "tabc:1",
                   {10, 10, 300, 140},
                   {},
                   {{"QWidget", "usrp:2", page},
                    {"QWidget",
                     "usrp:3",
                     page,
                     {{"toolTip", "Paper"}},
                     {{"QLineEdit", "tedt:4", kBox}, {"QSpinBox", "sted:5", {122, 10, 18, 20}}}},
                    {"QWidget", "usrp:6", page}}},
                  {"QLineEdit", "tedt:7", {10, 160, 100, 24}}});
        fTabs = &Find<ATabControl>("tabc:1");
        // The pages in the nib are not tabs by themselves; each has to be inserted. The first one
        // goes in without a text and takes its tool tip, "Paper", as its title.
        ASSERT_EQ(fTabs->GetMaximum(), 0);
        fTabs->InsertControl(&Find("usrp:3"));
        fTabs->InsertControl(&Find("usrp:6"), "Ink");
        // Drops the hits of the setup, so that a test sees just its own.
        TakeHits();
    }

    ControlRef Focus() {
        // Stays null when nothing in the window has the focus.
        ControlRef control = nullptr;
        GetKeyboardFocus(fWindow.get(), &control);
        return control;
    }

    ATabControl* fTabs = nullptr;
};

TEST_F(Tabs, ShowThePaneOfTheTabThatIsClicked) {
    EXPECT_THROW(Ref("usrp:2"), input::Error);
    EXPECT_EQ(fTabs->GetItemText(0), "Paper");
    EXPECT_EQ(fTabs->GetItemText(1), "Ink");
    EXPECT_EQ(fTabs->GetValue(), 0);
    EXPECT_TRUE(Find("usrp:3").IsVisible() && !Find("usrp:6").IsVisible());

    // Clicks count tabs from 1, while values and SelectPane count from 0: tab 2 is value 1, and
    // SelectPane(2) is already past the end.
    input::ClickTab(Ref("tabc:1"), 2);
    EXPECT_EQ(fTabs->GetValue(), 1);
    EXPECT_TRUE(!Find("usrp:3").IsVisible() && Find("usrp:6").IsVisible());
    // The notice to the container, then the click itself.
    EXPECT_THAT(TakeHits(), ElementsAre(Ref("tabc:1"), Ref("tabc:1")));

    EXPECT_THAT([&] { fTabs->SelectPane(2); },
                Raises<AQVBadParameterException>("Invalid index specified, out of bounds!"));
    EXPECT_EQ(fTabs->GetSelection(), 1);
}

TEST_F(Tabs, TakeTheFocusOnlyFromThePaneThatTheyHide) {
    Find("tedt:4").SetFocus();
    fTabs->SelectPane(1);
    // The focused field lies in the pane that was just hidden, so the focus is cleared. The field
    // outside the tabs keeps it in the second half.
    EXPECT_EQ(Focus(), nullptr);

    Find("tedt:7").SetFocus();
    fTabs->SelectPane(0);
    EXPECT_EQ(Focus(), Ref("tedt:7"));
}

TEST_F(Tabs, LetAFieldInsideThemBeTypedIn) {
    auto& arrows = Find<AStepEditControl>("sted:5");
    // Ties the arrows to the field, so that typing "123" also sets their value.
    arrows.AttachTextEdit(&Find<ATextEditControl>("tedt:4"));
    input::Type(Ref("tedt:4"), "123");
    // The focus must rest on the field itself, not on the tab control around it.
    EXPECT_EQ(Focus(), Ref("tedt:4"));
    EXPECT_EQ(input::Describe(Ref("tedt:4")).text, "123");
    EXPECT_EQ(arrows.GetValue(), 123);
}

}  // namespace
