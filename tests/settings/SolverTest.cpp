/*
 * Checks the settings solver against brute force. Puzzle draws a small random model from a seed,
 * writes it as TOML for the real loader and works out the right answers itself, by listing every
 * assignment and dropping those its rules forbid. The first test gives each puzzle to a TestJob
 * and compares refusals, solutions and valid codes. Cost and ValidCodes spell out the solver's
 * preferences a second time, so a change to those preferences has to be made here as well. The
 * second test uses one hand-made model on which a naive search would not finish.
 */
#include <random>
#include <sstream>

#include "settings/TestJob.h"

namespace {

// Settings that take any small numbers, in the order of kSettingCodeNames.
constexpr std::array kNames{"saturation", "brightness", "color-tone", "cyan", "magenta", "yellow"};

// A small random model and job, with every answer worked out from all of its assignments.
class Puzzle {
public:
    using Values = std::vector<int>;

    // The listed values are 0 to count - 1. A higher rank makes a setting firmer, and among equal
    // ranks a higher weight does.
    struct Variable {
        int count, defaultValue, rank;
        bool open;
        // `count` for a value outside the list.
        int value;
        UInt32 weight;
    };

    // The same seed has to give the same puzzle, so the order of the draws matters: adding or
    // moving one changes every later draw. Braced lists are evaluated from left to right, which
    // keeps the draws inside them in order too.
    explicit Puzzle(unsigned seed) : fRandom(seed) {
        for (size_t i = 0; i < kNames.size(); ++i) {
            const int count = 1 + Below(4);
            const bool open = Below(4) == 0;
            constexpr UInt32 kWeights[] = {0, 0, 10, 20, 20, kFixedWeight};
            // An open variable may start outside its list: with count 3 the value is drawn from 0
            // to 3, and 3 is the one that is not listed.
            variables.push_back({count, Below(count), Below(3), open, Below(count + open), kWeights[Below(6)]});
        }
        for (int rules = Below(14); rules > 0; --rules) {
            Rule& rule = fRules.emplace_back();
            for (int terms = 2 + Below(2); terms > 0; --terms) {
                const int variable = Below(kNames.size());
                // The two drawn values may coincide, and a variable drawn twice replaces its
                // earlier term, so a rule ends up with one to three variables of one or two values
                // each. It is never empty; an empty rule would forbid every assignment in
                // Solutions.
                rule[variable] = {{Below(variables[variable].count), Below(variables[variable].count)}, Below(3) == 0};
            }
        }
    }

    std::string Toml() const {
        std::ostringstream text;
        for (size_t i = 0; i < kNames.size(); ++i) {
            const Variable& variable = variables[i];
            text << "[settings." << kNames[i] << "]\nrange = [0, " << variable.count - 1
                 << "]\ndefault = " << variable.defaultValue << "\nrank = " << variable.rank
                 << "\nopen = " << std::boolalpha << variable.open << "\n";
        }
        for (const Rule& rule : fRules) {
            text << "[[rules]]\n";
            for (const auto& [variable, term] : rule) {
                // A negated term on cyan with the values 0 and 2 becomes "forbid.cyan.not = [0, 2,
                // ]"; TOML allows the trailing comma in an array.
                text << "forbid." << kNames[variable] << (term.negated ? ".not" : "") << " = [";
                for (const int value : term.values) text << value << ", ";
                text << "]\n";
            }
        }
        return text.str();
    }

    // Tells whether the model can be met by listed values alone, whatever the current values are.
    // When it cannot, the loader is expected to refuse the model.
    bool HasSolutionInLists() const {
        return std::ranges::any_of(Solutions(fRules), [&](const Values& values) {
            for (size_t i = 0; i < values.size(); ++i) {
                if (values[i] == variables[i].count) return false;
            }
            return true;
        });
    }

