#include "support/TestSupport.h"

#include <cstdlib>
#include <fstream>
#include <locale>
#include <sstream>

namespace fs = std::filesystem;

fs::path SourcePath(std::string_view relative) { return fs::path(SOURCE_DIR) / relative; }
fs::path BuildPath(std::string_view relative) { return fs::path(BUILD_DIR) / relative; }
fs::path BuiltBundlePath() { return BUNDLE_DIR; }

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void WriteFile(const fs::path& file, std::string_view content) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    if (!(out << content << std::flush)) throw std::runtime_error("cannot write " + file.string());
}

ScratchFolder::ScratchFolder() {
    std::string name = fs::temp_directory_path() / "torvel-test-XXXXXX";
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make " + name);
    fPath = name;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(fPath, ignored);
}

PrivateHome::PrivateHome() {
    setenv("HOME", fFolder.Path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (fFolder / ".config").c_str(), 1);
    setenv("XDG_DATA_HOME", (fFolder / ".local/share").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", fFolder.Path().c_str(), 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("LANGUAGE");
}

DecimalCommaLocale::DecimalCommaLocale() {
    setenv("LOCPATH", LOCALES_DIR, 1);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) throw std::runtime_error("no locale in " LOCALES_DIR);
    unsetenv("LOCPATH");

    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    std::locale::global(std::locale(std::locale::classic(), new Comma));
}

DecimalCommaLocale::~DecimalCommaLocale() { std::locale::global(std::locale::classic()); }
