/*
 * Tests the typed values of settings and their way through Core Foundation objects, attributes and
 * print tickets. The helpers build values from small dictionaries or from a bare code; the tests
 * then compare, search, convert or store them and read them back. The rule behind most of the
 * cases is that a failed conversion or read raises or returns false and leaves the destination as
 * it was. The Ticket fixture gives two views of one ticket, so a test can write entries directly
 * and read them through the wrapper.
 */
#include "job/SettingKeys.h"
#include "model/AValueList.h"
#include "printing/PMTicketKeys.h"
#include "session/ATicket.h"
#include "support/Exceptions.h"
#include "support/TestSupport.h"

namespace {

// The entries own their Core Foundation objects only until the call returns, so the dictionary has
// to hold its own hold on them by then.
ADictionary Dictionary(std::initializer_list<std::pair<const char*, CFRef<CFTypeRef>>> entries) {
    ADictionary dictionary;
    for (const auto& [key, value] : entries) dictionary.SetDataAsCFType(key, value.Get());
    return dictionary;
}

// Attributes are read by index from an array, so the element is wrapped in an array of one and
// read at index 0. It must not be empty, as the array retains what is appended.
bool ReadAttribute(AVariant& variant, const CFRef<CFTypeRef>& element) {
    const auto array = AdoptCF(CFArrayCreateMutable(nullptr, 1, &kCFTypeArrayCallBacks));
    CFArrayAppendValue(array.Get(), element.Get());
    return variant.FromAttribute(AAttribute(array.Get()), 0);
}

// Gives a value that has a code and nothing else, enough for whatever is found by its code.
template <class T>
AVariant WithCode(const char* code) {
    T value;
    value.SetCodeString(code);
    return AVariant(value);
}

class Ticket : public testing::Test {
protected:
    // Adopts the created ticket, so it is released with the fixture. It is declared first and
    // therefore outlives fTicket, which refers to it.
    CFRef<PMTicketRef> fRef = AdoptCF(PMTicketCreate());
    ATorvelTicketUnique fTicket{fRef.Get()};
};

}  // namespace

TEST(Variant, KeepsTheIntegerTypesApart) {
    const AVariant five[] = {AVariant(short{5}), AVariant(UInt16{5}), AVariant(5), AVariant(5L),
                             AVariant(BindingType{5})};
    for (const AVariant& a : five) {
        // All five hold the number 5, yet each equals only itself: the type is part of the value.
        for (const AVariant& b : five) EXPECT_EQ(a == b, &a == &b) << a.GetTypeName().GetName();
    }

    // The comparison of variants returns false for different types, but isEqual on the
    // implementation expects equal types and raises. Callers at that level have to check the type
    // first.
    EXPECT_THAT([&] { five[0].GetImpl()->isEqual(*five[2].GetImpl()); },
                Raises<AQVBadParameterException>("Bad type passed to variant_full_t::ImplBase::isEqual"));
    EXPECT_THROW(variant_cast<bool>(five[3]), AQVBadCastException);
    EXPECT_THAT([] { variant_cast<bool>({}); },
                Raises<AQVBadParameterException>("Attempting to apply variant_cast to an empty variant"));
}

// This equality is not transitive: {1, draft} equals {2, draft} by code and {1, fast} by number,
// but those two differ. Values that are equal can still be ordered by number, as 1 is less than 2,
// so a sorted search or a hash cannot stand in for the comparison.
TEST(Variant, EnumeratedValuesAreEqualByNumberOrCode) {
    const AVariant one(AQualityValue(PrintQualityMode{1}, "", "draft"));
    const AVariant sameCode(AQualityValue(PrintQualityMode{2}, "", "draft"));
    const AVariant sameNumber(AQualityValue(PrintQualityMode{1}, "", "fast"));

    EXPECT_EQ(one, sameCode);
    EXPECT_EQ(one, sameNumber);
    EXPECT_NE(sameCode, sameNumber);
    EXPECT_TRUE(one.GetImpl()->isLessThan(*sameCode.GetImpl()));
    EXPECT_FALSE(one.GetImpl()->isLessThanCustom(*sameCode.GetImpl()));
}

