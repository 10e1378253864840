// Writes that fail as they do on a full disk, for the tests of what such a failure leaves behind.
#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <string>

#include "support/TestSupport.h"

// Until it goes out of scope, no file of this process grows beyond `bytes`: a write past that fails with EFBIG.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : fOldHandler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &fOld);
        const rlimit limit{.rlim_cur = bytes, .rlim_max = fOld.rlim_max};
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &fOld);
        std::signal(SIGXFSZ, fOldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit fOld{};
    void (*fOldHandler)(int);
};

// A file system of a few pages on a scratch folder, which only this process and its children see. It takes root;
// without that, IsMounted answers false and the test skips itself.
class SmallFileSystem {
public:
    SmallFileSystem() {
        const std::string options = "size=" + std::to_string(kPages * sysconf(_SC_PAGESIZE));
        fMounted = geteuid() == 0 && unshare(CLONE_NEWNS) == 0 &&
                   mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                   mount("tmpfs", fFolder.Path().c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallFileSystem() {
        if (fMounted) umount2(fFolder.Path().c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool IsMounted() const { return fMounted; }
    const std::filesystem::path& Path() const { return fFolder.Path(); }
    std::filesystem::path operator/(std::string_view name) const { return fFolder / name; }

    // Takes up all the room that is left, with a file of this name.
    void Fill(std::string_view name) const {
        std::ofstream filler(fFolder / name, std::ios::binary);
        const std::string page(static_cast<size_t>(sysconf(_SC_PAGESIZE)), 'f');
        for (int count = 0; count <= kPages; ++count) {
            if (!filler.write(page.data(), std::ssize(page)).flush()) return;
        }
        ADD_FAILURE() << "the small file system has no end";
    }

private:
    static constexpr int kPages = 16;

    ScratchFolder fFolder;
    bool fMounted = false;
};
