/*
 * Builds a printer model from a parsed TOML document in a fixed order: settings with their values,
 * then the rules and states that name them, then the heuristics that pair paper sources with
 * sizes. fSettings and fReaders run in parallel, and the position of a setting in them is what
 * rules, states and heuristics store. The finished model must pass a trial search before
 * LoadPrinterModel returns it. Mistakes end in Fail, with the node or line at fault.
 */
#include "model/ModelLoader.h"

#include "model/ASolver.h"
#include "model/AValueListReader.h"
#include "model/SettingCatalog.h"

using namespace ModelFile;

namespace {

// Accepts just the names that a variant writes for the states, so reading and writing cannot drift
// apart.
EnabledState ReadState(const toml::node& node) {
    const AQVString name(AsText(node));
    for (const EnabledState state : kEnabledStates) {
        if (AVariant(state).ToCodeString() == name) return state;
    }
    Fail(node, "unknown state " + Quoted(AsText(node)));
}

AVariant ReadPrototype(const SettingKind& kind, const toml::table& table) {
    if (!table.contains("type")) return kind.makeValue();
    const toml::node& type = table.at("type");
    // Only a kind with this trait may choose its type; for the others even naming the right one is
    // refused.
    if (kind.trait != SettingKind::kShortOrLong) Fail(type, "the type of " + Quoted(kind.codeName) + " is fixed");
    if (AsText(type) != "short" && AsText(type) != "long") Fail(type, R"(the type is "short" or "long")");
    return AVariant::OfType(AQVString(AsText(type)));
}

void RefuseUnsolvableDefaults(const APrinterModel& model) {
    std::vector<AChoice> defaults;
    for (const ASettingModel& setting : model.GetSettings()) defaults.push_back(setting.GetDefault());
    try {
        // All weights are zero, so any setting may move and the defaults may conflict with each
        // other. The model is refused only when no assignment at all satisfies the rules,
        // including those that the heuristics derive from the defaults. The solution itself is not
        // needed.
        ASolver(model, defaults, std::vector<UInt32>(defaults.size())).FindSolution();
    } catch (const ANoSolutionException& failure) {
        Fail(failure.GetLine(), "no choice of values satisfies this together with the other rules");
    }
}

// Keeps a reference to the document, which must outlive it. Read moves the settings and lists out,
// so a reader serves for one model.
class AModelReader {
public:
    AModelReader(const toml::table& document, std::filesystem::path folder)
        : fDocument(document), fFolder(std::move(folder)) {}

    std::shared_ptr<const APrinterModel> Read() {
        RefuseKeysOtherThan(fDocument, {"printer", "papers", "settings", "rules", "states"});
        RefuseKeysOtherThan(OptionalTable(fDocument, "printer"), {"name", "kind", "version", "device", "paper"});
        // Settings come first, because rules and states look up their names in fPositions and
        // their values in fReaders.
        ReadSettings(OptionalTable(fDocument, "settings"));

        std::vector<ARule> rules;
        for (const toml::node& rule : OptionalArray(fDocument, "rules")) {
            RefuseKeysOtherThan(AsTable(rule), {"forbid"});
            rules.push_back(ReadCombination(Required(AsTable(rule), "forbid")));
        }
        for (const toml::node& entry : OptionalArray(fDocument, "states")) ReadStateRule(AsTable(entry));

        APrinterModel::Heuristics heuristics;
        for (const auto& [source, line] : fSources) {
            // Every source is paired with every size that must fit it: two sources and one size
            // give two heuristics. They refer to settings by position, so moving fSettings into
            // the model does not disturb them.
            for (const size_t size : fSizesToFit) {
                heuristics.push_back(std::make_shared<APaperSourceHeuristic>(source, size, line));
            }
        }

        // The lists leave the readers only now. After TakeValues, PositionOf would have nothing to
        // search, so no rule, state or default can be read beyond this point.
        for (size_t setting = 0; setting < fSettings.size(); ++setting) {
            fSettings[setting].values = fReaders[setting].TakeValues();
        }
        return std::make_shared<APrinterModel>(std::move(fSettings), std::move(rules), std::move(heuristics));
    }

private:
    void ReadSettings(const toml::table& settings) {
        if (settings.empty()) Fail(0, "there are no [settings]");
        // Following the catalog rather than the file makes the positions independent of the order
        // in which the file lists its settings.
        for (const SettingKind& kind : AllSettingKinds()) {
            if (const toml::node* table = settings.get(kind.codeName)) ReadSetting(kind, AsTable(*table));
        }
        // Called only for its failure: a name that is not in the catalog got no position above and
        // is refused here.
        for (const auto& [codeName, table] : settings) SettingNamed(codeName, table);
    }