    std::optional<Changes> BestChanges() const {
        std::vector<Values> solutions = Solutions(fRules);
        // A setting of fixed weight may not move at all, so a solution that moves one is dropped
        // rather than given a high cost.
        std::erase_if(solutions, [&](const Values& values) {
            return Moves(values, [](const Variable& variable) { return variable.weight == kFixedWeight; });
        });
        if (solutions.empty()) return std::nullopt;

        // There are no ties: places in Cost differs for any two different assignments, so the best
        // one does not depend on the order of the list.
        const Values best = std::ranges::min(solutions, {}, [&](const Values& values) { return Cost(values); });
        Changes changes;
        for (size_t i = 0; i < best.size(); ++i) {
            if (best[i] != variables[i].value) changes[kNames[i]] = std::to_string(best[i]);
        }
        return changes;
    }

    // Finds the codes that the asked setting can take while every other setting of the same or a
    // higher rank keeps its value. Settings of lower rank may move freely, and weights play no
    // part.
    Codes ValidCodes(int asked) const {
        const auto isHeld = [&](const Variable& variable) {
            // Compares addresses, so it has to be given elements of variables itself and not
            // copies.
            return &variable != &variables[asked] && variable.rank >= variables[asked].rank;
        };
        std::set<int> concerned{asked};
        std::vector<Rule> rules;
        // Follows the rules outwards from the asked setting. A held setting does not pass the
        // search on, so a conflict that is linked only through held settings cannot empty the
        // answer. Five rounds are enough to reach all six variables, and the last one collects the
        // rules for the complete set.
        for (size_t round = 0; round < kNames.size(); ++round) {
            rules = fRules;
            std::erase_if(rules, [&](const Rule& rule) {
                return std::ranges::none_of(concerned, [&](int variable) { return rule.contains(variable); });
            });
            for (const Rule& rule : rules) {
                for (const auto& [variable, term] : rule) {
                    if (!isHeld(variables[variable])) concerned.insert(variable);
                }
            }
        }

        std::set<std::string> codes;
        for (const Values& values : Solutions(rules)) {
            const bool listed = values[asked] < variables[asked].count;
            if (listed && !Moves(values, isHeld)) codes.insert(std::to_string(values[asked]));
        }
        return {codes.begin(), codes.end()};
    }

    std::vector<Variable> variables;

private:
    struct Term {
        std::set<int> values;
        bool negated;
    };
    using Rule = std::map<int, Term>;

    // The standard fixes the output of mt19937 but not that of its distributions, so the plain
    // remainder keeps the puzzles the same with every library.
    int Below(size_t limit) { return static_cast<int>(fRandom() % limit); }

    // Builds the full product one variable at a time and then filters it. With at most five values
    // for each of six variables that is 15625 assignments at the most.
    std::vector<Values> Solutions(const std::vector<Rule>& rules) const {
        std::vector<Values> all{{}};
        for (const Variable& variable : variables) {
            for (const Values& start : std::exchange(all, {})) {
                // A current value outside the list is a candidate too, as the setting may stay
                // there. With count 3 and value 3 the candidates are 0 to 3; with value 1 they are
                // 0 to 2.
                for (int value = 0; value < std::max(variable.count, variable.value + 1); ++value) {
                    all.emplace_back(start).push_back(value);
                }
            }
        }
        for (const Rule& rule : rules) {
            std::erase_if(all, [&](const Values& values) {
                // A rule forbids an assignment only when all of its terms hold; a negated term
                // holds for the values that it does not name.
                return std::ranges::all_of(rule, [&](const auto& entry) {
                    return entry.second.values.contains(values[entry.first]) != entry.second.negated;
                });
            });
        }
        return all;
    }

    bool Moves(const Values& values, auto isHeld) const {
        for (size_t i = 0; i < values.size(); ++i) {
            if (isHeld(variables[i]) && values[i] != variables[i].value) return true;
        }
        return false;
    }

