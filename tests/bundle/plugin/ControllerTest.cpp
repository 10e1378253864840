/*
 * Builds a content controller inside a user pane of a real window and checks how it and its
 * children create, bind, resize, validate and drop their panes. The controller creates its
 * children by class key, so a test steers their set-up through gBehavior and extra nibs, both of
 * which must be in place before Build or AddChild runs. Once a child is alive, the test reaches it
 * by index and changes its public fields to steer later calls. Requests for another pane height
 * arrive at the window as events, and the fixture collects them in fHeights.
 */
#include "controls/AControlGroupAction.h"
#include "controls/AStaticTextControl.h"
#include "plugin/AContentController.h"
#include "plugin/PaneDescription.h"
#include "printing/PMDialogExtension.h"
#include "support/PaneFixture.h"
#include "support/ScopeGuards.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class ASampleController;

// What the next sample controller does while it is set up.
struct Behavior {
    // Kept in a global because the factory constructs the controller during creation, so a test
    // has no instance to configure before OnInitialize runs.
    AQVString nib = "Sample";
    // When false, the creation hands back an empty reference and raises nothing.
    bool marksInitialized = true;
    std::function<void(ASampleController&)> onInitialize = {};
} gBehavior;

class ASampleController : public AController {
public:
    IControl* GetControlToAlign() const override { return fToAlign ? fToAlign : GetRootControl(); }
    // Counts before answering, so a controller that refuses is counted too and the counts show
    // where a walk stopped.
    bool ValidateAndCommit() override {
        ++fValidations;
        return fIsValid;
    }

    // By default the command is declined, so the hit can travel on to other handlers.
    std::function<OSStatus(UInt32)> fOnCommand = [](UInt32) { return eventNotHandledErr; };
    IControl* fToAlign = nullptr;
    bool fIsValid = true;
    int fValidations = 0;

protected:
    // Read from gBehavior at the time of the call, not stored in the controller.
    CFStringRef GetNibName() const override { return gBehavior.nib.GetCFString(); }
    void BindControls(AControlsBinder& binder) override { binder.SetBinding({'psbt', 2}, kBindRight); }
    void OnInitialize() override {
        fInitialized = gBehavior.marksInitialized;
        // An exception from the hook aborts the creation at this late stage, which is how a test
        // makes a child fail during its set-up.
        if (gBehavior.onInitialize) gBehavior.onInitialize(*this);
    }
    OSStatus HandleCommand(UInt32 commandID) override { return fOnCommand(commandID); }
};

constexpr char kSampleClass[] = "ASampleController";
ACRController::AClassFactory<ASampleController> gFactory(kSampleClass);

constexpr int kNibWidth = 400;

class Controllers : public PaneFixture {
protected:
    Controllers() {
        // The global outlives each fixture, so without this reset a hook or nib name from an
        // earlier test would act in the next one.
        gBehavior = {};
        AddNib("Sample", 100);
        constexpr EventTypeSpec kResize{kEventClassPrinting, kEventPrintingPDEResize};
        // The callback is static, so the fixture passes itself as the user data through which
        // RecordHeight finds fHeights.
        InstallEventHandler(GetWindowEventTarget(fWindow.get()), RecordHeight, 1, &kResize, this, nullptr);
    }

    void AddNib(const std::string& name, int height) {
        // Slider and labels 4 to 6 start hidden, so a visible one later proves that binding a
        // group showed it. Label none:7 exists as a control, yet looking it up by ID raises an
        // exception, which one failure case relies on.
        fBundle.AddNib(name, {"QWidget",
                              "usrp:1",
                              {0, 0, kNibWidth, height},
                              {},
                              {{"QPushButton", "psbt:2", {300, 0, 81, 24}, {{"commandID", "push"}}},
                               {"QSlider", "sldr:3", {0, 30, 200, 20}, {{"hidden", true}}},
                               {"QLabel", "stxt:4", {0, 60, 60, 20}, {{"hidden", true}}},
                               {"QLabel", "stxt:5", {70, 60, 60, 20}, {{"hidden", true}}},
                               {"QLabel", "stxt:6", {140, 60, 60, 20}, {{"hidden", true}}},
                               {"QLabel", "none:7", {210, 60, 60, 20}}}});
    }