    void ReadSetting(const SettingKind& kind, const toml::table& table) {
        const size_t position = fSettings.size();
        const AVariant prototype = ReadPrototype(kind, table);
        // This reference and the next hold only until their vectors grow, so nothing below may add
        // another setting or reader.
        ASettingModel& setting = fSettings.emplace_back();
        AValueListReader& reader = fReaders.emplace_back(kind.codeName, prototype, fFolder);
        // The key is a view of the catalog's code name, which must outlive this reader.
        fPositions.emplace(kind.codeName, position);

        const toml::node* defaultValue = table.get("default");
        if (prototype.Holds<APaperSizeUnique>()) {
            // The values come from the document's papers, so "values" and "range" are not accepted
            // here.
            RefuseKeysOtherThan(table, {"default", "rank", "open", "state", "fits-source"});
            reader.ReadPapers(OptionalTable(fDocument, "papers"));
            // The setting's own default wins over the printer's paper. The node is null when
            // neither is given, and then no default is looked up.
            if (!defaultValue) defaultValue = fDocument["printer"]["paper"].node();
            if (OptionalFlag(table, "fits-source", true)) fSizesToFit.push_back(position);
            setting.ticketHeuristics = {std::make_shared<APaperSizeTicketHeuristic>(reader.GetValues())};
        } else {
            RefuseKeysOtherThan(table, {"default", "rank", "open", "state", "values", "range", "type"});
            ReadValues(table, prototype, reader);
        }
        // An empty list would leave no value for a default, and ASolver::Suppose reads the first
        // value to learn the type.
        if (reader.GetValues().GetCount() == 0) Fail(table, Quoted(kind.codeName) + " has no values");
        // The line goes into the rules that the heuristic makes, so a failed search can point to
        // this setting's table.
        if (prototype.Holds<APaperSourceUnique>()) fSources.emplace_back(position, LineOf(table));

        setting.codeName = kind.codeName;
        setting.userName = kind.userName;
        setting.fromSession = kind.trait == SettingKind::kFromSession;
        setting.rank = OptionalInteger(table, "rank", 0);
        setting.open = OptionalFlag(table, "open", false);
        // The name can be resolved only after the reader has its values.
        if (defaultValue) setting.defaultPosition = reader.PositionOf(*defaultValue);
        if (table.contains("state")) setting.stateOtherwise = ReadState(table.at("state"));
    }

    static void ReadValues(const toml::table& table, const AVariant& prototype, AValueListReader& reader) {
        if (table.contains("values") && table.contains("range"))
            Fail(table, "a setting has values or a range, not both");
        if (table.contains("values")) {
            reader.ReadValues(AsArray(table.at("values")));
        } else if (table.contains("range")) {
            reader.ReadRange(AsArray(table.at("range")));
        } else if (prototype.Holds<bool>()) {
            // A truth value without a list gets both values, false at position 0 and true at 1.
            // Any other type stays empty here, which ReadSetting refuses.
            reader.ReadValues(toml::array{false, true});
        }
    }

    void ReadStateRule(const toml::table& entry) {
        RefuseKeysOtherThan(entry, {"settings", "state", "when"});
        const AStateRule rule{ReadCombination(Required(entry, "when")), ReadState(Required(entry, "state"))};
        if (rule.state == kStateEnabled) Fail(entry.at("state"), "say when the setting is not enabled instead");
        // One entry may name several settings, and each gets its own copy of the rule, after those
        // from earlier entries.
        for (const toml::node* name : OneOrMore(Required(entry, "settings"))) {
            fSettings[SettingNamed(AsText(*name), *name)].stateRules.push_back(rule);
        }
    }

    ARule ReadCombination(const toml::node& node) const {
        ARule rule{{}, LineOf(node)};
        for (const auto& [codeName, values] : AsTable(node)) {
            rule.terms.push_back(ReadTerm(SettingNamed(codeName, values), values));
        }
        if (rule.terms.empty()) Fail(node, "the combination names no setting");
        return rule;
    }

    ATerm ReadTerm(size_t setting, const toml::node& node) const {
        // A table means negation: { not = ["a", "b"] } gives a negated term with the positions of
        // "a" and "b", while a bare value or list gives a plain term.
        ATerm term{setting, {}, node.is_table()};
        if (term.negated) RefuseKeysOtherThan(AsTable(node), {"not"});
        for (const toml::node* value : OneOrMore(term.negated ? Required(AsTable(node), "not") : node)) {
            term.values.push_back(fReaders[setting].PositionOf(*value));
        }
        // Sorting brings equal positions together, so 2, 0, 2 becomes 0, 2, 2 and is refused.
        // Comparing positions rather than texts also catches a file that is named once by its path
        // and once by its URL.
        std::ranges::sort(term.values);
        if (std::ranges::adjacent_find(term.values) != term.values.end()) Fail(node, "a value is named twice");
        return term;
    }

    size_t SettingNamed(std::string_view codeName, const toml::node& where) const {
        const auto found = fPositions.find(codeName);
        if (found == fPositions.end()) Fail(where, "unknown setting " + Quoted(codeName));
        return found->second;
    }

    const toml::table& fDocument;
    std::filesystem::path fFolder;
    // The values of each setting stay with its reader until the rules have been read.
    std::vector<ASettingModel> fSettings;
    std::vector<AValueListReader> fReaders;
    std::unordered_map<std::string_view, size_t> fPositions;
    // The settings of sources, each with its line, and those of the sizes that they must take.
    std::vector<std::pair<size_t, long>> fSources;
    // Positions of the paper size settings whose "fits-source" is not false.
    std::vector<size_t> fSizesToFit;
};

}  // namespace

std::shared_ptr<const APrinterModel> LoadPrinterModel(const std::filesystem::path& file) {
    std::shared_ptr<const APrinterModel> model;
    const auto read = [&](const toml::table& document) {
        // Files named in the model are found relative to the model file's own folder, not the
        // working directory.
        model = AModelReader(document, file.parent_path()).Read();
        // Runs inside the callback, so that its failure takes the same way out as a mistake found
        // while reading.
        RefuseUnsolvableDefaults(*model);
    };
    if (CFRef<CFStringRef> error; !Read(file, read, error.Receive())) {
        throw AQVException(kPMGeneralError, CFStringGetUTF8(error.Get()));
    }
    return model;
}
