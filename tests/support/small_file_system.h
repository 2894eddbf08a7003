#pragma once
// A small file system at a folder, in a mount namespace of this process only, for tests of a
// full disk. Mounting needs the right to (root); without it mounted() is false.

#include <cstdlib>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace testsupport {

class SmallFileSystem {
public:
    // A tmpfs of `size` as tmpfs takes it ("64k", "128k"); or, for another `type`, that file
    // system made on an image file of `size` bytes beside the folder: "ext2" and "btrfs" mounted
    // through a loop device, "fat" through FUSE (fusefat; which keeps no permission bits, has no
    // unnamed files and cuts no file).
    explicit SmallFileSystem(const std::string& folder, const std::string& size = "64k",
                             const std::string& type = "tmpfs")
        : folder_(folder)
    {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return;
        if (type == "tmpfs") {
            mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
            return;
        }
        image_ = folder + ".img";
        const std::string make = type == "btrfs" ? "mkfs.btrfs -q -f --mixed "
                                 : type == "fat" ? "mkfs.fat "
                                                 : "mkfs." + type + " -q -F ";
        const std::string mount = type == "fat" ? "fusefat -o rw+ " : "mount -o loop ";
        const int fd = ::open(image_.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0600);
        const bool made = fd >= 0 && ::ftruncate(fd, std::stoll(size)) == 0;
        if (fd >= 0)
            ::close(fd);
        mounted_ =
            made &&
            std::system((make + image_ + " >/dev/null 2>&1 && " + mount + image_ + " " + folder + " >/dev/null 2>&1")
                            .c_str()) == 0;
    }
    ~SmallFileSystem()
    {
        if (mounted_)
            ::umount2(folder_.c_str(), MNT_DETACH);
        if (!image_.empty())
            ::unlink(image_.c_str());
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    bool mounted() const { return mounted_; }

    // Fills the file system up with one file.
    void Fill(const std::string& name) const
    {
        const int fd = ::open((folder_ + "/" + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        // On the disk, so that the free space the file system reports counts it.
        ::fsync(fd);
        ::syncfs(fd);
        ::close(fd);
    }

private:
    std::string folder_;
    std::string image_;
    bool mounted_ = false;
};

}  // namespace testsupport
