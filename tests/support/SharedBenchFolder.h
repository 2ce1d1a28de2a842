#pragma once
// A folder that a bench's operators share, as an administrator sets one up:
// its group is theirs (Operators), it is set-group-id, so that every file
// made in it is the group's, and the group may write it; it lies in a
// temporary folder that every user may pass through. Only root may make
// one (made() tells). The users and the group are ids that name no one on
// the machine.
//
// FileAccess is the owner, group and permission bits of a file, as tests
// set and compare them.

#include "support/UnprivilegedChild.h"

#include <QString>
#include <QTemporaryDir>

#include <sys/types.h>

#include <ostream>

namespace testsupport {

struct FileAccess {
    uid_t uid = 0;
    gid_t gid = 0;
    mode_t mode = 0;
    bool operator==(const FileAccess&) const = default;
};

void PrintTo(const FileAccess& access, std::ostream* os);

// The file's access; all 0 when it cannot be read.
FileAccess accessOf(const QString& path);
// False when the owner, the group or the mode cannot be set.
bool setAccess(const QString& path, const FileAccess& access);

class SharedBenchFolder {
public:
    // The operators' group, the owner of their files, and two others of
    // the group.
    static constexpr gid_t Operators = 64343;
    static constexpr uid_t FilesOwner = 64242;
    static constexpr uid_t OtherOperator = 64444;
    static constexpr uid_t NextOperator = 64646;
    // A file of theirs: the owner's, the group's, and the group may write it.
    static constexpr FileAccess GroupsFile{FilesOwner, Operators, 0664};

    SharedBenchFolder();

    bool made() const { return m_made; }
    QString path() const { return m_path; }
    QString filePath(const QString& name) const { return m_path + QStringLiteral("/") + name; }

    // An operator of the group (the user's own group and Operators) opens
    // the results file for writing, as the station opens it, and adds a test
    // group to it, in a child process with the operator's rights. Exit code
    // 0 when the group is stored; the output says why not.
    static ChildOutcome operatorWrites(uid_t user, const QString& databaseFile);

private:
    QTemporaryDir m_outer;
    QString m_path;
    bool m_made = false;
};

} // namespace testsupport

// In a test: makes the folder, and skips the test where this process may not
// act as the operators (it does not run as root).
#define ZAMO_SHARED_BENCH_FOLDER(name)                                                                                 \
    if (!testsupport::UnprivilegedChild::mayRun())                                                                     \
        GTEST_SKIP() << "only root may act as the operators of a shared folder";                                       \
    const testsupport::SharedBenchFolder name;                                                                         \
    ASSERT_TRUE(name.made())
