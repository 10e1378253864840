// The class registry, its reference handle, and the help-tag map.
#include <optional>
#include <set>

#include "plugin/AHelpTagMap.h"
#include "plugin/AKeyClassRegistry.h"
#include "plugin/HelpTagTable.h"
#include "support/ScopeGuards.h"
#include "support/TestSupport.h"

namespace {

using Log = std::vector<std::string>;

struct IShape : CreatableProtocolUnique {};

struct ShapeParam {
    Log* log;
    bool failing = false;
};

// Each shape is both the created object and the registry that creates it. The log is borrowed
// through the parameter and the destructor still writes to it, so a log must outlive the shapes
// made with it.
struct Shape : ACreatable<IShape>, AKeyClassRegistry<IShape, ShapeParam> {
    static ACreatableRef<IShape> Create(const char* key, ShapeParam param) {
        return CreateByKey(key, &param, "Shape::Create");
    }

    ~Shape() override { fLog->push_back("destroyed"); }
    void OnRelease() noexcept override { fLog->push_back("released"); }
    // The log is stored before the throw because a shape whose Init fails is still released and
    // destroyed, and both steps write through fLog.
    void Init(ShapeParam* param) {
        fLog = param->log;
        if (param->failing) throw AQVInternalException("no good");
    }

    Log* fLog = nullptr;
};

struct Circle : Shape {};

TEST(ClassRegistry, CreatesTheLastClassRegisteredUntilEitherFactoryGoes) {
    Log log;
    std::optional<Shape::AClassFactory<Shape>> first(std::in_place, "round");
    const Shape::AClassFactory<Circle> second("round");
    EXPECT_NE(dynamic_cast<Circle*>(Shape::Create("round", {&log}).Get()), nullptr);

    // Dropping the older factory takes the key with it: the second factory is still in scope, yet
    // the lookup fails instead of falling back to Circle.
    first.reset();
    EXPECT_THAT([&] { Shape::Create("round", {&log}); },
                Raises<AQVNotFoundException>("Shape::Create - not registered: round"));
}

TEST(ClassRegistry, RefusesEmptyKeysAndStaysUsable) {
    Log log;
    // Empty and null keys get the same message, and the second round shows that the first refusals
    // left nothing behind that changes the answer.
    for (const char* key : {"", static_cast<const char*>(nullptr)}) {
        EXPECT_THAT([&] { Shape::Create(key, {&log}); },
                    Raises<AQVBadParameterException>("Empty key passed to 'AHashKey::AHashKey()'"));
        EXPECT_THAT([&] { Shape::AClassFactory<Shape> factory(key); },
                    Raises<AQVBadParameterException>("Empty key passed to copy-constructor 'AHashKey::AHashKey()'"));
    }
}

TEST(ClassRegistry, DestroysAnObjectWithItsLastReferenceOrAFailedInit) {
    const Shape::AClassFactory<Shape> factory("shape");
    Log log;
    auto first = Shape::Create("shape", {&log});
    auto second = first;
    EXPECT_EQ(first->GetRefCount(), 2);
    // Both handles already refer to the same object, so this assignment must leave the count at 2;
    // the next line then brings it to 1.
    first = second;
    first = {};
    EXPECT_EQ(second->GetRefCount(), 1);
    EXPECT_EQ(log, Log{});
    second = {};
    EXPECT_EQ(std::exchange(log, {}), (Log{"released", "destroyed"}));

    // No handle comes back from a failed Init, so creation itself has to let the object go before
    // the exception reaches the caller.
    EXPECT_THAT([&] { Shape::Create("shape", {&log, true}); }, Raises<AQVInternalException>("no good"));
    EXPECT_EQ(log, (Log{"released", "destroyed"}));
}

TEST(HelpTagMap, LivesFromItsFirstUserToItsLast) {
    // A Release without a user has to count for nothing. If it took the count to -1, the two
    // Acquires would only reach 1 and the Release after them would already end the map.
    AHelpTagMap::Release();
    AHelpTagMap::Acquire();
    AHelpTagMap::Acquire();
    AHelpTagMap::Release();
    EXPECT_TRUE(AHelpTagMap::Exists());
    AHelpTagMap::Release();
    EXPECT_FALSE(AHelpTagMap::Exists());
    EXPECT_THAT(AHelpTagMap::GetInstance, Raises<AQVNotReadyException>("Invalid AHelpTagMap."));
}

TEST(HelpTagMap, AnswersBothTextsOrTheMarker) {
    AHelpTagMap::Acquire();
    const ScopeExit release(AHelpTagMap::Release);
    AHelpTagMap& map = AHelpTagMap::GetInstance();
    map.AddHelpTag("Roll", "Replaced.", "");

    struct Case {
        const char* name;
        bool known;
        AQVString whenSelected, whenNotSelected;
    };
    const AQVString fast = "This option prints your document as fast as possible, but at a lower quality.";
    const AQVString good = "This option prints your document with good quality and good speed.";
    const AQVString sharp = "This panel allows you to adjust the amount of sharpening applied to your images.";
    // Names are matched with their case, so three spellings of Everyday give two different texts
    // and one unknown name. The ge.Off row is known although both its texts are the marker, so
    // only the return value tells it from an unknown name.
    for (const Case& c : std::initializer_list<Case>{
             {"Quality.Everyday", true, fast, fast},
             {"Quality.everyday", true, good, good},
             {"Quality.EVERYDAY", false, kHelpTagNotSupported, kHelpTagNotSupported},
             {"Sharpness", true, sharp + " This is the current selection.", sharp},
             {"ge.Off", true, kHelpTagNotSupported, kHelpTagNotSupported},
             {"Roll", true, "Replaced.", kHelpTagNotSupported},
         }) {
        SCOPED_TRACE(c.name);
        AQVString whenSelected, whenNotSelected;
        EXPECT_EQ(map.GetHelpTags(c.name, whenSelected, whenNotSelected), c.known);
        EXPECT_EQ(whenSelected, c.whenSelected);
        EXPECT_EQ(whenNotSelected, c.whenNotSelected);
    }
}

TEST(HelpTagMap, HasNoNameTwiceInItsTable) {
    std::set<std::string> names;
    for (const HelpTagRow& row : GetHelpTagTable()) EXPECT_TRUE(names.insert(row.name).second) << row.name;
}

}  // namespace