    // A content controller in a user pane of its own, as a PDE makes it.
    void Build(const char* mainClass = kSampleClass, ADictionary pane = {}) {
        // The class name joins whatever the caller put into the pane's dictionary, such as a root
        // pane height, and that dictionary is then nested in the description.
        pane.SetData(kControllerClassKey, mainClass);
        ADictionary description;
        description.SetData(kMainControllerKey, pane);
        BuildFrom(description, this);
    }
    void BuildFrom(const ADictionary& description, void* context) {
        // Releases the old controller while its pane still exists, so that it can take its own
        // controls out of a live pane.
        fContent = {};
        // The old pane goes first: a failed build has disposed of it, and the new one may take its address.
        fUserPane.reset();
        fUserPane.reset(CreateUserPane(fWindow.get(), {kPaneWidth, kPaneHeight}));
        const auto wrapper = ACRControl::Create("usrp");
        auto& pane = ControlCast<AContainerControl>(wrapper.Get());
        pane.Attach(fUserPane.get());
        // As the PDE does: a content controller that fails leaves the dialog's pane to the dialog.
        ScopeExit detach([&] { pane.Detach(); });
        // If this throws, fContent stays empty and the guard detaches the pane; the test can then
        // inspect fUserPane or build again.
        fContent = ACRController::Create(AContentController::kClassName, nullptr, &pane, &description, context);
        detach.Dismiss();
    }

    // Needs a successful build, since an empty fContent is dereferenced here.
    AController& Content() const { return dynamic_cast<AController&>(*fContent); }
    ASampleController& Child(SInt16 index = 0) const {
        return dynamic_cast<ASampleController&>(*Content().GetController(index));
    }
    // The content controller keeps its own reference to the child, so a test may ignore the result
    // and still reach the child by index.
    ACreatableRef<IController> AddChild(const char* key = kSampleClass) const {
        return Content().CreateController(key, &ControlCast<AContainerControl>(Content().GetRootControl()), nullptr);
    }

    // Each child controller adds one pane directly under the user pane, so this also tells whether
    // a removed or failed child left its pane behind.
    UInt16 CountPanes() const {
        UInt16 count = 0;
        CountSubControls(fUserPane.get(), &count);
        return count;
    }
    // The bottom edge equals the height only because the pane starts at top 0.
    int UserPaneHeight() const { return Content().GetRootControl()->GetBounds().bottom; }

    // Sends the hit straight to the control's target because the caller needs the status that the
    // handlers return, which a simulated click does not give back.
    OSStatus SendHit(const std::string& id) const {
        EventRef event = nullptr;
        CreateEvent(nullptr, kEventClassControl, kEventControlHit, 0, kEventAttributeNone, &event);
        const OwnedEvent owned(event);
        SetEventParameter(event, kEventParamDirectObject, typeControlRef, Ref(id));
        return SendEventToEventTarget(event, GetControlEventTarget(Ref(id)));
    }

    static OSStatus RecordHeight(EventHandlerCallRef, EventRef event, void* fixture) {
        auto& self = *static_cast<Controllers*>(fixture);
        ControlRef pane = nullptr;
        GetEventParameter(event, kEventParamDirectObject, typeControlRef, pane);
        // The request must name the dialog's user pane, not the pane that the child built inside
        // it.
        EXPECT_EQ(pane, self.fUserPane.get());
        // Appends a zero and lets the parameter be written into that new element, so the requests
        // stay in the order of their arrival.
        GetEventParameter(event, kEventParamPDEHeight, typeUInt32, self.fHeights.emplace_back());
        return self.fHeightAnswer;
    }

    std::vector<UInt32> fHeights;
    OSStatus fHeightAnswer = noErr;
    OwnedControl fUserPane;
    // Declared after fUserPane and therefore destroyed before it, the same order that BuildFrom
    // follows.
    ACreatableRef<IController> fContent;
};