// Media, sizes, sources and profiles are found through their codes; enumerated values, equal by number or by code,
// by a search. Either way the answer is the first listed value that equals the one asked for.
TEST(ValueList, LocatesTheFirstEqualValue) {
    AValueList media;
    for (const char* code : {"plain", "photo", "cd", "photo"}) media.Append(WithCode<APaperTypeUnique>(code));
    AValueList qualities;
    qualities.Append(AVariant(AQualityValue(PrintQualityMode{1}, "", "draft")));
    qualities.Append(AVariant(AQualityValue(PrintQualityMode{2}, "", "normal")));

    // The structure refers to the lists instead of copying them. A value that is not found gets
    // the position after the last one: 4 for the media and 2 for the qualities.
    const struct {
        const AValueList& list;
        AVariant value;
        size_t position;
    } cases[] = {
        {media, WithCode<APaperTypeUnique>("cd"), 2},
        {media, WithCode<APaperTypeUnique>("photo"), 1},
        {media, WithCode<APaperTypeUnique>("dvd"), 4},
        {media, WithCode<APaperSourceUnique>("cd"), 4},
        {media, AVariant(), 4},
        {media, AVariant(AQualityValue(PrintQualityMode{1}, "", "cd")), 4},
        {qualities, AVariant(AQualityValue(PrintQualityMode{9}, "", "normal")), 1},
        {qualities, AVariant(AQualityValue(PrintQualityMode{1}, "", "other")), 0},
        {qualities, WithCode<APaperTypeUnique>("draft"), 2},
    };
    for (const auto& [list, value, position] : cases) {
        const AChoice choice = list.Locate(value);
        EXPECT_EQ(choice.position, position) << value.GetTypeName().GetName();
        EXPECT_EQ(list.Lists(choice), position < list.GetCount());
    }
}

TEST(Variant, RaisesForAValueWithoutText) {
    EXPECT_EQ(AVariant(kDuplexAutomatic).ToUserString(), "automatic");
    EXPECT_EQ(AVariant(kStateLocked).ToCodeString(), "locked");

    // The expected names are those of typeid under the Itanium C++ ABI: the length and then the
    // name, as in "10DuplexMode", and "i" for int. A locked state has a code, as shown above, but
    // no text for the user.
    const std::pair<AVariant, std::string> cases[] = {{AVariant(DuplexMode{3}), "10DuplexMode"},
                                                      {AVariant(DuplexMode{-1}), "10DuplexMode"},
                                                      {AVariant(BindingType{0}), "11BindingType"},
                                                      {AVariant(kStateLocked), "12EnabledState"},
                                                      {AVariant(1), "i"},
                                                      {AVariant(AValueContainerType()), "19AValueContainerType"}};
    for (const auto& test : cases) {
        EXPECT_THAT([&] { test.first.ToUserString(); },
                    Raises<AQVBadParameterException>("Unspecified string representation of type: " + test.second));
    }
}

TEST(Variant, AFailedConversionKeepsTheValue) {
    // This record does have a code. A paper type that took over "other" before it noticed the
    // unfit rest would fail the comparison below.
    const auto recordWithoutNumber = ToCFType(Dictionary({{"code", ToCFType("other")}, {"vendor", ToCFType(1)}}));
    for (const AVariant& original :
         {AVariant(kDuplexManual), AVariant(short{3}), AVariant(3), AVariant(true), AVariant(kGrayscaleBlackOnly),
          AVariant(APaperTypeUnique(Dictionary({{"code", ToCFType("plain")}})))}) {
        // A text that is no known code, a number with a fraction, the incomplete record and no
        // object at all.
        for (const auto& bad : {ToCFType("nonsense"), ToCFType(0.5), recordWithoutNumber, CFRef<CFTypeRef>()}) {
            AVariant value = original;
            EXPECT_FALSE(value.FromCFType(bad.Get())) << original.GetTypeName().GetName();
            EXPECT_TRUE(CFEqual(value.ToCFType().Get(), original.ToCFType().Get()));
        }
    }
}

TEST(Variant, ReadsAttributesWithoutTouchingOtherHandles) {
    const AVariant shared(kDuplexOff);
    // A copy of the handle: reading into it must not change the value that shared still shows.
    AVariant duplex = shared;
    ASSERT_TRUE(ReadAttribute(duplex, ToCFType("automatic")));
    EXPECT_FALSE(ReadAttribute(duplex, ToCFType("sideways")));
    EXPECT_EQ(variant_cast<DuplexMode>(duplex), kDuplexAutomatic);
    EXPECT_EQ(variant_cast<DuplexMode>(shared), kDuplexOff);

    AVariant narrow(short{0});
    // A number too large for a short is accepted here and keeps its low 16 bits: 70000 - 65536 =
    // 4464.
    ASSERT_TRUE(ReadAttribute(narrow, ToCFType(70000L)));
    EXPECT_EQ(variant_cast<short>(narrow), 4464);
}

