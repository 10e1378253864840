/*
 * Loads printer models, both shipped ones and ones edited or written on the spot, and checks the
 * settings they produce. For faulty models it checks that the exception's message starts with the
 * file and, once the file could be read, the line of the mistake. The last two tests go through a
 * print session instead: its cache loads the session's model into an empty job, and a failure is
 * both thrown and left with the session as its error text.
 */
#include "foundation/CFURL.h"
#include "session/APrintSession.h"
#include "settings/TestJob.h"
#include "support/ModelVariant.h"

namespace {

using testing::ElementsAre;

// Lists the codes in the order of the map, which runs by reference, so it shows the order in which
// the loader numbered the values.
Codes AllCodes(const ASetting& setting) {
    Codes codes;
    for (const auto& [reference, value] : setting.GetAllValidValues()) codes.push_back(CodeOf(value));
    return codes;
}

TEST(ShippedModels, StartValidAndTheFullOneHasEverySetting) {
    for (const char* model : {"printers/disc.toml", "printers/full.toml"}) {
        // Stays in force while the model is loaded, so a reader that followed the locale would
        // stumble over numbers with a decimal point. The tray's width of 340.2 below would show
        // it.
        const DecimalCommaLocale locale;
        TestJob job(SourcePath(model));
        EXPECT_THAT(job.FindValidSolution(false), testing::IsEmpty());
        EXPECT_EQ(job.Get<unsigned short>("outer-diameter"), 1180);
        EXPECT_EQ(job["inner-diameter"].GetAllValidValues().size(), 1031u);
        EXPECT_EQ(variant_cast<APaperSizeUnique>(job.Listed("paper-size", "disc-tray")).GetWidth(), 340.2);
        // The profile's code is a file URL. It is turned back into a path to prove that the file
        // it names is really there.
        EXPECT_TRUE(exists(CFURLGetPath(
            AdoptCF(CFURLCreateWithString(nullptr, AQVString(job.Code("color-profile")).GetCFString(), nullptr))
                .Get())));
    }

    TestJob full;
    for (const CFStringRef name : kSettingCodeNames) {
        const AQVString codeName = AQVString::Retain(name);
        // The lookup must fail for the table's empty names and for no others, so the full model
        // has to define each named setting.
        EXPECT_EQ(full.SettingFromCodeName(codeName) == nullptr, codeName.IsEmpty()) << codeName;
    }
    // The two amounts have similar names but different types, and code that reads them must ask
    // for the right one.
    EXPECT_EQ(full["borderless-amount"].GetTypeTag(), "short");
    EXPECT_EQ(full["second-borderless-amount"].GetTypeTag(), "long");
}

TEST(ModelLoader, KeepsPapersInFileOrderAlsoInAVariant) {
    ModelVariant model;
    // Adds a paper after the shipped ones, makes "a4" the default and drops duplex. The new paper
    // must come last in the list, whatever its size or name.
    model.Add("[papers.card]\nsize = [300, 400]\n[printer]\npaper = 'a4'").Remove("duplex");
    model.Change("mirror-image", "state = 'unsupported'");
    TestJob job(model.Path());
    EXPECT_THAT(AllCodes(job["media-size"]),
                ElementsAre("letter", "letter-borderless", "a4", "a3", "photo-4x6", "disc-tray", "card"));
    EXPECT_EQ(job.Code("paper-size"), "a4");

    job.Set("media-type", "transfer");
    // A state fixed in the model holds whatever the other settings are, here with the transfer
    // medium chosen.
    EXPECT_EQ(job.GetSettingEnabledState("mirror-image"), kStateUnsupported);
    // For a setting that the model lacks, this lookup returns null, while the calls that need its
    // value or state throw.
    EXPECT_EQ(job.SettingFromCodeName("duplex"), nullptr);
    EXPECT_THROW(job.GetSettingValue("duplex"), AQVNotFoundException);
    EXPECT_THROW(job.GetSettingEnabledState("duplex"), AQVNotFoundException);
}

TEST(ModelLoader, RefusesAMistakeWithItsFileAndLine) {
    struct Case {
        // Follows two good lines.
        std::string text;
        std::string error;
    };
    const ScratchFolder folder;
    const auto file = folder / "model.toml";
    // Some cases sit just past a limit. 40000 is more than a short's 32767, and 4294967296 is 2 to
    // the 32nd, one more than 32 bits hold. The range from -1 to 65535 has 65537 values, one too
    // many. For the widest range, even the difference of its ends overflows a signed 64-bit
    // number, so its length can't be found by plain subtraction.
    for (const auto& [text, error] : std::initializer_list<Case>{
             {"duplex = {", ":3: Error while parsing"},
             {"dulpex = {}", ":3: unknown setting \"dulpex\""},
             {"[setings]", ":3: unknown key \"setings\""},
             {"duplex = true", ":3: expected a table"},
             {"duplex = {}", ":3: \"duplex\" has no values"},
             {"borderless = { rnak = 1 }", ":3: unknown key \"rnak\""},
             {"borderless = { rank = 'high' }", ":3: expected a whole number"},
             {"borderless = { state = 'hidden' }", ":3: unknown state \"hidden\""},
             {"cyan = { type = 'long', values = [1] }", ":3: the type of \"cyan\" is fixed"},
             {"duplex = { values = ['off', 'sideways'] }", ":3: \"sideways\" does not fit \"duplex\""},
             {"duplex = { values = [3] }", ":3: 3 does not fit \"duplex\""},
             {"duplex = { values = ['off', 0] }", ":3: 0 is listed twice for \"duplex\""},
             {"duplex = { values = ['off'], default = 'manual' }", ":3: \"manual\" is no value of \"duplex\""},
             {"cyan = { values = [40000] }", ":3: 40000 does not fit \"cyan\""},
             {"cyan = { values = [1.5] }", ":3: 1.5 does not fit \"cyan\""},
             {"outer-diameter = { range = [-1, 5] }", ":3: -1 does not fit \"outer-diameter\""},
             {"cyan = { range = [5, 1] }", ":3: the range ends before it starts"},
             {"color-matching-mode = { range = [-9223372036854775807, 9223372036854775807] }", ":3: the range is too"},
             {"color-matching-mode = { range = [-1, 65535] }", ":3: the range is too long"},
             {"media-categories = { values = [''] }", ":3: a value must not be empty"},
             {"media-type.values = [{ code = '' }]", ":3: \"code\" must not be empty"},
             {"media-type.values = [{ code = 'a' },\n{ code = 'a' }]", ":4: \"a\" is listed twice for \"media-type\""},
             {"media-type.values = [{ code = 'a', vendor = '' },\n{ code = 'b', vnedor = '' }]",
              ":4: unknown key \"vnedor\""},
             {"media-type.values = [{ code = 'a', id = 7 }]", ":3: \"a\" has a missing or wrong entry"},
             {"grayscale.values = [{ code = 'a' }]", ":3: \"a\" has a missing or wrong entry"},
             {"grayscale.values = [{ code = 'a', number = 4294967296 }]", ":3: \"a\" has a missing or wrong entry"},
             {"grayscale.values = [{ code = 'a', number = 1 },\n{ code = 'b', number = 1 }]", ":4: 1 is listed twice"},
             {"color-profile.values = [{ file = 'lost.icc' }]", ":3: there is no file \"lost.icc\""},
             {"paper-size = {}\n[papers.flat]\nsize = [10, 0]", ":5: the paper has no area"},
             {"[[rules]]\nforbid = { duplex = 'off' }", ":4: unknown setting \"duplex\""},
             {"[[rules]]\nforbid = {}", ":4: the combination names no setting"},
             {"[[rules]]\nforbid = { mirror-image = [] }", ":4: the list is empty"},
             {"media-type.values = [{ code = 'a' }]\n[[rules]]\nforbid.media-type = 'b'", ":5: \"b\" is no value of"},
             {"[[rules]]\nforbid = { mirror-image = [false, true] }", ":4: no choice of values satisfies"},
             {"paper-size = {}\npaper-source.values = [{ code = 'slot' }]\n[papers.a]\nsize = [99, 99]",
              ":4: no choice"},
             {"[[states]]\nsettings = 'duplex'\nstate = 'locked'\nwhen.mirror-image = true", ":4: unknown setting"},
         }) {
        WriteFile(file, "[settings]\nmirror-image = {}\n" + text + "\n");
        // Compares only the start of the message, so a case may give a shortened text, such as
        // "the range is too".
        EXPECT_THAT([&] { LoadPrinterModel(file); },
                    testing::ThrowsMessage<AQVException>(testing::StartsWith(file.string() + error)))
            << text;
    }
    // A file that can't be read has no line to report, so the colon follows the path directly.
    const auto missing = folder / "missing.toml";
    EXPECT_THAT([&] { LoadPrinterModel(missing); },
                testing::ThrowsMessage<AQVException>(testing::StartsWith(missing.string() + ": ")));
}

// The first five reached an assertion of the parser, which aborted the sanitizers' build instead of reporting them.
TEST(ModelLoader, TakesARangeOfAsManyValuesAsSixteenBitsHold) {
    ModelVariant model;
    // From -1 to 65534 there are 65534 + 1 + 1 = 65536 values, the longest range that the loader
    // takes.
    model.Change("color-matching-mode", "range = [-1, 65534]");
    TestJob job(model.Path());
    const AValueMap& values = job["color-matching-mode"].GetAllValidValues();
    // The map is keyed by reference, so a number that wrapped round and was used twice would leave
    // fewer entries than this. The first and last values then show that the order held too.
    ASSERT_EQ(values.size(), 65536U);
    EXPECT_EQ(variant_cast<long>(values.begin()->second), -1);
    EXPECT_EQ(variant_cast<long>(values.rbegin()->second), 65534);
}

TEST(ModelLoader, RefusesAMalformedTableHeaderWithItsLine) {
    struct Case {
        std::string text;
        int line;
    };
    const ScratchFolder folder;
    const auto file = folder / "model.toml";
    for (const auto& [text, line] : std::initializer_list<Case>{
             {"[[[a]]", 3},
             {"[[ [a]]", 3},
             {"[=]", 3},
             {"[.a]", 3},
             {"[#]", 3},
             {"[]", 3},
             {"[ [a]]", 3},
             {"[[a]", 3},
             {"# [[[a]]\nb = '''\n[[[a]]\n'''\n[[[a]]", 7},
         }) {
        WriteFile(file, "[settings]\nmirror-image = {}\n" + text + "\n");
        EXPECT_THAT([&] { LoadPrinterModel(file); },
                    testing::ThrowsMessage<AQVException>(
                        testing::StartsWith(file.string() + ":" + std::to_string(line) + ": Error while parsing")))
            << text;
    }
}

// As the system's reader does, the loader reads text beyond ASCII as later releases of toml++ do, not as 3.3.0.
TEST(ModelLoader, RefusesTextBeyondASCIIOutsideStringsAndCommentsWithItsLine) {
    struct Case {
        // Follows two good lines.
        std::string text;
        // Empty where the model is good.
        std::string error;
    };
    const ScratchFolder folder;
    const auto file = folder / "model.toml";
    // The first four cases have the character in a key, after a value, in a header and in a
    // number, and the message must quote it whole, not as single bytes. The last two have it in a
    // comment and in strings, one of them running over two lines, where it is allowed.
    for (const auto& [text, error] : std::initializer_list<Case>{
             {"dupléx = {}", ":3: Error while parsing key-value pair: expected '=', saw 'é'"},
             {"duplex = {} é", ":3: Error while parsing key-value pair: expected a comment or whitespace, saw 'é'"},
             {"[séttings.x]", ":3: Error while parsing table header: expected ']', saw 'é'"},
             {"cyan = { range = [1, 2§] }", ":3: Error while parsing decimal integer: expected digit, saw '§'"},
             {"# à deux faces", ""},
             {"media-categories = { values = ['Étiquettes', \"\"\"Disques \\\n  à imprimer\"\"\"] }", ""},
         }) {
        // Names the case for either branch below, since the texts are all written to the same
        // file.
        SCOPED_TRACE(text);
        WriteFile(file, "[settings]\nmirror-image = {}\n" + text + "\n");
        if (error.empty()) {
            EXPECT_NO_THROW(LoadPrinterModel(file));
        } else {
            EXPECT_THAT([&] { LoadPrinterModel(file); }, Raises<AQVException>(file.string() + error));
        }
    }
}

TEST(JobSettingsCache, FillsFromTheSessionsModelOrLeavesTheReasonWithIt) {
    ModelVariant model("disc");
    const auto session = AdoptCF(PMSessionCreate(model.Path(), nullptr, nullptr));
    const AJobSettingsCache cache = APrintSession(session).GetJobSettingsCache();
    // Starts without settings; Fill supplies them from the model of the session.
    AJobSettings job(true);
    cache.Fill(job);
    EXPECT_EQ(CodeOf(job.GetSettingValue("media-type")), "cd");
    EXPECT_EQ(PMSessionGetError(session.Get()), nullptr);

    // "vinyl" is no listed medium, so the changed model is faulty. The session was created before
    // the change, and the failure below shows that Fill reads the model again instead of reusing
    // its first result.
    model.Change("media-type", "default = 'vinyl'").Path();
    EXPECT_THROW(cache.Fill(job), AQVException);
    // The dot before vinyl stands for the quotation mark. The line is left open, because it
    // depends on where the shipped model has this setting.
    EXPECT_THAT(CFStringGetUTF8(PMSessionGetError(session.Get())), testing::ContainsRegex("model.toml:[0-9]+: .vinyl"));
}

TEST(JobSettingsCache, NamesEachSettingThatTheJobLacksAndLeavesTheReasonWithTheSession) {
    ModelVariant model("disc");
    const std::filesystem::path file = model.Remove("mirror-image").Remove("duplex").Path();
    const auto session = AdoptCF(PMSessionCreate(file, nullptr, nullptr));
    const AJobSettingsCache cache = APrintSession(session).GetJobSettingsCache();
    AJobSettings job(true);
    // Missing settings are no error at this point. They matter only once RequireSettings is asked
    // for them.
    cache.Fill(job);
    const SettingIndex needed[] = {Setting::kDuplex, Setting::kMediaType, Setting::kMirrorImage};
    // Passes on just the middle entry, the media type, which the model still has. So the call
    // succeeds and the session stays without an error.
    cache.RequireSettings(job, std::span(needed).subspan(1, 1));
    EXPECT_EQ(PMSessionGetError(session.Get()), nullptr);

    // The missing names appear in the order of the needed list, with the media type left out
    // because it is present.
    const std::string reason =
        file.string() + R"(: The model lacks "duplex" and "mirror-image", which the print session needs.)";
    EXPECT_THAT([&] { cache.RequireSettings(job, needed); }, testing::ThrowsMessage<AQVException>(reason));
    // The session must hold the same text as the exception, for callers that only look at the
    // session's error.
    EXPECT_EQ(CFStringGetUTF8(PMSessionGetError(session.Get())), reason);
}

}  // namespace