TEST_F(Controllers, BuildTheirPaneInTheDialogsAndLeaveOnlyThatBehind) {
    Build();
    EXPECT_TRUE(input::Describe(Ref("psbt:2")).visible);
    EXPECT_EQ(Child().GetPaneHeight(), 100u);
    EXPECT_EQ(Child().GetWindow(), fWindow.get());
    EXPECT_EQ(Child().GetContentController(), fContent.Get());
    EXPECT_EQ(Child().GetPDEContext(), this);
    // The button keeps its distance from the right edge, so it moves by the difference in width:
    // in a pane 50 wider than the nib, its left edge would go from 300 to 350.
    EXPECT_EQ(Find("psbt:2").GetBounds().left, 300 + kPaneWidth - kNibWidth) << "it is bound to the right edge";

    // Dropping the controller must empty the user pane and clear its reference, but not dispose of
    // the pane itself, which belongs to the dialog.
    fContent = {};
    EXPECT_TRUE(IsValidControlHandle(fUserPane.get()));
    EXPECT_EQ(GetControlReference(fUserPane.get()), nullptr);
    EXPECT_EQ(CountPanes(), 0);
}

TEST_F(Controllers, CentreTheControlToAlign) {
    gBehavior.onInitialize = [](ASampleController& self) { self.fToAlign = self.GetControlByID({'psbt', 2}); };
    Build();
    // The order is top, left, bottom, right. The button keeps its size of 81 by 24 (280 - 199 and
    // 24 - 0), and it is the button that ends up centred, not the root pane.
    EXPECT_EQ(Find("psbt:2").GetBounds(), (Rect{0, 199, 24, 280}));
}

TEST_F(Controllers, GetTheCommandOfAHitAndTurnExceptionsIntoItsStatus) {
    Build();
    std::vector<UInt32> commands;
    OSStatus answer = noErr;
    // Captures answer by reference, so the test can change the status between clicks. The command
    // is recorded before the answer is given, hence both clicks appear in the list.
    Child().fOnCommand = [&](UInt32 command) { return commands.push_back(command), answer; };
    input::Click(Ref("psbt:2"));
    // A command answered with noErr ends the hit there. Only after eventNotHandledErr does it
    // reach the fixture's own record of hits.
    EXPECT_THAT(TakeHits(), IsEmpty());
    answer = eventNotHandledErr;
    input::Click(Ref("psbt:2"));
    EXPECT_THAT(TakeHits(), ElementsAre(Ref("psbt:2")));
    EXPECT_THAT(commands, ElementsAre('push', 'push'));

    // An AQVException passes on its own code, bad_alloc becomes -108, and anything else, here a
    // thrown int, becomes -30870. Exception pointers let the three unrelated types share one list.
    for (const auto& [exception, status] : {std::pair{std::make_exception_ptr(AQVException(-7, "")), -7},
                                            {std::make_exception_ptr(std::bad_alloc()), -108},
                                            {std::make_exception_ptr(0), -30870}}) {
        // Holds its own copy of the pointer because the handler outlives the loop: the last one,
        // which throws the int, still answers the hits sent further down.
        Child().fOnCommand = [raised = exception](UInt32) -> OSStatus { std::rethrow_exception(raised); };
        EXPECT_EQ(SendHit("psbt:2"), status);
    }

    constexpr EventTypeSpec kHit{kEventClassControl, kEventControlHit};
    // Without the registration the throwing handler is not reached and the hit gives noErr;
    // registering again brings -30870 back.
    Child().UnregisterForEvents(1, &kHit);
    EXPECT_EQ(SendHit("psbt:2"), noErr);
    Child().RegisterForEvents(1, &kHit);
    EXPECT_EQ(SendHit("psbt:2"), -30870);
}

TEST_F(Controllers, WalkTheirChildrenInOrderUntilOneRefuses) {
    Build();
    // Build has already made child 0, so these two become children 1 and 2.
    AddChild();
    AddChild();
    fContent->SetOpen(true);
    EXPECT_TRUE(Child(2).IsOpen());

    // The middle child refuses, so the walk must ask children 0 and 1 and stop before child 2,
    // giving the counts 1, 1, 0.
    Child(1).fIsValid = false;
    EXPECT_FALSE(fContent->ValidateAndCommit());
    EXPECT_THAT((std::array{Child(0).fValidations, Child(1).fValidations, Child(2).fValidations}),
                ElementsAre(1, 1, 0));

    // The extra reference keeps the controller alive past its removal, so it can still be
    // examined. A count of 1 afterwards shows that the content controller let go of its own.
    const auto removed = ACreatableRef<IController>::Retain(&Child(1));
    fContent->RemoveController(removed.Get());
    EXPECT_TRUE(fContent->ValidateAndCommit());
    EXPECT_EQ(CountPanes(), 2);
    EXPECT_EQ(removed->GetRootControl(), nullptr);
    EXPECT_EQ(removed->GetRefCount(), 1);
    // Two children remain at 0 and 1, so these are the nearest indexes outside the range on either
    // side.
    for (const SInt16 index : {-1, 2}) {
        EXPECT_THAT([&] { Child(index); }, Raises<AQVBadParameterException>("The index is out of bound!"));
    }
}