TEST_F(Ticket, KeepsEveryKindOfValueWhole) {
    AValueContainerType account;
    account.SetCodeName("from-user");
    account.SetValue(AVariant(AQVString("Studio 4")));
    // One record serves the paper type, the paper size and the profile. Each has to carry all of
    // its fields through the ticket, including those that belong to the other kinds.
    const ADictionary record = Dictionary({{"code", ToCFType("customized")},
                                           {"id", ToCFType("M-17")},
                                           {"category", ToCFType("Discs")},
                                           {"profile-id", ToCFType(9)},
                                           {"custom-url", ToCFType("file:///p.icc")},
                                           {"size", ToCFType(PMResolution{612, 792})},
                                           {"margins", ToCFType(PMRect{1, 2, 3, 4})}});
    ATicketSettingsContainer container(fTicket);

    for (const AVariant& value :
         {AVariant(true), AVariant(short{-3}), AVariant(UInt16{1180}), AVariant(kDuplexManual),
          AVariant(std::string("a")), AVariant(PMResolution{600, 1200}), AVariant(kGrayscalePhotocopyFax),
          AVariant(account), AVariant(APaperTypeUnique(record)), AVariant(APaperSizeUnique(record)),
          AVariant(AColorSyncProfileUnique(record))}) {
        const char* type = value.GetTypeName().GetName();
        // Each pass writes under the same key, so a value also has to replace one of a different
        // type.
        container.Write("probe", value);
        const AVariant read = container.Read("probe", type);
        EXPECT_EQ(read, value) << type;
        // Records count as equal when their codes match, so the comparison above would miss a lost
        // field. CFEqual compares the whole content.
        EXPECT_TRUE(CFEqual(read.ToCFType().Get(), value.ToCFType().Get())) << type;
    }
    EXPECT_EQ(variant_cast<AColorSyncProfileUnique>(container.Read("probe", "AColorSyncProfileUnique")).GetProfileID(),
              9);
    // The key still holds the profile from the last pass. Asking for another type gives an empty
    // variant and does not raise.
    EXPECT_TRUE(container.Read("probe", "bool").IsEmpty());

    container.Remove("probe");
    EXPECT_NO_THROW(container.Remove("probe"));
    EXPECT_TRUE(container.Read("probe", "AColorSyncProfileUnique").IsEmpty());
}

TEST_F(Ticket, AccessorsRaiseAndLeaveTheDestinationAlone) {
    SInt32 number = 7;
    ATicketImpl none;
    // Both the pointer and the ticket are missing here; the message shows that the pointer is
    // checked first.
    EXPECT_THAT([&] { none.Get<SInt32>("key", nullptr); },
                Raises<AQVBadParameterException>("NULL pointer passed to ATicketImpl::Get<T>"));
    EXPECT_THAT([&] { none.Get("key", &number); }, Raises<AQVNotReadyException>("No ticket in ATicketImpl::Get<T>"));

    // The entry is a double that another client has locked. Reading it as an integer fails because
    // of the type, and writing it fails because of the lock.
    ASSERT_EQ(PMTicketSetDouble(fRef.Get(), CFSTR("someone else"), CFSTR("key"), 1.0, true), noErr);
    EXPECT_THAT([&] { fTicket.GetImpl().Get("key", &number); },
                Raises<AQVException>("PMTicketGet failed in ATicketImpl::Get<T>"));
    EXPECT_THAT([&] { fTicket.GetImpl().AddItem("key", number); },
                Raises<AQVException>("PMTicketSet failed in ATicketImpl::AddItem(<T>)"));
    EXPECT_EQ(number, 7);
}

TEST_F(Ticket, GivesAPaperSizeThatASourceJudges) {
    const APaperSourceUnique tray(
        Dictionary({{"code", ToCFType("tray")}, {"size-range", ToCFType(PMRect{100, 50, 300, 200})}}));
    // PMRect lists top, left, bottom and right. The paper runs from -1 to height - 1 and from -2
    // to width - 2, so it measures width by height. The page inside it leaves margins of 1, 2, 3
    // and 4. The entries are written unlocked, so each call can replace those of the last.
    const auto paper = [&](double width, double height, bool custom) {
        PMTicketSetCFString(fRef.Get(), nullptr, kPMPaperNameKey, CFSTR("card"), false);
        PMTicketSetPMRect(fRef.Get(), nullptr, kPMPaperRectKey, {-1, -2, height - 1, width - 2}, false);
        PMTicketSetPMRect(fRef.Get(), nullptr, kPMPageRectKey, {0, 0, height - 4, width - 6}, false);
        PMTicketSetBoolean(fRef.Get(), nullptr, kPMIsCustomPaperKey, custom, false);
        return APaperSizeUnique(fTicket);
    };

    // The ticket has no paper entries yet, so this has to come before the first call of paper.
    EXPECT_THROW(APaperSizeUnique{fTicket}, AQVException);
    EXPECT_EQ(paper(200, 300, false).GetPaperSizeMargins(), (PMRect{1, 2, 3, 4}));
    EXPECT_EQ(paper(200, 300, true), kCustomPaperSize);
    // The range allows heights from 100 to 300 and widths from 50 to 200. A sheet 201 wide and 99
    // high is one unit outside both and still accepted. One of 300 by 200 would fit only if
    // turned, and is refused. Custom paper is refused although 200 by 300 lies within the range.
    EXPECT_TRUE(tray.SupportsPaperSize(paper(201, 99, false)));
    EXPECT_FALSE(tray.SupportsPaperSize(paper(300, 200, false)));
    EXPECT_FALSE(tray.SupportsPaperSize(paper(200, 300, true)));
}