    // First which settings move, then where to; in both, the firmest setting counts most.
    std::pair<Values, Values> Cost(const Values& values) const {
        std::set<std::tuple<int, int, size_t>> order;
        for (size_t i = 0; i < values.size(); ++i) {
            // The signs are turned so that the set yields the highest rank first, then the highest
            // weight, then the order of the names.
            order.emplace(-variables[i].rank, -static_cast<int>(variables[i].weight), i);
        }
        Values moves, places;
        for (const auto& [rank, weight, i] : order) {
            // Vectors compare element by element, so moving two loose settings, {0, 1, 1}, is
            // cheaper than moving the firmest one alone, {1, 0, 0}.
            moves.push_back(values[i] != variables[i].value);
            // -1 puts the default before every other value; after it the lower value wins.
            places.push_back(values[i] == variables[i].defaultValue ? -1 : values[i]);
        }
        return {moves, places};
    }

    std::mt19937 fRandom;
    std::vector<Rule> fRules;
};

TEST(Solver, AgreesWithExhaustiveSearch) {
    const ScratchFolder folder;
    const auto file = folder / "model.toml";
    int refused = 0, unsolvable = 0, severalMoved = 0;

    // Stops at the first seed that fails, whose number and model the trace prints.
    for (unsigned seed = 0; seed < 500 && !HasFailure(); ++seed) {
        const Puzzle puzzle(seed);
        SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + puzzle.Toml());
        WriteFile(file, puzzle.Toml());
        if (!puzzle.HasSolutionInLists()) {
            EXPECT_THROW(LoadPrinterModel(file), AQVException);
            ++refused;
            continue;
        }

        TestJob job(file);
        for (size_t i = 0; i < kNames.size(); ++i) {
            job.Store(kNames[i], static_cast<short>(puzzle.variables[i].value));
            job[kNames[i]].SetWeight(puzzle.variables[i].weight);
        }
        if (const auto changes = puzzle.BestChanges()) {
            EXPECT_EQ(ChangesOf(job.FindValidSolution(false)), *changes);
            severalMoved += changes->size() > 1;
        } else {
            EXPECT_THROW(job.FindValidSolution(false), AQVNotFoundException);
            ++unsolvable;
        }
        for (size_t i = 0; i < kNames.size(); ++i) {
            EXPECT_EQ(job.ValidCodes(kNames[i]), puzzle.ValidCodes(static_cast<int>(i))) << kNames[i];
            const Codes expected = puzzle.ValidCodes(static_cast<int>(i));
            const ASetting& setting = job[kNames[i]];
            for (const auto& [reference, value] : setting.GetAllValidValues()) {
                EXPECT_EQ(setting.IsValidReference(reference), std::ranges::count(expected, CodeOf(value)) == 1)
                    << kNames[i] << " = " << CodeOf(value) << ", tried alone";
            }
            // Asking for solutions and valid codes must not have changed the job itself.
            EXPECT_EQ(job.Get<short>(kNames[i]), puzzle.variables[i].value);
        }
    }
    // The seeds have to reach every kind of outcome.
    EXPECT_GT(std::min({refused, unsolvable, severalMoved}), 20);
}

// Trying the combinations of the sliders, each in a conflict of its own, would take 50^8 steps.
TEST(Solver, DoesNotRetryOtherConflictsForOneWithoutSolution) {
    std::string model = "[settings]\nmirror-image = {}\nborderless = {}\nink-saving = {}\nprint-on-hub = {}\n";
    std::string rules;
    for (const std::string slider : {"saturation", "cyan", "magenta", "yellow", "black", "red", "green", "blue"}) {
        model += slider + " = { range = [0, 50] }\n";
        rules += "[[rules]]\nforbid = { mirror-image = true, " + slider + " = 0 }\n";
    }
    // The four rules cover each combination of borderless and print-on-hub, so mirror-image = true
    // has no solution. Every slider conflict can be solved in 50 ways, and none of them helps.
    for (const std::string first : {"false", "true"}) {
        for (const std::string second : {"false", "true"}) {
            rules += "[[rules]]\nforbid = { mirror-image = true, borderless = " + first + ", print-on-hub = " + second +
                     " }\n";
        }
    }
    const ScratchFolder folder;
    WriteFile(folder / "model.toml", model + rules);
    TestJob job(folder / "model.toml");
    EXPECT_THROW(job.ChangesFor("mirror-image", "true"), AQVNotFoundException);
}

}  // namespace