TEST_F(Controllers, KeepNeitherAFailedChildNorItsPane) {
    // With this main class the content controller has no counted children and the user pane is
    // empty, so a zero after each case means the failed child left nothing.
    Build("ASplitterController");
    fBundle.AddNib("NoContainer", {"QLabel", "stxt:1", {0, 0, 10, 10}});
    fBundle.AddResource("Empty.ui", R"(<ui version="4.0"><widget class="QWidget" name="Window"/></ui>)");
    // The ID is copied into the hook, which runs long after lookFor has returned. Only the
    // exception from the lookup matters, not its result.
    const auto lookFor = [](ControlID id) { return [id](ASampleController& self) { self.GetControlByID(id); }; };

    struct Case {
        Behavior behavior;
        std::string raised;  // Empty when the child is dropped without a word.
    };
    // The registry names every AQVNotFoundException that a creation raises so.
    const std::string notFound = std::string("ACRController::Create - not registered: ") + kSampleClass;
    for (const auto& [behavior, raised] : std::vector<Case>{
             {{.marksInitialized = false}, ""},
             {{.onInitialize = lookFor({'psbt', 99})}, notFound},
             {{.nib = "Empty"}, notFound},
             {{.nib = "Missing"}, "Can not open nib file in AController::CreateFromNib"},
             {{.nib = "NoContainer"}, "Can not create root pane in AController::CreatePane"},
             {{.onInitialize = lookFor({'none', 7})},
              "Can not retrieve control's object from control's reference in AController::GetControlByID"},
             {{.onInitialize =
                   [](ASampleController& self) {
                       // The control exists but is a push button, so asking for it as static text
                       // raises. The expected text is taken from a plain std::exception because
                       // its wording differs between standard libraries.
                       self.GetControl<AStaticTextControl>({'psbt', 2});
                   }},
              std::exception().what()},
         }) {
        gBehavior = behavior;
        // Stays empty if nothing is thrown, so a silently dropped child and a raised message go
        // through the same comparison.
        std::string text;
        try {
            EXPECT_FALSE(AddChild());
        } catch (const std::exception& exception) {
            text = exception.what();
        }
        EXPECT_EQ(text, raised);
        EXPECT_EQ(Content().CountControllers(), 0) << raised;
        EXPECT_EQ(CountPanes(), 0) << raised;
    }
}

TEST_F(Controllers, NeedAContextAndAMainController) {
    // Both the context and the main controller are absent here, and the complaint about the
    // context must come first.
    EXPECT_THAT([&] { BuildFrom({}, nullptr); }, Raises<AQVInternalException>("Print dialog context is required"));
    EXPECT_TRUE(IsValidControlHandle(fUserPane.get()));
    EXPECT_THAT([&] { BuildFrom({}, this); },
                Raises<AQVException>("Not specified main controller in AContentController::OnInitialize"));
    EXPECT_TRUE(IsValidControlHandle(fUserPane.get()));
}

