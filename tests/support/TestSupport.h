// What every test program shares: where things are, scratch files, and a home folder that is not the user's.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>

std::filesystem::path SourcePath(std::string_view relative);
std::filesystem::path BuildPath(std::string_view relative);
std::filesystem::path BuiltBundlePath();

std::string ReadFile(const std::filesystem::path& file);
// Makes the folders on the way.
void WriteFile(const std::filesystem::path& file, std::string_view content);
// An executable file that runs these commands in the shell, in the file's own folder.
void WriteScript(const std::filesystem::path& file, std::string_view commands);

std::set<int> OpenDescriptors();

// Waits, a minute at most, until every child that the platform was given to end or to reap later has ended and been
// reaped, with its descriptors closed: a child that ends just after it was let go is held until it has. Answers
// whether they all have.
bool SettleChildren();

// A user and group with no rights of their own, for the refusals that root passes: CI runs as root.
inline constexpr uid_t kAnotherUser = 65534;
// Only root can act as another user; a test that needs to skips itself otherwise:
//     if (!CanActAsAnotherUser()) GTEST_SKIP() << kCannotActAsAnotherUser;
bool CanActAsAnotherUser();
inline constexpr const char* kCannotActAsAnotherUser = "only root can act as another user";
// Runs `work` in a child process that has become kAnotherUser, with no groups of root's, and answers whether it
// answered true. What the child changes in memory stays there; what it does to files is seen here.
bool SucceedsAsAnotherUser(const std::function<bool()>& work);
// Makes the folder and everything in it kAnotherUser's, links included, so that it can work there.
void GiveToAnotherUser(const std::filesystem::path& folder);

// A fresh folder that is removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return fPath; }
    std::filesystem::path operator/(std::string_view name) const { return fPath / name; }

private:
    std::filesystem::path fPath;
};

// Points HOME, TMPDIR and the XDG folders at a scratch folder, with English as the language. Every test's main has one.
class PrivateHome {
public:
    PrivateHome();

private:
    ScratchFolder fFolder;
};

// Switches the C and C++ locales to one that writes 0,5 for a half.
class DecimalCommaLocale {
public:
    DecimalCommaLocale();
    ~DecimalCommaLocale();
};

// Matches a callable that raises `Exception` with exactly this text: EXPECT_THAT([&] { ... }, Raises<E>("...")).
template <class Exception>
auto Raises(const std::string& text) {
    return testing::ThrowsMessage<Exception>(testing::StrEq(text));
}
