/*
 * Reads a model file as TOML and turns whatever is wrong with it into one error text with a line
 * number. Read loads the text, gets a table from a cache of one entry and passes it to the
 * caller's function. The helpers below pick values out of that table and report a bad one through
 * Fail, which throws a Fault. Only Read catches that type, so the helpers belong inside the
 * function that is passed to it.
 */
#include "printing/ModelFile.h"

#include <sys/stat.h>

#include <array>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>

#include "foundation/Internal.h"
#include "foundation/WholeFiles.h"
#include "printing/TomlText.h"

namespace ModelFile {

namespace {

struct Fault {
    long line;
    std::string reason;
};

// Takes whole numbers as well as fractions, since value<double>() converts them. TOML can also
// spell inf and nan, which the finite check turns away. A bad element is reported at the line of
// the whole value.
template <size_t Count>
std::array<double, Count> Lengths(const toml::table& table, std::string_view key) {
    const toml::node& node = Required(table, key);
    const std::string rule = Quoted(key) + " must be " + std::to_string(Count) + " numbers, none of them negative";
    const toml::array* numbers = node.as_array();
    if (!numbers || numbers->size() != Count) Fail(node, rule);

    std::array<double, Count> lengths;
    for (size_t index = 0; index < Count; ++index) {
        const std::optional<double> length = (*numbers)[index].value<double>();
        if (!length || !std::isfinite(*length) || *length < 0) Fail(node, rule);
        lengths[index] = *length;
    }
    return lengths;
}

// The system and the driver both read the model when a dialog opens, one by the path that it was given and the other
// by the absolute one. The second reader gets the table of the first, as long as the path names the same file and
// that still has the same text.
class LastParsed {
public:
    std::shared_ptr<const toml::table> Parse(const std::filesystem::path& file, std::string_view text) {
        const std::optional<FileIdentity> identity = IdentityOf(file);
        const std::lock_guard lock(fMutex);
        // A file that stat cannot identify is parsed anew each time. Comparing the whole text
        // notices an edit made in place, which leaves the device and inode as they were.
        if (!fTable || !identity || identity != fIdentity || text != fText) {
            const TomlText readable(text);
            try {
                // When parsing throws, this assignment and the two below are skipped, so the
                // previous table, identity and text still belong together.
                fTable = std::make_shared<const toml::table>(readable.Parse());
            } catch (const toml::parse_error& error) {
                throw Fault{error.source().begin.line, readable.Describe(std::string(error.description()))};
            }
            fIdentity = identity;
            fText = text;
        }
        return fTable;
    }

private:
    struct FileIdentity {
        dev_t device;
        ino_t inode;
        bool operator==(const FileIdentity&) const = default;
    };

    static std::optional<FileIdentity> IdentityOf(const std::filesystem::path& file) {
        struct stat status {};
        if (stat(file.c_str(), &status) != 0) return std::nullopt;
        return FileIdentity{status.st_dev, status.st_ino};
    }

    std::mutex fMutex;
    std::optional<FileIdentity> fIdentity;
    std::string fText;
    std::shared_ptr<const toml::table> fTable;
};

}  // namespace

bool Read(const std::filesystem::path& file, const std::function<void(const toml::table&)>& read,
          CFStringRef* outError) {
    const auto text = ReadWholeFile(file, outError);
    if (!text) return false;
    try {
        static LastParsed lastParsed;
        // The lock is released before the function runs. The shared pointer that Parse returned
        // lasts until the end of this statement, so the table stays valid even if another thread
        // replaces the cached one meanwhile.
        read(*lastParsed.Parse(file, BytesOf(text.Get())));
        return true;
    } catch (const Fault& fault) {
        ReportError(outError, DescribeFileError(file, fault.line, fault.reason));
    }
    return false;
}

void Fail(long line, std::string reason) { throw Fault{line, std::move(reason)}; }
void Fail(const toml::node& where, std::string reason) { Fail(LineOf(where), std::move(reason)); }

long LineOf(const toml::node& node) { return node.source().begin.line; }

std::string Quoted(std::string_view text) { return '"' + std::string(text) + '"'; }

const toml::node& Required(const toml::table& table, std::string_view key) {
    const toml::node* node = table.get(key);
    // A missing key has no line of its own, so the error names the line of the table.
    if (!node) Fail(table, Quoted(key) + " is missing");
    return *node;
}

std::string OptionalText(const toml::table& table, std::string_view key) {
    const toml::node* node = table.get(key);
    if (node && !node->is_string()) Fail(*node, Quoted(key) + " must be a string");
    return node ? node->as_string()->get() : std::string();
}

std::string RequiredText(const toml::table& table, std::string_view key) {
    std::string text = OptionalText(table, key);
    // An absent key and an empty string both arrive here as empty text. Required throws first for
    // the absent one, so "must not be empty" is left for a key that exists.
    if (text.empty()) Fail(Required(table, key), Quoted(key) + " must not be empty");
    return text;
}

// The origin of both rectangles is the corner of the printable area. A size of [612, 792] with
// margins of [18, 18, 36, 18] gives a page of (0, 0, 738, 576) and a paper of (-18, -18, 774,
// 594), each as top, left, bottom, right.
PaperRects ReadPaperRects(const toml::table& paper) {
    const auto [width, height] = Lengths<2>(paper, "size");
    if (width == 0 || height == 0) Fail(Required(paper, "size"), "the paper has no area");
    const auto [top, left, bottom, right] =
        paper.contains("margins") ? Lengths<4>(paper, "margins") : std::array<double, 4>{};
    // Without a margins entry all four are 0 and the area checked above is positive, so the
    // Required call below is reached only when the entry exists.
    if (top + bottom >= height || left + right >= width) {
        Fail(Required(paper, "margins"), "the margins leave nothing to print on");
    }

    // Subtracted, since negating a margin of 0 would save it as "-0".
    return {.page = {0, 0, height - top - bottom, width - left - right},
            .paper = {0 - top, 0 - left, height - top, width - left}};
}

}  // namespace ModelFile