TEST_F(Controllers, BindGroupsAndStyleTheirLabelsOnVersion10_1Only) {
    constexpr ControlID kSlider{'sldr', 3}, kTitle{'stxt', 4}, kLeft{'stxt', 5}, kRight{'stxt', 6};
    // The versions are binary coded decimals: 0x1015 is 10.1.5 and 0x1020 is 10.2.0. The binding
    // must succeed on both, and only the label fonts may differ.
    for (const SInt32 version : {0x1015, 0x1020}) {
        SetGestaltSystemVersion(version);
        Build();
        AControlGroupAction group;
        ASSERT_TRUE(Child().BindControlGroup(group, &kSlider, &kTitle, &kLeft, &kRight, 0, 7));
        // The slider, its title and the two end labels make four.
        EXPECT_EQ(group.Count(), 4u);
        EXPECT_EQ(group.GetMaster()->GetMaximum(), 7);
        EXPECT_TRUE(Find("stxt:6").IsVisible());
        const bool isStyled = version == 0x1015;
        // Comparing with isStyled checks both directions: the style must be present on 10.1 and
        // absent on 10.2.
        EXPECT_EQ(Find("stxt:4").GetFont().just == teFlushRight, isStyled);
        EXPECT_EQ(Find("stxt:5").GetFont().font == kControlFontSmallSystemFont, isStyled);
        EXPECT_EQ(Find("stxt:6").GetFont().just == teFlushRight, isStyled);
    }

    AControlGroupAction range;
    std::array<IControl*, 2> members{};
    // Works on the child from the last pass of the loop, whose slider still has the maximum of 7.
    // The title may be null, and the labels are found by counting up from kLeft, so IDs 5 and 6
    // fill the two members.
    ASSERT_TRUE(Child().BindControlGroupRange(range, &kSlider, nullptr, &kLeft, 0, 0, members.data(), members.size()));
    EXPECT_THAT(members, ElementsAre(&Find("stxt:5"), &Find("stxt:6")));
    EXPECT_EQ(range.GetMaster()->GetMaximum(), 7) << "equal limits leave the master alone";
}

TEST_F(Controllers, AskForATallerPaneAsTheSystemVersionAllows) {
    constexpr UInt32 kGrown = kPaneHeight + 40;
    AddNib("Tall", kGrown);
    gBehavior.nib = "Tall";

    struct Case {
        std::optional<SInt32> version;
        UInt32 heightWhileClosed;
        // Heights requested over the whole sequence of opening, adjusting and updating, in order;
        // empty when the version allows no request.
        std::vector<UInt32> sent;
    };
    // This window does not resize the pane, so a second opening shows what the bundle itself has kept.
    for (const auto& [version, heightWhileClosed, sent] : std::vector<Case>{
             {0x1015, kPaneHeight, {kGrown, kPaneHeight}},
             {0x1028, kGrown, {kGrown, kGrown}},
             {0x1039, kPaneHeight, {kGrown, kPaneHeight}},
             {0x1049, kPaneHeight, {}},
             {0x1050, kPaneHeight, {kGrown, kPaneHeight}},
             {std::nullopt, kPaneHeight, {kGrown, kPaneHeight}},
         }) {
        SCOPED_TRACE(version.value_or(0));
        SetGestaltSystemVersion(version);
        Build();
        EXPECT_EQ(UserPaneHeight(), heightWhileClosed);
        // Nothing may be requested while the pane is closed, even on 0x1028, where it has already
        // grown.
        EXPECT_THAT(fHeights, IsEmpty());

        fContent->SetOpen(true);
        fContent->AdjustPaneHeight(nullptr, 0);
        fContent->Update(true);
        fContent->Update(true);
        // Takes the list and empties it, so the next version starts without the heights of this
        // one.
        EXPECT_EQ(std::exchange(fHeights, {}), sent);
    }

    // The window now answers with an error, and the child last built must turn that into an
    // exception instead of ignoring it.
    fHeightAnswer = paramErr;
    EXPECT_THAT([&] { Child().AdjustPaneHeight(nullptr, 1); },
                Raises<AQVInternalException>("Cannot send event to target in APde::SetPDEHeight"));
}

TEST_F(Controllers, TakeTheDescriptionsHeightOnVersion10_4Only) {
    ADictionary pane;
    pane.SetData(kRootPaneHeightKey, 450ul);
    // The same description is used twice: 10.4.9 takes the 450 from it, while 10.3.9 disregards
    // the key and keeps the height the pane was created with.
    for (const auto& [version, height] : {std::pair{0x1049, 450}, {0x1039, kPaneHeight}}) {
        SetGestaltSystemVersion(version);
        Build("ASplitterController", pane);
        EXPECT_EQ(UserPaneHeight(), height);
    }
}

}  // namespace
