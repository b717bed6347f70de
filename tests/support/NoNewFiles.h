#pragma once

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cstddef>
#include <vector>

// From now on, and for good, this process can neither make a file (an open that may create one
// fails) nor rename, link or remove a name in any folder: each such call fails with the given
// error, as in a folder on a read-only mount (EROFS), on a disk whose table of files is full
// (ENOSPC) or without write permission (EACCES). The superuser is held too, and no file system of
// its own is needed; files are still read and written in place. Making a folder is left alone:
// there, a folder that is already there answers that it exists, which a filter cannot tell. It
// cannot be undone, so only a child process that ends afterwards may call it. False when the
// system refuses.
inline bool refuseNewFiles(int error) {
#if defined(__x86_64__)
    constexpr unsigned ARCH = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr unsigned ARCH = AUDIT_ARCH_AARCH64;
#else
    return false;
#endif
    const auto load = [](std::size_t offset) {
        return sock_filter BPF_STMT(BPF_LD | BPF_W | BPF_ABS, static_cast<unsigned>(offset));
    };
    const sock_filter refuse = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | unsigned(error));
    const sock_filter allow = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
    std::vector<sock_filter> program = {load(offsetof(seccomp_data, arch))};
    program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, ARCH, 1, 0));
    program.push_back(allow);
    // Opens are refused when their flags (the argument at that place) ask to create.
    const struct {
        long call;
        std::size_t flags;
    } opens[] = {
#ifdef __NR_open
        {__NR_open, 1},
#endif
        {__NR_openat, 2},
    };
    for (const auto& open : opens) {
        program.push_back(load(offsetof(seccomp_data, nr)));
        program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, unsigned(open.call), 0, 3));
        program.push_back(load(offsetof(seccomp_data, args) + open.flags * sizeof(__u64)));
        program.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_CREAT, 0, 1));
        program.push_back(refuse);
    }
    // openat2 carries its flags where a filter cannot look: refused as a whole.
    const long changes[] = {
#ifdef __NR_creat
        __NR_creat,
#endif
#ifdef __NR_rename
        __NR_rename,
#endif
#ifdef __NR_unlink
        __NR_unlink,
#endif
#ifdef __NR_link
        __NR_link,
#endif
#ifdef __NR_symlink
        __NR_symlink,
#endif
#ifdef __NR_rmdir
        __NR_rmdir,
#endif
#ifdef __NR_mknod
        __NR_mknod,
#endif
        __NR_openat2, __NR_renameat,  __NR_renameat2, __NR_unlinkat,
        __NR_linkat,  __NR_symlinkat, __NR_mknodat,
    };
    program.push_back(load(offsetof(seccomp_data, nr)));
    for (const long call : changes) {
        program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, unsigned(call), 0, 1));
        program.push_back(refuse);
    }
    program.push_back(allow);
    const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}
